// The desktop renderer on small scenes: what the screenshot shows where the layout puts it.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "DesktopFixture.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/SpriteRegistry.h"
#include "platform/desktop/UiRenderer.h"

namespace desktest {
namespace {

using eng::Color;
using eng::Vec2;

const Color kRed = Color::Rgb(0xe53935);
const Color kGreen = Color::Rgb(0x43a047);
const Color kBlue = Color::Rgb(0x1e5bd8);

eng::GameObject* AddCube(eng::Scene& s, Color c) {
    auto* cube = s.CreateObject("Cube");
    cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, c);
    return cube;
}

TEST_F(DesktopTest, SceneAndPanelAppearWhereLaidOut) {
    eng::GameObject* panel = nullptr;
    Start([&](eng::Scene& s) {
        AddCube(s, Color::Rgb(0xff9800));
        panel = MakeImage(MakeCanvas(s), "Panel", {0, 250}, {160, 100}, kRed)->gameObject();
    });
    Frames(3);
    Picture p = Shot();
    ASSERT_EQ(p.w, 540);
    ASSERT_EQ(p.h, 960);
    EXPECT_GT(p.Variance(), 50.0) << "the picture is blank";
    Vec2 c = CenterOf(panel);
    EXPECT_NEAR(c.x, 270, 0.5);
    EXPECT_NEAR(c.y, 230, 0.5);
    EXPECT_TRUE(Near(p.At(c.x, c.y), kRed));
    EXPECT_TRUE(Near(p.At(c.x, c.y + 60), kSky)) << "below the panel the sky shows";
    // The cube sits at the origin, in the middle of the view, lit (not sky, not black).
    Color mid = p.At(270, 480);
    EXPECT_FALSE(Near(mid, kSky, 0.15f));
    EXPECT_GT(mid.r, 0.4f);
}

TEST_F(DesktopTest, LaterSiblingsDrawOnTopAndGroupsFade) {
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        MakeImage(canvas, "Under", {0, 0}, {200, 200}, kRed);
        MakeImage(canvas, "Over", {50, 0}, {200, 200}, kBlue);
        auto* faded = MakeImage(canvas, "Faded", {0, -300}, {200, 100}, kRed);
        faded->gameObject()->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    });
    Frames(2);
    Picture p = Shot();
    EXPECT_TRUE(Near(p.At(200, 480), kRed)) << "only the first covers its left edge";
    EXPECT_TRUE(Near(p.At(300, 480), kBlue)) << "the later sibling covers the overlap";
    Color half{(kRed.r + kSky.r) / 2, (kRed.g + kSky.g) / 2, (kRed.b + kSky.b) / 2};
    EXPECT_TRUE(Near(p.At(270, 780), half, 0.05f)) << "half transparent over the sky";
}

// Fill amounts cut the image in the shader; each row samples one point inside the filled
// part and one outside (offsets in pixels from the centre, y down).
struct FillCase {
    const char* name;
    eng::Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 filled, empty;
    friend void PrintTo(const FillCase& c, std::ostream* os) {
        *os << c.name << ": method " << static_cast<int>(c.method) << ", origin " << c.origin
            << (c.clockwise ? ", clockwise" : ", anticlockwise") << ", amount " << c.amount;
    }
};

class FillTest : public DesktopTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsOnlyTheFilledPart) {
    const FillCase& fc = GetParam();
    Start([&](eng::Scene& s) {
        auto* img = MakeImage(MakeCanvas(s), "Bar", {0, 0}, {200, 200}, kRed);
        img->type = eng::Image::Type::Filled;
        img->fillMethod = fc.method;
        img->fillOrigin = fc.origin;
        img->fillClockwise = fc.clockwise;
        img->SetFillAmount(fc.amount);
    });
    Frames(1);
    Picture p = Shot();
    EXPECT_TRUE(Near(p.At(270 + fc.filled.x, 480 + fc.filled.y), kRed)) << fc.name;
    EXPECT_TRUE(Near(p.At(270 + fc.empty.x, 480 + fc.empty.y), kSky)) << fc.name;
}

