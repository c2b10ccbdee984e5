#pragma once
// RectMask: clips everything below this object to its rectangle (drawing and presses).
#include "engine/GameObject.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
