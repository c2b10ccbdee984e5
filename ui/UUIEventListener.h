#pragma once
// UUIEventListener: turns the pointer events of one interface object into plain callbacks.
// Get(obj) hands out the object's listener (adding one when it has none); the caller sets the
// slots it needs, and each event calls its slot, when set, with the listener's object.
#include <functional>

#include "engine/ui/PointerHandler.h"

class UUIEventListener : public eng::PointerHandler {
public:
    using Callback = std::function<void(eng::GameObject*)>;

    Callback onClick;
    Callback onDown;
    Callback onUp;
    Callback onEnter;
    Callback onExit;
    Callback onDragStart;
    Callback onDrag;
    Callback onDrop;
    Callback onScroll;
    std::function<void(eng::GameObject*, eng::PointerEventData&)> onEndDrag;

    /// nullptr for no object; otherwise its listener, added on first use.
    static UUIEventListener* Get(eng::GameObject* obj);

    /// Only the events with a slot set are taken; the others go on to the parents.
    unsigned handledEvents() const override;
    void OnPointerClick(eng::PointerEventData&) override;
    void OnPointerDown(eng::PointerEventData&) override;
    void OnPointerUp(eng::PointerEventData&) override;
    void OnPointerEnter(eng::PointerEventData&) override;
    void OnPointerExit(eng::PointerEventData&) override;
    void OnBeginDrag(eng::PointerEventData&) override;
    void OnDrag(eng::PointerEventData&) override;
    void OnEndDrag(eng::PointerEventData& data) override;
    void OnDrop(eng::PointerEventData&) override;
    void OnScroll(eng::PointerEventData&) override;
};