using FM = eng::Image::FillMethod;
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    ::testing::Values(FillCase{"left half", FM::Horizontal, 0, true, 0.5f, {-50, 0}, {50, 0}},
                      FillCase{"right half", FM::Horizontal, 1, true, 0.5f, {50, 0}, {-50, 0}},
                      FillCase{"bottom half", FM::Vertical, 0, true, 0.5f, {0, 50}, {0, -50}},
                      FillCase{"top quarter", FM::Vertical, 1, true, 0.25f, {0, -80}, {0, -20}},
                      FillCase{"clockwise from top", FM::Radial360, 2, true, 0.25f, {50, -50}, {-50, -50}},
                      FillCase{"anticlockwise from bottom", FM::Radial360, 0, false, 0.5f, {50, 0}, {-50, 0}},
                      FillCase{"whole circle", FM::Radial360, 3, true, 1.0f, {-90, 90}, {110, 0}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(DesktopTest, RoundedCornersAndClipRects) {
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        auto* round = MakeImage(canvas, "Round", {0, 200}, {200, 200}, kGreen);
        round->cornerRadius = 50;
        auto* mask = eng::RectTransform::Create(canvas, "Mask", eng::AnchorPreset::MiddleCenter, {0, -200}, {100, 100});
        mask->gameObject()->AddComponent<eng::RectMask>();
        MakeImage(mask->gameObject(), "Wide", {0, 0}, {400, 100}, kRed);
    });
    Frames(1);
    Picture p = Shot();
    // Round panel: centre (270, 280), corners at +-100.
    EXPECT_TRUE(Near(p.At(270, 280), kGreen));
    EXPECT_TRUE(Near(p.At(270 - 96, 280 - 96), kSky)) << "the corner is cut away";
    EXPECT_TRUE(Near(p.At(270 - 96, 280), kGreen)) << "the straight edge is kept";
    // Masked: centre (270, 680); the child reaches 200 px either side but shows 50.
    EXPECT_TRUE(Near(p.At(270 + 40, 680), kRed));
    EXPECT_TRUE(Near(p.At(270 + 120, 680), kSky)) << "clipped outside the mask";
}

// Counts pixels in a box that are much darker than the white panel behind the text.
int DarkPixels(const Picture& p, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (float y = y0; y < y1; ++y)
        for (float x = x0; x < x1; ++x)
            if (p.At(x, y).r < 0.5f) ++n;
    return n;
}

TEST_F(DesktopTest, TextDrawsLatinAndCjkInsideItsRect) {
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        MakeImage(canvas, "Paper", {0, 0}, {540, 960}, Color(1, 1, 1));
        auto add = [&](const char* name, const char* text, Vec2 pos) {
            auto* rt = eng::RectTransform::Create(canvas, name, eng::AnchorPreset::MiddleCenter, pos, {300, 60});
            auto* t = rt->gameObject()->AddComponent<eng::Text>();
            t->text = text;
            t->fontSize = 40;
            t->color = Color(0, 0, 0);
        };
        add("Latin", "Merge", {0, 200});
        add("Cjk", "\xe5\x90\x88\xe5\xb9\xb6", {0, -200});  // two CJK characters
    });
    Frames(1);
    Picture p = Shot();
    // Latin box: x 120..420, y 250..310 around centre y 280.
    EXPECT_GT(DarkPixels(p, 120, 250, 420, 310), 150);
    EXPECT_GT(DarkPixels(p, 120, 650, 420, 710), 150);
    // Centred: nothing at the far ends of the boxes, nothing between the two labels.
    EXPECT_EQ(DarkPixels(p, 120, 250, 160, 310), 0);
    EXPECT_EQ(DarkPixels(p, 0, 400, 540, 560), 0);
}

