/*
 * Spaces objects along x by the number in their name: "Mod7" with step 2 lands on x 12.
 */
#include "world/StepTheModule.h"

#include <charconv>

#include "engine/GameObject.h"

int StepTheModule::NumberInName(const std::string& name) {
    if (name.size() <= 3) return 0;
    int n = 0;
    const char* first = name.data() + 3;
    // Reading stops at the first non-digit, so "Mod7b" gives 7.
    auto r = std::from_chars(first, name.data() + name.size(), n);
    return r.ec == std::errc() ? n : 0;
}

void StepTheModule::Awake() {
    const int n = NumberInName(gameObject()->name());
    transform().localPosition.x = step * static_cast<float>(n - 1);
    transform().localScale = {1, 1, 1};
}
