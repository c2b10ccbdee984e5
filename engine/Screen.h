#pragma once
// The size of the game's view in pixels, as the running engine was last told it (the window
// or the headless host sets it through Engine::SetScreenSize). The camera's aspect and the
// interface's scaling read it here, so that they need nothing of the engine; without an engine
// it is 540 x 960.
#include "engine/Math.h"

namespace eng {

class Screen {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width();
    static int height();
    /// The size as a vector, each side at least one pixel.
    static Vec2 Size();
    /// Set by the engine (its creation and end put back the default).
    static void Set(int width, int height);
};

}  // namespace eng
