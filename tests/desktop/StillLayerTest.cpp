// The 3D pass keeps meshes that stand still in an offscreen picture and draws only what moves
// over it. What the player sees must not depend on that: the picture through the layer is
// the one drawn directly, and a change to a still mesh shows on the very next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "DesktopFixture.h"
#include "platform/desktop/SceneRenderer.h"

namespace desktest {
namespace {

using eng::Color;

/// Slides its object along x a little every frame, forever.
struct Drift : eng::Component {
    void Update() override { gameObject()->transform.localPosition.x += 0.01f; }
};

eng::GameObject* AddCube(eng::Scene& s, const char* name, eng::Vec3 at, Color c) {
    auto* cube = s.CreateObject(name);
    cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, c);
    cube->transform.localPosition = at;
    return cube;
}

// Two still cubes, the nearer one hiding part of the farther one, and a drifting cube that
// passes behind the nearer one (apart from both): the still depth must hide part of it.
void BuildOverlap(eng::Scene& s) {
    AddCube(s, "Far", {1.2f, 0, 4.8f}, Color::Rgb(0x3f7fe0));
    AddCube(s, "Near", {0, 0, 0}, Color::Rgb(0xf0a030));
    AddCube(s, "Drifter", {-1.6f, 0, 2.4f}, Color::Rgb(0x50c050))->AddComponent<Drift>();
}

TEST_F(DesktopTest, StillLayerShowsTheSamePictureAsDrawingEverything) {
    Start(BuildOverlap);
    Frames(30);
    desk::SceneRenderer& r = backend->scene3d();
    ASSERT_EQ(r.stillLayerSize(), 2) << "the two still cubes are in the layer, the drifting one is not";
    const int bakes = r.stillLayerBakes();
    Frames(20);
    EXPECT_EQ(r.stillLayerBakes(), bakes) << "nothing settled or changed: the layer is not drawn again";

    // The same frame (a screenshot draws the scene again without stepping it) with and
    // without the layer.
    const Picture layered = Shot();
    r.SetStillLayer(false);
    const Picture direct = Shot();
    ASSERT_EQ(direct.rgb.size(), layered.rgb.size());
    int worst = 0;
    for (size_t i = 0; i < direct.rgb.size(); ++i) worst = std::max(worst, std::abs(direct.rgb[i] - layered.rgb[i]));
    EXPECT_LE(worst, 1) << "largest channel difference between the two pictures";
}

// After the layer has the cube, one change to it, then one frame.
struct ChangeCase {
    const char* name;
    std::function<void(eng::Engine&, eng::GameObject*)> change;
    bool cubeLeavesItsSpot;  // else it stays and turns green
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class StillLayerChangeTest : public DesktopTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(StillLayerChangeTest, ShowsOnTheNextFrame) {
    eng::GameObject* cube = nullptr;
    // Nothing moves here, so the window would draw only the first frame: every frame is
    // drawn, as in a town where something always moves, for the meshes to settle.
    Start(
        [&](eng::Scene& s) {
            cube = AddCube(s, "Cube", {-1.2f, 0, 0}, Color(1, 1, 1));
            cube->GetComponent<eng::MeshRenderer>()->tint = Color(1, 0.1f, 0.1f);
            AddCube(s, "Other", {1.2f, 0, 0}, Color(1, 1, 1));
        },
        [](desk::DesktopOptions& o) { o.skipUnchanged = false; });
    Frames(15);
    ASSERT_EQ(backend->scene3d().stillLayerSize(), 2);
    // 96 pixels per unit; the camera looks down 45 degrees from -z.
    const float spotX = 270 - 1.2f * 96, otherX = 270 + 1.2f * 96, y = 480;
    GetParam().change(*engine, cube);
    Frames(1);
    const Picture p = Shot();
    EXPECT_FALSE(Near(p.At(otherX, y), kSky, 0.15f)) << "the other cube stays";
    const Color at = p.At(spotX, y);
    if (GetParam().cubeLeavesItsSpot) {
        EXPECT_TRUE(Near(at, kSky)) << "the cube's old spot shows the sky";
    } else {
        EXPECT_GT(at.g, at.r + 0.2f) << "the cube shows its new tint";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillLayerChangeTest,
    ::testing::Values(
        ChangeCase{"moved", [](eng::Engine&, eng::GameObject* c) { c->transform.localPosition.z += 3; }, true},
        ChangeCase{"hidden", [](eng::Engine&, eng::GameObject* c) { c->SetActive(false); }, true},
        ChangeCase{"destroyed", [](eng::Engine& e, eng::GameObject* c) { e.scene().Destroy(c); }, true},
        ChangeCase{"retinted",
                   [](eng::Engine&, eng::GameObject* c) { c->GetComponent<eng::MeshRenderer>()->tint = Color(0.1f, 1, 0.1f); },
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace desktest