// Quads of one kind are drawn together when nothing queued between them overlaps: a row of
// buttons with labels takes a few draw calls, not two per button; but a panel queued after a
// label that it covers still covers it.
TEST_F(DesktopTest, BatchesNonOverlappingWidgetsButKeepsTheOrderOfOverlappingOnes) {
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        auto label = [&](eng::GameObject* parent, Vec2 pos, Vec2 size, int fontSize) {
            auto* rt = eng::RectTransform::Create(parent, "Label", eng::AnchorPreset::MiddleCenter, pos, size);
            auto* t = rt->gameObject()->AddComponent<eng::Text>();
            t->text = "WM";
            t->fontSize = fontSize;
            t->color = Color(0, 0, 0);
        };
        for (int i = 0; i < 8; ++i) {
            auto* button = MakeImage(canvas, "Button", {-210.0f + 60.0f * static_cast<float>(i), 380}, {56, 56}, kGreen);
            button->cornerRadius = 12;
            label(button->gameObject(), {0, 0}, {56, 40}, 20);
        }
        auto* under = MakeImage(canvas, "Under", {0, -100}, {300, 200}, Color(1, 1, 1));
        under->cornerRadius = 20;
        label(under->gameObject(), {0, 0}, {300, 160}, 120);
        auto* over = MakeImage(canvas, "Over", {0, -100}, {120, 200}, kBlue);  // across the middle of the label
        over->cornerRadius = 20;
    });
    Frames(1);
    // The interface's own runs (the frame also lays the interface's layer over the 3D pass).
    EXPECT_LE(backend->ui().batch().drawCalls(), 6) << "eight buttons and two panels with labels";
    EXPECT_LE(backend->drawCalls(), backend->ui().batch().drawCalls() + 2)
        << "the layer is laid over in two draws at most";
    Picture p = Shot();
    // "Over" spans x 210..330, y 480..680; its straight middle must be all blue, no text.
    int notBlue = 0;
    for (float y = 500; y < 660; ++y)
        for (float x = 214; x < 326; ++x)
            if (!Near(p.At(x, y), kBlue)) ++notBlue;
    EXPECT_EQ(notBlue, 0);
    EXPECT_GT(DarkPixels(p, 130, 500, 205, 660), 100) << "the label shows beside the blue panel";
    EXPECT_GT(DarkPixels(p, 30, 85, 510, 115), 100) << "the buttons' labels show on the buttons";
}

TEST_F(DesktopTest, BuildingIconsComeFromTheModels) {
    beforeOpen = [](eng::Engine& e) {
        e.RegisterResource("Prefabs/Cat/Cat1", [](eng::Scene& s, eng::GameObject* parent) {
            auto* o = s.CreateObject("Cat1", parent);
            o->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(1, kGreen);
            return o;
        });
    };
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        MakeImage(canvas, "Icon1", {-120, 0}, {200, 200}, Color(1, 1, 1))->sprite = "Sprites/BuildIcon/1";
        MakeImage(canvas, "Icon2", {120, 0}, {200, 200}, kBlue)->sprite = "Sprites/BuildIcon/2";  // no model
    });
    // Icons are baked from the second frame on (a drawn one before the next frame), so the
    // first frame is not held back by them.
    Frames(2);
    EXPECT_TRUE(backend->sprites().Has("Sprites/BuildIcon/1"));
    EXPECT_TRUE(backend->sprites().Has("Sprites/Build/Build1")) << "the HUD's name for the same icon";
    EXPECT_FALSE(backend->sprites().Has("Sprites/BuildIcon/2"));
    Picture p = Shot();
    Color icon = p.At(150, 480);
    EXPECT_GT(icon.g, icon.r + 0.1f) << "the green model shows in the icon";
    EXPECT_GT(icon.g, icon.b + 0.1f);
    EXPECT_TRUE(Near(p.At(60, 390), kSky, 0.1f)) << "the icon's background is transparent";
    EXPECT_TRUE(Near(p.At(390, 480), kBlue)) << "an unknown sprite shows as a tinted panel";
    EXPECT_TRUE(Near(p.At(390 - 98, 480 - 98), kSky)) << "... with rounded corners";
}

