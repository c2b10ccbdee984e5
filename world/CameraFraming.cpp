/*
 * Computes the orthographic size and position that put the corners of all plots inside the free
 * screen area, and moves the camera there. Snap does so in one step, at start, after a resize and
 * when the first plots appear; a later change in the number of plots only raises easing_, and
 * LateUpdate then closes the gap frame by frame. Target gathers the screen size, free area and
 * plot positions and hands them to Fit, which depends on its arguments alone. While a building is
 * held the easing pauses, and it resumes after the drop.
 */
#include "world/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "core/Placement.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Build.h"

namespace {

// A size of 0 counts as 1 pixel, so Fit gets a positive height and divides by a scale above 0.
eng::Vec2 ScreenNow() {
    const auto& e = eng::Engine::Get();
    return {static_cast<float>(std::max(1, e.screenWidth())), static_cast<float>(std::max(1, e.screenHeight()))};
}

// The number of plots, counted every frame without making the list of their positions.
int PlotCount() {
    int n = 0;
    if (auto* grid = blocksManager())
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i)
            if (grid->BlockAt(i)) ++n;
    return n;
}

// Must skip the same entries as PlotCount: Snap stores the size of this list in plots_, and
// LateUpdate compares it with that count, so a difference would start an ease after a snap.
std::vector<eng::Vec3> PlotPositions() {
    std::vector<eng::Vec3> out;
    if (auto* grid = blocksManager())
        for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i)
            if (Block* b = grid->BlockAt(i)) out.push_back(b->gameObject()->WorldPosition());
    return out;
}

}  // namespace

// Looks only at the plots' occupants, so a held building is found as long as its plot still counts
// it as occupant.
bool CameraFraming::BuildingHeld() {
    auto* grid = blocksManager();
    if (!grid) return false;
    for (int i = 0; i < static_cast<int>(grid->Blocks.size()); ++i) {
        Block* b = grid->BlockAt(i);
        eng::GameObject* occupant = b ? b->Occupant() : nullptr;
        if (Build* build = occupant ? occupant->GetComponent<Build>() : nullptr; build && build->IsOnMove()) return true;
    }
    return false;
}

std::vector<eng::Vec3> CameraFraming::PlotCorners(eng::Vec3 p) {
    const float s = BlocksManager::plotScale;
    const float h = placement::kPlotHalf * s;
    std::vector<eng::Vec3> out;
    // The bits of i pick the side on each axis: i = 5 (1 + 4) is the +x, bottom, +z corner.
    for (int i = 0; i < 8; ++i)
        out.push_back({p.x + (i & 1 ? h : -h), p.y + (i & 2 ? placement::kOccupantTop : placement::kPlotBottom) * s,
                       p.z + (i & 4 ? h : -h)});
    // The paved lot around the tile's foot reaches wider than the tile.
    const float lot = placement::kLotHalf * s;
    for (int i = 0; i < 4; ++i)
        out.push_back({p.x + (i & 1 ? lot : -lot), p.y + placement::kPlotBottom * s, p.z + (i & 2 ? lot : -lot)});
    return out;
}

