#pragma once
// Where the game's fixed-shape view sits in a window of any shape (letterbox or pillarbox
// bars), and the map from window coordinates (SDL points or normalised touch) to the
// game's view pixels, undoing the bars and the high-DPI drawable scale.
#include "engine/Math.h"

namespace desk {

struct ViewFit {
    int x = 0, y = 0, w = 1, h = 1;  // view in drawable pixels, y from the top
    int drawableW = 1, drawableH = 1;
    int windowW = 1, windowH = 1;    // window size in SDL points

    /// Largest view of aspect `aspectW`:`aspectH` centred in the drawable.
    static ViewFit Compute(int windowW, int windowH, int drawableW, int drawableH, int aspectW, int aspectH);
    /// Window point (SDL mouse coordinates) to view pixels, clamped into the view.
    eng::Vec2 WindowToView(float wx, float wy) const;
    /// Normalised window point (SDL touch, 0..1) to view pixels, clamped into the view.
    eng::Vec2 NormalizedToView(float nx, float ny) const;
    /// The view's lower-left corner in GL's drawable coordinates (y from the bottom).
    int glY() const { return drawableH - (y + h); }
};

}  // namespace desk