TEST_F(DesktopTest, CharactersAreDrawnWhenFirstShown) {
    Start([&](eng::Scene& s) {
        auto* canvas = MakeCanvas(s);
        MakeImage(canvas, "Prize", {0, 0}, {220, 220}, Color(1, 1, 1))->sprite = "chatu/baker";
    });
    EXPECT_FALSE(backend->sprites().Has("chatu/clown")) << "a character nobody showed is not drawn at start";
    Frames(2);
    ASSERT_TRUE(backend->sprites().Has("chatu/baker"));
    Picture p = Shot();
    // Left of the figure, the baker's peach backdrop (an unknown name would show a white panel).
    const Color backdrop = p.At(190, 480);
    EXPECT_TRUE(Near(backdrop, Color::Rgb(0xffd9a8), 0.08f)) << backdrop.r << " " << backdrop.g << " " << backdrop.b;
    EXPECT_FALSE(backend->sprites().Has("chatu/clown"));
}

TEST_F(DesktopTest, ParticlesAndBlobsDrawWithoutDisturbingTheSky) {
    Start([&](eng::Scene& s) {
        AddCube(s, Color(1, 1, 1));
        auto* fx = s.CreateObject("Sparkles")->AddComponent<eng::ParticleEffect>();
        fx->gameObject()->transform.localPosition = {1.8f, 0, 0};
        fx->burst = 40;
        fx->lifetime = 5;
        fx->speed = 0.3f;
        fx->startSize = 0.6f;
        fx->startColor = Color(1, 0.9f, 0.1f);
        fx->maxParticles = 40;
    });
    Frames(3);
    Picture p = Shot();
    // 96 pixels per unit: the sparkles stand about 173 pixels right of the centre.
    int yellow = 0;
    for (float y = 400; y < 560; ++y)
        for (float x = 380; x < 520; ++x) {
            Color c = p.At(x, y);
            if (c.r > 0.8f && c.g > 0.7f && c.b < 0.5f) ++yellow;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_TRUE(Near(p.At(20, 20), kSky));
}

// Every renderer of one mesh is drawn in one batch, each with its own world matrix, tint,
// glow and winding: a renderer must show its own look at its own place, whatever the others
// of the batch are. The mesh is a one-sided square lying on the ground, so a mirrored
// renderer whose winding were taken wrongly would be culled and show the sky.
TEST_F(DesktopTest, RenderersOfOneMeshEachShowTheirOwnLook) {
    auto square = std::make_shared<eng::Mesh>();
    square->name = "square";
    for (const eng::Vec3 p : {eng::Vec3{-0.4f, 0, 0.4f}, {0.4f, 0, 0.4f}, {0.4f, 0, -0.4f}, {-0.4f, 0, -0.4f}})
        square->vertices.push_back({p, {0, 1, 0}, Color(1, 1, 1)});
    square->indices = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        float x;
        eng::Vec3 scale;
        Color tint;
        float emissive;
        Color expected;
    };
    const Color yellowOverSky = Color(0.5f + kSky.r * 0.5f, 0.5f + kSky.g * 0.5f, kSky.b * 0.5f);
    const Case cases[] = {
        {"plain", -2.2f, {1, 1, 1}, kRed, 0, kRed},
        {"mirrored", -1.1f, {-1, 1, 1}, kGreen, 0, kGreen},
        {"stretched", 0, {1.3f, 1, 0.7f}, kBlue, 0, kBlue},
        {"glowing", 1.1f, {1, 1, 1}, Color(0.2f, 0.2f, 0.2f), 0.5f, Color(0.42f, 0.42f, 0.42f)},
        {"half see-through", 2.2f, {1, 1, 1}, Color(1, 1, 0, 0.5f), 0, yellowOverSky},
    };
    std::vector<eng::GameObject*> objects;
    Start([&](eng::Scene& s) {
        for (const Case& c : cases) {
            auto* o = s.CreateObject(c.what);
            o->transform.localPosition = {c.x, 0, 0};
            o->transform.localScale = c.scale;
            auto* r = o->AddComponent<eng::MeshRenderer>();
            r->mesh = square;
            r->tint = c.tint;
            r->emissive = c.emissive;
            r->unlit = true;  // the colour is the tint itself
            r->castShadow = false;
            objects.push_back(o);
        }
    });
    Frames(2);
    const Picture p = Shot();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const eng::Vec3 at = eng::Camera::main()->WorldToScreenPoint(objects[i]->WorldPosition());
        ASSERT_TRUE(at.x > 40 && at.x < p.w - 40) << cases[i].what << " stands in the view";
        const Color got = p.At(at.x, at.y);
        EXPECT_TRUE(Near(got, cases[i].expected, 0.03f))
            << cases[i].what << " at " << at.x << "," << at.y << ": " << got.r << " " << got.g << " " << got.b;
    }
    EXPECT_LE(backend->scene3d().drawCalls(), 3) << "the opaque four in one draw, the see-through one in another";
}

