#pragma once
// BuildIcon: the animal icon of the unlock window; StopAnimation (from an animation event)
// freezes its animator and clears its flags "left", "right" and "center".
#include "core/OrvaneHelper.h"

class BuildIcon : public OrvaneHelper {
public:
    /// The argument is not used.
    void StopAnimation(int unused = 0);
};
