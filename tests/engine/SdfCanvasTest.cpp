// The drawing canvas skips whole tiles far outside a shape. Whatever it skips, the picture must
// be the one painting every pixel gives, for every kind of shape the game's pictures use, on
// canvases whose sides are not a whole number of tiles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/art/SdfCanvas.h"

namespace {

using Sd = std::function<float(float, float)>;

struct ShapeCase {
    const char* name;
    int w, h;
    Sd sd;
    float soft;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name << " on " << c.w << "x" << c.h; }
};

// Every pixel, one by one: the canvas as it was before tiles.
std::vector<uint8_t> PaintEveryPixel(const ShapeCase& c, eng::Color col) {
    std::vector<float> px(static_cast<size_t>(c.w * c.h * 4), 0.0f);
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const float d = c.sd(x + 0.5f, y + 0.5f) + (pass == 0 ? 2.0f : 0.0f);
                if (d >= 0.5f * c.soft) continue;
                const float cov = std::clamp(0.5f - d / c.soft, 0.0f, 1.0f) * col.a;
                if (cov <= 0) continue;
                float* p = &px[static_cast<size_t>((y * c.w + x) * 4)];
                const float outA = cov + p[3] * (1 - cov);
                const float src[3] = {col.r, col.g, col.b};
                for (int k = 0; k < 3; ++k) p[k] = outA > 0 ? (src[k] * cov + p[k] * p[3] * (1 - cov)) / outA : 0;
                p[3] = outA;
            }
    std::vector<uint8_t> out(px.size());
    for (size_t i = 0; i < px.size(); ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(px[i], 0.0f, 1.0f) * 255));
    return out;
}

class SdfCanvasTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SdfCanvasTest, SkippingTilesPaintsWhatEveryPixelPaints) {
    const ShapeCase& c = GetParam();
    const eng::Color col(0.9f, 0.4f, 0.2f, 0.8f);
    eng::SdfCanvas canvas(c.w, c.h);
    // Two layers (the first grown by 2 px), so blending over paint is compared too.
    canvas.Fill([&](float x, float y) { return c.sd(x, y) + 2.0f; }, col, c.soft);
    canvas.Fill(c.sd, col, c.soft);
    const std::vector<uint8_t> got = canvas.Bytes(), want = PaintEveryPixel(c, col);
    ASSERT_EQ(got.size(), want.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < got.size(); ++i)
        if (got[i] != want[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % static_cast<size_t>(c.w) << ","
                             << first / 4 / static_cast<size_t>(c.w);
}

float Ring(float x, float y, float cx, float cy, float r, float half) { return std::abs(eng::sdf::Circle(x, y, cx, cy, r)) - half; }
float Box(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max({x0 - x, x - x1, y0 - y, y - y1});
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SdfCanvasTest,
    ::testing::Values(
        // A dot smaller than a tile, in the last partial tile of both sides.
        ShapeCase{"dot_in_the_corner", 37, 53, [](float x, float y) { return eng::sdf::Circle(x, y, 34.5f, 51, 1.2f); }, 1},
        ShapeCase{"thin_ring", 96, 96, [](float x, float y) { return Ring(x, y, 48, 48, 30, 0.6f); }, 1},
        ShapeCase{"box_off_the_edge", 45, 45, [](float x, float y) { return Box(x, y, 30, -10, 60, 20); }, 1},
        // Half the canvas under a straight edge.
        ShapeCase{"plane", 50, 30, [](float, float y) { return y - 13.3f; }, 1},
        // A wide glow: the soft edge reaches far beyond the shape.
        ShapeCase{"soft_glow", 64, 64, [](float x, float y) { return eng::sdf::Circle(x, y, 20, 40, 6); }, 14},
        // An ellipse stretched so its distance changes twice as fast as the pixels.
        ShapeCase{"stretched_ellipse", 220, 132,
                  [](float x, float y) { return (eng::sdf::Length((x - 110) / 60, (y - 66) / 12) - 1) * 24; }, 1},
        ShapeCase{"union_of_dots", 128, 128,
                  [](float x, float y) {
                      float d = 1e9f;
                      for (int k = 0; k < 6; ++k) d = std::min(d, eng::sdf::Circle(x, y, 10.0f + 21 * k, 100.0f - 15 * k, 2.5f));
                      return d;
                  },
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