TEST_F(DesktopTest, LetterboxKeepsTheViewShape) {
    Start([&](eng::Scene& s) { MakeImage(MakeCanvas(s), "Full", {0, 0}, {540, 960}, kRed); },
          [](desk::DesktopOptions& o) {
              o.width = 540;
              o.height = 960;
          });
    SDL_SetWindowSize(backend->window(), 800, 960);
    Frames(2);
    const desk::ViewFit& f = backend->viewFit();
    EXPECT_EQ(f.h, f.drawableH);
    EXPECT_NEAR(static_cast<double>(f.w) / f.h, 540.0 / 960.0, 0.01);
    EXPECT_EQ(engine->screenWidth(), f.w);
    EXPECT_EQ(engine->screenHeight(), f.h);
    Picture p = Shot();
    EXPECT_EQ(p.w, f.w);
    EXPECT_TRUE(Near(p.At(p.w / 2.0f, p.h / 2.0f), kRed));
    // The bars beside the view are the bar colour on every frame drawn (only they are
    // cleared: the view is the 3D pass's and the interface's).
    ASSERT_GT(f.x, 2);
    for (int frame = 0; frame < 2; ++frame) {
        backend->Render();
        for (const int x : {1, f.x + f.w + 1}) {
            uint8_t px[4] = {};
            glReadPixels(x, f.drawableH / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
            EXPECT_TRUE(Near(Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f), Color::Rgb(0xdde8f0), 0.02f))
                << "bar at x " << x << ": " << int(px[0]) << " " << int(px[1]) << " " << int(px[2]);
        }
        SDL_GL_SwapWindow(backend->window());
    }
}

TEST_F(DesktopTest, ScreenshotIntoAMissingFolderFailsWithItsName) {
    Start([](eng::Scene&) {});
    std::string err;
    std::string path = (dir / "no" / "such" / "shot.png").string();
    EXPECT_FALSE(backend->SaveScreenshot(path, &err));
    EXPECT_NE(err.find(path), std::string::npos) << err;
}

TEST_F(DesktopTest, ScreenshotAtGameTimeThenQuit) {
    std::string path;
    Start([](eng::Scene& s) { AddCube(s, kGreen); }, [&](desk::DesktopOptions& o) {
        path = (dir / "auto.png").string();
        o.screenshotPath = path;
        o.screenshotAt = 0.5;  // 15 frames of 1/30 s
        o.maxFrames = 100;
    });
    EXPECT_EQ(backend->Run(), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(backend->frames(), 15);
}

}  // namespace
}  // namespace desktest
