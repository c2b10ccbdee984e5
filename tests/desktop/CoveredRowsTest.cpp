// The 3D pass skips the rows that opaque, full-width bars of the interface paint over; only
// bars that really hide everything under them may count.
#include <gtest/gtest.h>

#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/UiRenderer.h"
#include "DesktopFixture.h"
#include "engine/Mesh.h"
#include "engine/ui/Image.h"

namespace desktest {
namespace {

struct BarCase {
    const char* name;
    float alpha;
    float cornerRadius;
    float width;
    int coveredTop;  // rows from the top the bar may hide
    friend void PrintTo(const BarCase& c, std::ostream* os) {
        *os << c.name << ": alpha " << c.alpha << ", corners " << c.cornerRadius << ", width " << c.width << " -> "
            << c.coveredTop << " covered rows";
    }
};

class CoveredRowsTest : public DesktopTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(CoveredRowsTest, OnlyOpaqueSquareFullWidthBarsCount) {
    const BarCase c = GetParam();
    Start([c](eng::Scene& s) {
        eng::GameObject* canvas = MakeCanvas(s);
        // A 100-unit bar along the top edge (canvas units equal view pixels at 540 x 960).
        eng::Image* bar = MakeImage(canvas, "Bar", {0, 430}, {c.width, 100}, eng::Color(0.3f, 0.2f, 0.4f, c.alpha));
        bar->cornerRadius = c.cornerRadius;
        auto* cube = s.CreateObject("Cube");
        cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, eng::Color::Rgb(0xe05050));
    });
    Frames(2);
    backend->ui().Collect(engine->scene());
    int top = -1, bottom = -1;
    backend->ui().CoveredRows(540, 960, top, bottom);
    EXPECT_EQ(top, c.coveredTop);
    EXPECT_EQ(bottom, 0);
    // Whatever counts, the picture shows the bar and the cube below it.
    Picture p = Shot();
    ASSERT_GT(p.w, 0);
    EXPECT_FALSE(Near(p.At(270, 480), kSky, 0.1f)) << "the cube in the middle is drawn";
    if (c.alpha == 1.0f) {
        EXPECT_TRUE(Near(p.At(270, 50), eng::Color(0.3f, 0.2f, 0.4f), 0.08f)) << "the bar is drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Bars, CoveredRowsTest,
                         ::testing::Values(BarCase{"opaque_square_full_width", 1.0f, 0, 540, 100},
                                           BarCase{"see_through", 0.8f, 0, 540, 0},
                                           BarCase{"rounded_corners", 1.0f, 16, 540, 0},
                                           BarCase{"narrower_than_the_view", 1.0f, 0, 500, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktest
