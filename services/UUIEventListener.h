#pragma once
// UUIEventListener: turns pointer and selection events on its object into plain callbacks.
// Set a slot on the listener that Get returns (listener->onClick = ...); each event calls
// its slot, when set, with the listener's object. Events whose slot is empty go on to the
// parents' handlers, as if the listener were not there.
#include <functional>

#include "engine/ui/PointerHandler.h"

class UUIEventListener : public eng::PointerHandler {
public:
    using VoidDelegate = std::function<void(eng::GameObject*)>;
    using DragDelegate = std::function<void(eng::GameObject*, eng::PointerEventData&)>;

    /// The object's listener, added when it has none; nullptr for no object.
    static UUIEventListener* Get(eng::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDeSelect, onDragStart, onDrag,
        onDrop, onScroll, onMove;
    DragDelegate onEndDrag;

    unsigned handledEvents() const override;
    void OnPointerDown(eng::PointerEventData&) override { Call(onDown); }
    void OnPointerUp(eng::PointerEventData&) override { Call(onUp); }
    void OnPointerClick(eng::PointerEventData&) override { Call(onClick); }
    void OnPointerEnter(eng::PointerEventData&) override { Call(onEnter); }
    void OnPointerExit(eng::PointerEventData&) override { Call(onExit); }
    void OnBeginDrag(eng::PointerEventData&) override { Call(onDragStart); }
    void OnDrag(eng::PointerEventData&) override { Call(onDrag); }
    void OnEndDrag(eng::PointerEventData& data) override {
        if (onEndDrag) onEndDrag(gameObject(), data);
    }
    void OnDrop(eng::PointerEventData&) override { Call(onDrop); }
    void OnScroll(eng::PointerEventData&) override { Call(onScroll); }
    // Selection events, for whatever keeps the selected widget.
    void OnSelect() { Call(onSelect); }
    void OnUpdateSelected() { Call(onUpdateSelect); }
    void OnDeselect() { Call(onDeSelect); }
    void OnMove() { Call(onMove); }

private:
    void Call(const VoidDelegate& slot) {
        if (slot) slot(gameObject());
    }
};
