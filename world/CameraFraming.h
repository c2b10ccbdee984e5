#pragma once
// CameraFraming: keeps the whole grid of plots inside the part of the screen that the
// interface leaves free (between the bars and the side buttons). As the grid grows the camera
// zooms out, easing to the new framing once no building is held (a view moving under the
// pointer would carry the held building off); the camera's tilt never changes. The scene
// hands over where the free area lies, because only the scene knows the interface.
#include <functional>
#include <span>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace eng {
class Camera;
}

class CameraFraming : public OrvaneHelper {
public:
    /// Where the camera should stand and how much it shows.
    struct Framing {
        float orthographicSize = 0;
        eng::Vec3 position{};
    };

    /// The free play area in screen pixels (top-left origin, y down); unset = the whole screen.
    std::function<eng::Rect()> freeArea;
    /// The camera never shows less than this half height (world units): small grids are not
    /// blown up beyond the look the game was drawn for.
    float minOrthographicSize = 43.0f;
    /// Pixels kept clear between the outermost plots and the free area's edges.
    float margin = 6.0f;
    /// How fast the camera closes the gap to a new framing (share per second, exponential).
    float easeRate = 6.0f;

    /// The world corners of everything a plot at `plotWorld` shows: its tile, the paved lot
    /// around the tile's foot and the tallest building that can stand on it.
    static std::vector<eng::Vec3> PlotCorners(eng::Vec3 plotWorld);
    /// The screen rectangle (pixels, y down) the corners of a plot at `plotWorld` cover.
    static eng::Rect PlotScreenRect(const eng::Camera& camera, eng::Vec3 plotWorld);
    /// The framing that fits every plot (world positions) inside `area` of a `screen`-sized view
    /// for a camera oriented as `camera` is, with `margin` pixels to spare.
    static Framing Fit(const eng::Camera& camera, std::span<const eng::Vec3> plots, eng::Rect area, eng::Vec2 screen,
                       float minSize, float margin);

    /// The framing for the grid as it is now.
    Framing Target() const;
    /// Jumps to the target framing at once (start-up; a test).
    void Snap();
    /// True while a building is held by the pointer: the framing waits for the drop.
    static bool BuildingHeld();
    /// True while the camera is still easing toward its target (or waits for a drop to).
    bool IsEasing() const { return easing_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Apply(const Framing& f);
    int plots_ = -1;
    eng::Vec2 screen_{};
    eng::Rect area_{};
    Framing target_{};
    bool easing_ = false;
};
