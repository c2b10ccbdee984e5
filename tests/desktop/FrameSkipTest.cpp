// The window draws and presents a frame only when its picture differs from the one on
// screen: a town at rest costs the game's step and no drawing, and any change that shows
// is drawn on the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "DesktopFixture.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Text.h"

namespace desktest {
namespace {

using eng::Color;

struct Town {
    eng::GameObject* cube = nullptr;
    eng::Image* panel = nullptr;
    eng::Text* label = nullptr;
    eng::Camera* camera = nullptr;
    eng::ParticleEffect* sparkles = nullptr;
};

struct ChangeCase {
    const char* name;
    std::function<void(Town&)> change;
    friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class FrameSkipTest : public DesktopTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    static void Build(eng::Scene& s, Town& t) {
        t.cube = s.CreateObject("Cube");
        t.cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, Color::Rgb(0xff9800));
        auto* canvas = MakeCanvas(s);
        t.panel = MakeImage(canvas, "Panel", {0, 300}, {200, 80}, Color::Rgb(0x1e5bd8));
        auto* rt = eng::RectTransform::Create(canvas, "Label", eng::AnchorPreset::MiddleCenter, {0, -300}, {300, 60});
        t.label = rt->gameObject()->AddComponent<eng::Text>();
        t.label->text = "120 coins";
        t.camera = s.Find("Main Camera")->GetComponent<eng::Camera>();
        t.sparkles = s.CreateObject("Sparkles")->AddComponent<eng::ParticleEffect>();
        t.sparkles->playOnAwake = false;
        t.sparkles->burst = 10;
        t.sparkles->lifetime = 0.2f;
        t.sparkles->maxParticles = 10;
    }
};

TEST_P(FrameSkipTest, AnUnchangedPictureIsNotDrawnAndAChangeIsDrawnNext) {
    Town town;
    Start([&](eng::Scene& s) { Build(s, town); });
    Frames(3);
    const int64_t drawn = backend->drawnFrames();
    ASSERT_GE(drawn, 1);
    Frames(5);
    EXPECT_EQ(backend->drawnFrames(), drawn) << "nothing changed: no frame is drawn";
    EXPECT_EQ(backend->skippedFrames(), backend->frames() - drawn);

    GetParam().change(town);
    Frames(1);
    EXPECT_EQ(backend->drawnFrames(), drawn + 1) << "the change is drawn on the next frame";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameSkipTest,
    ::testing::Values(ChangeCase{"moved", [](Town& t) { t.cube->transform.localPosition.x += 0.5f; }},
                      ChangeCase{"retinted", [](Town& t) { t.cube->GetComponent<eng::MeshRenderer>()->tint = Color(0, 1, 0); }},
                      ChangeCase{"hidden", [](Town& t) { t.cube->SetActive(false); }},
                      ChangeCase{"panel_recoloured", [](Town& t) { t.panel->color = Color(1, 0, 0); }},
                      ChangeCase{"panel_moved", [](Town& t) {
                                     t.panel->gameObject()->GetComponent<eng::RectTransform>()->anchoredPosition.y -= 10;
                                 }},
                      ChangeCase{"text_changed", [](Town& t) { t.label->text = "121 coins"; }},
                      ChangeCase{"camera_moved", [](Town& t) { t.camera->gameObject()->transform.localPosition.x += 1; }},
                      ChangeCase{"camera_zoomed", [](Town& t) { t.camera->orthographicSize = 6; }},
                      ChangeCase{"particles_burst", [](Town& t) { t.sparkles->Play(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopTest, AMovingSceneIsDrawnEveryFrameAndWithSkippingOffEveryFrameIsDrawn) {
    struct Spin : eng::Component {
        void Update() override { gameObject()->transform.localEulerAngles.y += 3; }
    };
    Start([&](eng::Scene& s) {
        auto* cube = s.CreateObject("Cube");
        cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, Color(1, 1, 1));
        cube->AddComponent<Spin>();
    });
    Frames(6);
    EXPECT_EQ(backend->drawnFrames(), 6);

    backend.reset();
    engine.reset();
    Start([&](eng::Scene& s) { MakeImage(MakeCanvas(s), "Still", {0, 0}, {100, 100}, Color(1, 0, 0)); },
          [](desk::DesktopOptions& o) { o.skipUnchanged = false; });
    Frames(4);
    EXPECT_EQ(backend->drawnFrames(), 4);
}

}  // namespace
}  // namespace desktest