eng::Rect CameraFraming::PlotScreenRect(const eng::Camera& camera, eng::Vec3 plotWorld) {
    // The bounds start inverted, so the first corner replaces all four of them.
    eng::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const eng::Vec3& c : PlotCorners(plotWorld)) {
        const eng::Vec3 s = camera.WorldToScreenPoint(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return eng::Rect::MinMax(lo, hi);
}

CameraFraming::Framing CameraFraming::Fit(const eng::Camera& camera, std::span<const eng::Vec3> plots, eng::Rect area,
                                          eng::Vec2 screen, float minSize, float margin) {
    const eng::Vec3 right = camera.right(), up = camera.up(), pos = camera.position();
    // With no plots to fit, the camera keeps its place and its size is only raised to minSize.
    Framing f{std::max(minSize, camera.orthographicSize), pos};
    if (plots.empty() || screen.y <= 0) return f;
    // On an orthographic view a point's screen place is its (right, up) coordinates times the
    // pixels per world unit, shifted by the camera's own coordinates.
    float u0 = 1e30f, u1 = -1e30f, v0 = 1e30f, v1 = -1e30f;
    for (const eng::Vec3& p : plots)
        for (const eng::Vec3& c : PlotCorners(p)) {
            const float u = eng::Dot(c, right), v = eng::Dot(c, up);
            u0 = std::min(u0, u), u1 = std::max(u1, u), v0 = std::min(v0, v), v1 = std::max(v1, v);
        }
    // The floor of 1 pixel keeps the scale positive when the margins use up the whole area.
    const float freeW = std::max(1.0f, area.width - 2 * margin), freeH = std::max(1.0f, area.height - 2 * margin);
    float k = screen.y / (2 * minSize);  // pixels per world unit at the closest allowed view
    // The tightest limit wins. With a height of 860 and minSize 43 the closest view has 860 / 86 =
    // 10 pixels per unit; plots spanning 100 units in 500 free pixels allow only 5, so the size
    // becomes 860 / 10 = 86.
    k = std::min({k, freeW / std::max(1e-3f, u1 - u0), freeH / std::max(1e-3f, v1 - v0)});
    f.orthographicSize = screen.y / (2 * k);
    const eng::Vec2 c = area.center();
    // Shifts the view so that the plots' middle falls on the free area's centre instead of the
    // screen's. The signs differ between the two axes because screen y runs down while up runs up.
    const float uc = (u0 + u1) * 0.5f - (c.x - screen.x * 0.5f) / k;
    const float vc = (v0 + v1) * 0.5f + (c.y - screen.y * 0.5f) / k;
    // Moves only along right and up, so the camera's depth along its view direction stays as it
    // was.
    f.position = pos + right * (uc - eng::Dot(pos, right)) + up * (vc - eng::Dot(pos, up));
    return f;
}

CameraFraming::Framing CameraFraming::Target() const {
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    if (!cam) return {};
    const eng::Vec2 screen = ScreenNow();
    const eng::Rect area = freeArea ? freeArea() : eng::Rect{0, 0, screen.x, screen.y};
    const std::vector<eng::Vec3> plots = PlotPositions();
    return Fit(*cam, plots, area, screen, minOrthographicSize, margin);
}

void CameraFraming::Apply(const Framing& f) {
    if (auto* cam = gameObject()->GetComponent<eng::Camera>()) cam->orthographicSize = f.orthographicSize;
    gameObject()->SetWorldPosition(f.position);
}

void CameraFraming::Snap() {
    target_ = Target();
    Apply(target_);
    easing_ = false;
    plots_ = static_cast<int>(PlotPositions().size());
    screen_ = ScreenNow();
}

void CameraFraming::Start() { Snap(); }

void CameraFraming::LateUpdate() {
    auto* cam = gameObject()->GetComponent<eng::Camera>();
    if (!cam) return;
    const int plots = PlotCount();
    const eng::Vec2 screen = ScreenNow();
    // Tested before the hold check, so a resize reframes even while a building is held.
    if (screen.x != screen_.x || screen.y != screen_.y) {
        Snap();  // a resized window is framed at once
        return;
    }
    if (plots != plots_) {
        if (plots_ <= 0) {
            Snap();  // the grid as start-up built it is framed at once
            return;
        }
        // The new count is stored at once, so easing_ alone remembers the pending framing while a
        // building is held.
        plots_ = plots;
        easing_ = true;
    }
    if (!easing_) return;
    // A held building keeps its place under the pointer only while the view stays still: the
    // new framing waits for the drop.
    if (BuildingHeld()) return;
    target_ = Target();
    const float dt = static_cast<float>(eng::Time::deltaTime());
    // The exponential makes the speed independent of the frame rate: two frames of dt close the
    // same share as one of 2 dt. At rate 6 and 1/60 s the share is about 0.095.
    const float t = 1.0f - std::exp(-easeRate * dt);
    const eng::Vec3 p = gameObject()->WorldPosition();
    Framing now{cam->orthographicSize + (target_.orthographicSize - cam->orthographicSize) * t,
                p + (target_.position - p) * t};
    // An exponential approach never quite arrives, so the last hundredth of a unit is jumped and
    // the easing ends.
    if (std::fabs(now.orthographicSize - target_.orthographicSize) < 0.01f && (now.position - target_.position).Length() < 0.01f) {
        now = target_;
        easing_ = false;
    }
    Apply(now);
}
