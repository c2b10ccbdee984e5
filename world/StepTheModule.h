#pragma once
// StepTheModule: when created, places its object at x = step x (N - 1), keeping y and z, where N
// is the number written after the first three characters of the object's name ("Mod7" -> 6 x
// step); scale 1.
#include <string>

#include "core/OrvaneHelper.h"

class StepTheModule : public OrvaneHelper {
public:
    float step = 1.0f;
    /// The number after the first three characters of `name` (0 when there is none).
    static int NumberInName(const std::string& name);
    void Awake() override;
};
