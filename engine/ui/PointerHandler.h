#pragma once
// [SECTION] Pointer events on UI widgets. PointerInput raycasts the widgets; each event goes
// to the nearest handler (the hit object, else its parents) that declares the event in
// handledEvents(). Button, ScrollRect and the game's event listeners derive from this.
#include <optional>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

namespace PointerEvents {
inline constexpr unsigned Down = 1u << 0;       // press on the widget
inline constexpr unsigned Up = 1u << 1;         // release of a press that went to this handler
inline constexpr unsigned Click = 1u << 2;      // press and release on the same handler, no drag
inline constexpr unsigned Enter = 1u << 3;      // pointer moved onto the widget
inline constexpr unsigned Exit = 1u << 4;       // pointer left it
inline constexpr unsigned BeginDrag = 1u << 5;  // a press moved beyond the drag threshold
inline constexpr unsigned Drag = 1u << 6;       // each move while dragging
inline constexpr unsigned EndDrag = 1u << 7;    // release after a drag
inline constexpr unsigned Drop = 1u << 8;       // a drag released over this widget
inline constexpr unsigned Scroll = 1u << 9;     // mouse wheel over the widget
inline constexpr unsigned All = (1u << 10) - 1;
}  // namespace PointerEvents

struct PointerEventData {
    Vec2 position{};        // screen pixels, top-left origin, y down
    Vec2 pressPosition{};   // where the current press began
    Vec2 delta{};           // movement since the previous event (pixels)
    float scrollDelta = 0;  // wheel notches, positive away from the user
    GameObject* hit = nullptr;         // widget under the pointer now (nullptr: none)
    GameObject* pressedWidget = nullptr;  // widget the current press landed on
    bool dragging = false;
};

class PointerHandler : public Component {
public:
    /// Which PointerEvents this handler takes (the others go on to its parents).
    virtual unsigned handledEvents() const = 0;

    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
    virtual void OnDrop(PointerEventData&) {}
    virtual void OnScroll(PointerEventData&) {}

    /// The scale the layout gives the widget's subtree now (a held button draws shrunk), or
    /// nothing for a handler that never scales it. The first handler on an object that
    /// answers decides.
    virtual std::optional<float> LayoutScale() const { return std::nullopt; }

    /// Nearest active, enabled handler of `event` on `obj` or above it (nullptr: none).
    static PointerHandler* Find(GameObject* obj, unsigned event);
};

}  // namespace eng
