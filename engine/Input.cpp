#include "engine/Input.h"
namespace eng {
void PointerInput::Dispatch(Scene&) { queue_.clear(); }
void PointerInput::Reset() { queue_.clear(); down_ = false; pressedObject_ = pressedWidget_ = 0; }
}  // namespace eng
