#pragma once
// Tweens: move, scale, fade and rotate over a duration with easing and a completion callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

enum class Ease { Linear, OutCubic, InCubic, InOutCubic, OutBack };

class TweenManager {
public:
    /// Advances every tween by `dt` game seconds; completed ones call their callback once.
    void Update(double dt);
    void Clear();
    size_t ActiveCount() const;
    // (further API: see the UI/tween implementation)
};

}  // namespace eng
