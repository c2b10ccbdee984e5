// The view's place in windows of other shapes and sizes, and pointer positions mapped back.
#include <gtest/gtest.h>

#include "platform/desktop/ViewFit.h"

namespace {

// Checks where a 540 x 960 design lands inside a drawable of another shape, and how pointer
// positions come back into it. Each table row gives Compute a window size and a drawable size and
// holds the rectangle it must return, so a new shape needs just a new row. The separate mapping
// test builds one fit with side bars and doubled pixels and sends points through it.
struct FitCase {
    const char* name;
    int winW, winH, drawW, drawH;
    int x, y, w, h;  // expected view in drawable pixels
    friend void PrintTo(const FitCase& c, std::ostream* os) {
        *os << c.name << ": window " << c.winW << "x" << c.winH << ", drawable " << c.drawW << "x" << c.drawH
            << " -> view " << c.w << "x" << c.h << " at (" << c.x << ", " << c.y << ")";
    }
};

class ViewFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewFitTest, KeepsNineBySixteenCentred) {
    const FitCase& c = GetParam();
    desk::ViewFit f = desk::ViewFit::Compute(c.winW, c.winH, c.drawW, c.drawH, 540, 960);
    EXPECT_EQ(f.x, c.x) << c.name;
    EXPECT_EQ(f.y, c.y) << c.name;
    EXPECT_EQ(f.w, c.w) << c.name;
    EXPECT_EQ(f.h, c.h) << c.name;
    // glY places the same rectangle from the bottom edge: in a drawable 1200 high, 1200 - 120 -
    // 960 leaves 120 below the view.
    EXPECT_EQ(f.glY(), f.drawableH - c.y - c.h) << c.name;
}

// The landscape row pins the rounding: 1080 * 540 / 960 = 607.5 becomes 608, and (1920 - 608) / 2
// = 656.
INSTANTIATE_TEST_SUITE_P(Shapes, ViewFitTest,
                         ::testing::Values(FitCase{"same_shape", 540, 960, 540, 960, 0, 0, 540, 960},
                                           FitCase{"wider_window_gets_side_bars", 1000, 960, 1000, 960, 230, 0, 540, 960},
                                           FitCase{"taller_window_gets_top_bars", 540, 1200, 540, 1200, 0, 120, 540, 960},
                                           FitCase{"high_dpi_doubles_pixels", 540, 960, 1080, 1920, 0, 0, 1080, 1920},
                                           FitCase{"landscape_full_screen", 1920, 1080, 1920, 1080, 656, 0, 608, 1080},
                                           FitCase{"degenerate_zero_size", 0, 0, 0, 0, 0, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewFitMapping, WindowPointsLandInViewPixelsThroughBarsAndDpi) {
    // A 1000 x 960 point window drawn at 2x: the view is 1080 x 1920 at x = 460.
    desk::ViewFit f = desk::ViewFit::Compute(1000, 960, 2000, 1920, 540, 960);
    ASSERT_EQ(f.x, 460);
    ASSERT_EQ(f.w, 1080);
    // Points are scaled to pixels before the bar is taken off: 500 becomes 1000, and 1000 - 460 =
    // 540.
    eng::Vec2 centre = f.WindowToView(500, 480);
    EXPECT_FLOAT_EQ(centre.x, 540);
    EXPECT_FLOAT_EQ(centre.y, 960);
    eng::Vec2 corner = f.WindowToView(230, 0);  // the view's top-left corner
    EXPECT_FLOAT_EQ(corner.x, 0);
    EXPECT_FLOAT_EQ(corner.y, 0);
    // Each axis is held on its own: x gives 20 - 460 = -440 and stops at 0, while y still maps to
    // 200.
    eng::Vec2 inBar = f.WindowToView(10, 100);  // left of the view: held at its edge
    EXPECT_FLOAT_EQ(inBar.x, 0);
    EXPECT_FLOAT_EQ(inBar.y, 200);
    // Normalized input spans the whole window, bars included: 0.5 of 2000 is 1000, less 460 is
    // 540.
    eng::Vec2 touch = f.NormalizedToView(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(touch.x, 540);
    EXPECT_FLOAT_EQ(touch.y, 1920);
}

}  // namespace
