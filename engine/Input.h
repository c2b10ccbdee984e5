#pragma once
// Pointer input: backends queue press, move, release and wheel events (screen pixels,
// top-left origin); each frame the engine dispatches them before Update. A press first goes
// to the topmost UI widget that catches input; only when none is hit does it reach the 3D
// object under the pointer (OnMouseDown). The release goes to whatever got the press.
#include <deque>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/ComponentRef.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class Physics;
class Scene;

enum class PointerPhase { Down, Move, Up, Scroll };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
    float scroll = 0;  // wheel notches for Scroll, positive away from the user
};

class PointerInput {
public:
    /// `physics` picks the 3D object under a press (the engine's own).
    explicit PointerInput(Physics& physics) : physics_(physics) {}

    /// Pixels a press must travel before it becomes a drag (and no longer a click).
    float dragThreshold = 10.0f;

    void Push(PointerPhase phase, Vec2 position) { queue_.push_back({phase, position}); }
    /// Mouse wheel at `position`: scrolls the scroll view under it at the next dispatch.
    void Scroll(Vec2 position, float delta) { queue_.push_back({PointerPhase::Scroll, position, delta}); }
    /// Routes queued events (UI first, then 3D picking).
    void Dispatch(Scene& scene);

    /// Current pointer position and whether it is held down.
    Vec2 position() const { return position_; }
    bool isDown() const { return down_; }
    /// True when the current press landed on a UI widget.
    bool pressOnUi() const { return pressOnUi_; }
    /// True while the current press is a drag (moved beyond dragThreshold).
    bool dragging() const { return dragging_; }
    /// Drops queued events and forgets the current press (no callbacks run).
    void Reset();

private:
    void Down(Scene& scene, Vec2 pos);
    void Move(Scene& scene, Vec2 pos);
    void Up(Scene& scene, Vec2 pos);
    void Wheel(Scene& scene, Vec2 pos, float delta);
    void UpdateHover(Scene& scene, GameObject* hit);
    PointerEventData EventData(Scene& scene, GameObject* hit) const;

    Physics& physics_;
    std::deque<PointerEvent> queue_;
    Vec2 position_{};
    Vec2 pressPosition_{};
    bool down_ = false;
    bool pressOnUi_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    ObjectId pressedObject_ = 0;   // 3D object that got OnMouseDown
    ObjectId pressedWidget_ = 0;   // UI widget that got the press
    ComponentRef<PointerHandler> pressHandler_;  // got OnPointerDown
    ComponentRef<PointerHandler> clickHandler_;  // gets OnPointerClick if released on it
    ComponentRef<PointerHandler> dragHandler_;   // gets the drag events
    std::vector<ComponentRef<PointerHandler>> hovered_;  // got OnPointerEnter, not yet Exit
};

}  // namespace eng
