// A small anti-aliased canvas for pictures drawn by code (interface images, characters):
// shapes given as signed distances, painted over straight-alpha RGBA floats. Plain CPU work,
// so the art that uses it and any backend can share it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace eng {

struct SdfCanvas {
    int w, h;
    std::vector<float> px;  // straight RGBA floats
    SdfCanvas(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_ * h_ * 4), 0.0f) {}

    // Paints `c` where the signed distance `sd` (pixels, negative inside) covers a pixel;
    // `soft` widens the edge (pixels) for shadows and glows.
    template <class Sd>
    void Fill(const Sd& sd, Color c, float soft = 1.0f) {
        FillBy(sd, [&](float, float) { return c; }, soft);
    }
    // The same with a colour that varies over the canvas (gradients, stripes, segments).
    //
    // The canvas is walked in tiles of kTile x kTile pixels, and a tile whose middle lies far
    // enough outside the shape is skipped whole. That holds for distances that change by at
    // most kSlope per pixel of movement, which every shape here does (circles, boxes, planes
    // and their unions, intersections and rings are exact or shrunk distances; the stretched
    // ellipses stay under 2).
    template <class Sd, class Col>
    void FillBy(const Sd& sd, const Col& colorAt, float soft = 1.0f) {
        for (int ty = 0; ty < h; ty += kTile)
            for (int tx = 0; tx < w; tx += kTile) {
                const int x1 = std::min(w, tx + kTile), y1 = std::min(h, ty + kTile);
                // The farthest pixel centre from the tile's middle.
                const float hx = 0.5f * static_cast<float>(x1 - tx - 1), hy = 0.5f * static_cast<float>(y1 - ty - 1);
                const float mid = sd(static_cast<float>(tx + x1) * 0.5f, static_cast<float>(ty + y1) * 0.5f);
                if (mid - kSlope * std::sqrt(hx * hx + hy * hy) >= 0.5f * soft) continue;
                for (int y = ty; y < y1; ++y)
                    for (int x = tx; x < x1; ++x) Cover(x, y, sd, colorAt, soft);
            }
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(px.size());
        // (+0.5 and truncation round as lround does for these non-negative values)
        for (size_t i = 0; i < px.size(); ++i) out[i] = static_cast<uint8_t>(std::clamp(px[i], 0.0f, 1.0f) * 255 + 0.5f);
        return out;
    }

    static constexpr int kTile = 8;
    static constexpr float kSlope = 3.0f;

private:
    template <class Sd, class Col>
    void Cover(int x, int y, const Sd& sd, const Col& colorAt, float soft) {
        const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
        const float d = sd(fx, fy);
        if (d >= 0.5f * soft) return;
        const Color c = colorAt(fx, fy);
        float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f) * c.a;
        if (cov <= 0) return;
        float* p = &px[static_cast<size_t>((y * w + x) * 4)];
        float outA = cov + p[3] * (1 - cov);
        for (int k = 0; k < 3; ++k) {
            float src = k == 0 ? c.r : k == 1 ? c.g : c.b;
            p[k] = outA > 0 ? (src * cov + p[k] * p[3] * (1 - cov)) / outA : 0;
        }
        p[3] = outA;
    }
};

namespace sdf {

// The length of (x, y): the square root taken in double is exact to the float result and much
// cheaper than std::hypot, which guards against overflow these small numbers never reach.
inline float Length(float x, float y) {
    return static_cast<float>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
}

/// Signed distance of (x, y) from the circle of radius `r` around (cx, cy).
inline float Circle(float x, float y, float cx, float cy, float r) { return Length(x - cx, y - cy) - r; }

}  // namespace sdf
}  // namespace eng
