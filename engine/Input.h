#pragma once
// Pointer input: backends queue press, move and release events (screen pixels, top-left
// origin); each frame the engine dispatches them before Update. A press first goes to the
// topmost UI widget that catches input; only when none is hit does it reach the 3D object
// under the pointer (OnMouseDown). The release goes to whatever got the press.
#include <deque>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace eng {

class Scene;

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
};

class PointerInput {
public:
    void Push(PointerPhase phase, Vec2 position) { queue_.push_back({phase, position}); }
    /// Routes queued events (UI first, then 3D picking).
    void Dispatch(Scene& scene);

    /// Current pointer position and whether it is held down.
    Vec2 position() const { return position_; }
    bool isDown() const { return down_; }
    /// True when the current press landed on a UI widget.
    bool pressOnUi() const { return pressOnUi_; }
    void Reset();

private:
    std::deque<PointerEvent> queue_;
    Vec2 position_{};
    bool down_ = false;
    bool pressOnUi_ = false;
    ObjectId pressedObject_ = 0;   // 3D object that got OnMouseDown
    ObjectId pressedWidget_ = 0;   // UI widget that got the press
};

}  // namespace eng
