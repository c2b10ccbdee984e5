/*
 * Paints a square icon in memory, pixel by pixel. Coverage functions tell how much of a pixel each
 * shape takes, and the painter lays the shapes over one another from back to front. Shape sizes
 * are fractions of the side, so the picture scales with it.
 */
#include "platform/desktop/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

struct Rgb {
    float r, g, b;
};

// Coverage of a pixel centre by a rounded box (signed distance, anti-aliased).
float Box(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    // The half extents are shrunk by the radius here; taking the radius off the distance below
    // grows the box back with rounded corners.
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f, hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
    float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    // The distance is negative inside, so the edge fades over one pixel: -0.5 gives full coverage,
    // 0 gives half and 0.5 none.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Roof: a triangle with its apex at the top centre.
float Roof(float x, float y, float s) {
    float apexY = s * 0.16f, baseY = s * 0.48f, half = s * 0.40f, cx = s * 0.5f;
    // The tip and base rows are cut hard; only the slanted sides are smoothed.
    if (y < apexY || y > baseY) return 0;
    float t = (y - apexY) / (baseY - apexY);
    // With s = 100 and y = 32, t is 0.5 and the roof reaches 20 pixels each side, so x = 70 lies
    // on the edge and gets half coverage.
    float edge = half * t - std::abs(x - cx);
    return std::clamp(edge + 0.5f, 0.0f, 1.0f);
}

}  // namespace

std::vector<uint8_t> DrawWindowIcon(int s) {
    std::vector<uint8_t> px(static_cast<size_t>(s * s * 4), 0);
    const float fs = static_cast<float>(s);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            Rgb c{0, 0, 0};
            float a = 0;
            // Each call covers what earlier calls painted, so their order matters: a door laid
            // before the walls would vanish under them.
            auto over = [&](Rgb col, float cov) {
                if (cov <= 0) return;
                c = {col.r * cov + c.r * (1 - cov), col.g * cov + c.g * (1 - cov), col.b * cov + c.b * (1 - cov)};
                a = cov + a * (1 - cov);
            };
            over({0.56f, 0.83f, 1.0f}, Box(fx, fy, 0, 0, fs, fs, fs * 0.2f));                         // sky tile
            // Reusing the tile's own box makes the grass follow the rounded bottom corners.
            over({0.47f, 0.78f, 0.35f}, fy > fs * 0.78f ? Box(fx, fy, 0, 0, fs, fs, fs * 0.2f) : 0.0f);      // grass
            over({1.0f, 0.95f, 0.84f}, Box(fx, fy, fs * 0.2f, fs * 0.44f, fs * 0.8f, fs * 0.84f, fs * 0.02f)); // walls
            over({0.88f, 0.30f, 0.27f}, Roof(fx, fy, fs));                                                 // roof
            over({0.55f, 0.35f, 0.22f}, Box(fx, fy, fs * 0.43f, fs * 0.6f, fs * 0.57f, fs * 0.84f, fs * 0.02f)); // door
            over({0.45f, 0.75f, 0.95f}, Box(fx, fy, fs * 0.26f, fs * 0.52f, fs * 0.38f, fs * 0.64f, fs * 0.01f)); // window
            over({0.45f, 0.75f, 0.95f}, Box(fx, fy, fs * 0.62f, fs * 0.52f, fs * 0.74f, fs * 0.64f, fs * 0.01f));
            uint8_t* p = &px[static_cast<size_t>((y * s + x) * 4)];
            p[0] = static_cast<uint8_t>(std::lround(c.r * 255));
            p[1] = static_cast<uint8_t>(std::lround(c.g * 255));
            p[2] = static_cast<uint8_t>(std::lround(c.b * 255));
            p[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return px;
}

}  // namespace desk
