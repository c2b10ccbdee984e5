// The interface is kept in a layer of its own and redrawn only in the tiles that changed:
// over a sequence of frames (a label changing, a window opening and closing, a list dragged,
// a fill, a turning badge, a resize) it shows exactly what redrawing the whole layer shows,
// and what drawing the interface straight over the 3D pass shows, to rounding.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/desktop/GlUtil.h"
#include "platform/desktop/QuadBatch.h"
#include "platform/desktop/SpriteRegistry.h"
#include "platform/desktop/UiRenderer.h"

namespace desktest {
namespace {

using eng::Color;
using eng::Vec2;
using Layer = desk::UiRenderer::Layer;

struct Town {
    eng::GameObject* cube = nullptr;
    eng::Text* coins = nullptr;
    eng::Image* bar = nullptr;
    eng::GameObject* badge = nullptr;
    eng::GameObject* window = nullptr;
    eng::GameObject* list = nullptr;
};

class InterfaceLayerTest;

// How much of the layer a step's frames draw again, redrawn where it changed.
enum class Redraw { Any, Nothing, Part };  // Part: something, under a twentieth of the view

struct Step {
    const char* name;
    std::function<void(InterfaceLayerTest&, Town&)> change;
    Redraw redraw = Redraw::Any;
    int frames = 1;
};

class InterfaceLayerTest : public DesktopTest {
protected:
    static eng::Text* AddLabel(eng::GameObject* parent, Vec2 pos, Vec2 size, const std::string& text, int fontSize) {
        auto* rt = eng::RectTransform::Create(parent, "Label", eng::AnchorPreset::MiddleCenter, pos, size);
        auto* t = rt->gameObject()->AddComponent<eng::Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->color = Color::Rgb(0xfff8e7);
        t->outline = Color::Rgb(0x3b2a4a);
        return t;
    }

    static void BuildTown(eng::Scene& s, Town& t) {
        t.cube = s.CreateObject("Cube");
        t.cube->AddComponent<eng::MeshRenderer>()->mesh = MakeCube(2, Color::Rgb(0xff9800));
        auto* hud = MakeCanvas(s);
        auto* top = MakeImage(hud, "TopBar", {0, 420}, {540, 120}, Color::Rgb(0x5b3f7a))->gameObject();
        auto* chip = MakeImage(top, "Chip", {100, 0}, {260, 44}, Color::Rgb(0x2f2340));
        chip->cornerRadius = 22;
        t.coins = AddLabel(chip->gameObject(), {10, 0}, {200, 36}, "120 coins", 24);
        auto* expBg = MakeImage(top, "ExpBg", {-160, 0}, {160, 28}, Color::Rgb(0x1c1326));
        expBg->cornerRadius = 14;
        t.bar = MakeImage(expBg->gameObject(), "Exp", {0, 0}, {156, 24}, Color::Rgb(0x7be0b5));
        t.bar->type = eng::Image::Type::Filled;
        t.bar->SetFillAmount(0.6f);
        auto* button = MakeImage(hud, "Gift", {-200, 150}, {76, 76}, Color(1, 0.54f, 0.36f, 0.9f));
        button->cornerRadius = 20;
        auto* badge = MakeImage(button->gameObject(), "Badge", {30, 30}, {26, 26}, Color::Rgb(0xff3b3b));
        badge->cornerRadius = 4;
        t.badge = badge->gameObject();
        AddLabel(hud, {0, -380}, {300, 40}, "+ 3.21 K / s", 26);
        // Opaque and square-cornered but turned: its bounds are not its shape.
        MakeImage(hud, "Ribbon", {150, -200}, {140, 60}, Color::Rgb(0x4fa3e0))
            ->gameObject()
            ->transform.localEulerAngles.z = 20;

        // A window over the town, closed at first: a dimmer, a panel and a clipped list.
        t.window = eng::Canvas::Create(s, "Window", 10)->gameObject();
        MakeImage(t.window, "Dim", {0, 0}, {540, 960}, Color(0, 0, 0, 0.45f));
        auto* panel = MakeImage(t.window, "Panel", {0, -20}, {460, 560}, Color::Rgb(0xfff3dc));
        panel->cornerRadius = 28;
        AddLabel(panel->gameObject(), {0, 240}, {340, 50}, "Building Shop", 32);
        auto* view = MakeImage(panel->gameObject(), "View", {0, -30}, {420, 440}, Color::Rgb(0xf2e2c4));
        view->cornerRadius = 16;
        view->gameObject()->AddComponent<eng::RectMask>();
        auto* scroll = view->gameObject()->AddComponent<eng::ScrollRect>();
        auto* content = eng::RectTransform::Create(view->gameObject(), "Content", eng::AnchorPreset::TopCenter, {0, 0},
                                                   {420, 8 * 110.0f});
        content->pivot = {0.5f, 1};
        scroll->SetContent(content);
        for (int i = 0; i < 8; ++i) {
            auto* rowRt = eng::RectTransform::Create(content->gameObject(), "Row", eng::AnchorPreset::TopCenter,
                                                     {0, -10 - 110.0f * static_cast<float>(i)}, {400, 100});
            rowRt->pivot = {0.5f, 1};
            auto* row = rowRt->gameObject()->AddComponent<eng::Image>();
            row->color = Color(1, 1, 1);
            row->cornerRadius = 18;
            AddLabel(row->gameObject(), {-60, 0}, {220, 40}, "Level " + std::to_string(i + 1) + " house", 24);
        }
        t.list = view->gameObject();
        t.window->SetActive(false);
    }

    struct Run {
        std::vector<Picture> shots;
        std::vector<int64_t> redrawn;  // view pixels drawn again into the layer, per step
        int viewPixels = 0;
    };

    // Plays every step from a fresh start with the interface drawn in `mode`.
    Run Play(Layer mode, const std::vector<Step>& steps) {
        backend.reset();
        engine.reset();
        Town town;
        Start([&](eng::Scene& s) { BuildTown(s, town); });
        backend->ui().SetLayer(mode);
        Run run;
        run.viewPixels = backend->viewFit().w * backend->viewFit().h;
        for (const Step& step : steps) {
            step.change(*this, town);
            int64_t redrawn = 0;
            for (int i = 0; i < step.frames; ++i) {
                Frames(1);
                redrawn += backend->ui().layerPixelsDrawn();
            }
            run.redrawn.push_back(redrawn);
            run.shots.push_back(Shot());
        }
        return run;
    }

public:
    void Push(eng::PointerPhase phase, Vec2 p) { engine->input().Push(phase, p); }
    SDL_Window* window() { return backend->window(); }
};

// Largest difference of one colour channel between two pictures (255 when their sizes differ),
// and where it is.
int MaxDifference(const Picture& a, const Picture& b, int* atX = nullptr, int* atY = nullptr) {
    if (a.w != b.w || a.h != b.h) return 255;
    int worst = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) {
        const int d = std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
        if (d > worst) {
            worst = d;
            if (atX) *atX = static_cast<int>(i / 3) % a.w;
            if (atY) *atY = static_cast<int>(i / 3) / a.w;
        }
    }
    return worst;
}

TEST_F(InterfaceLayerTest, RedrawingOnlyWhatChangedShowsWhatAWholeRedrawShows) {
    const Vec2 listAt{270, 560};
    const std::vector<Step> steps = {
        // Drawn straight: the layer is made with the next frame (here the screenshot's).
        {"first frame", [](InterfaceLayerTest&, Town&) {}, Redraw::Nothing},
        {"label changed", [](InterfaceLayerTest&, Town& t) { t.coins->text = "121 coins"; }, Redraw::Part},
        {"fill shrunk", [](InterfaceLayerTest&, Town& t) { t.bar->SetFillAmount(0.3f); }, Redraw::Part},
        {"badge turned", [](InterfaceLayerTest&, Town& t) { t.badge->transform.localEulerAngles.z = 25; },
         Redraw::Part},
        {"only the 3D moved", [](InterfaceLayerTest&, Town& t) { t.cube->transform.localPosition.x += 0.7f; },
         Redraw::Nothing},
        {"window opened", [](InterfaceLayerTest&, Town& t) { t.window->SetActive(true); }},
        {"list dragged",
         [&](InterfaceLayerTest& test, Town&) {
             test.Push(eng::PointerPhase::Down, listAt);
             test.Push(eng::PointerPhase::Move, listAt + Vec2{0, -30});
         }},
        {"list dragged further",
         [&](InterfaceLayerTest& test, Town&) {
             test.Push(eng::PointerPhase::Move, listAt + Vec2{0, -90});
             test.Push(eng::PointerPhase::Up, listAt + Vec2{0, -90});
         },
         Redraw::Any, 3},
        {"label changed under the window", [](InterfaceLayerTest&, Town& t) { t.coins->text = "1,250 coins"; },
         Redraw::Part},
        {"window closed", [](InterfaceLayerTest&, Town& t) { t.window->SetActive(false); }},
        {"label emptied", [](InterfaceLayerTest&, Town& t) { t.coins->text = ""; }},
        {"window resized",
         [](InterfaceLayerTest& test, Town& t) {
             // Letterboxed: the view starts at an odd pixel of the window.
             SDL_SetWindowSize(test.window(), 480, 720);
             t.coins->text = "9 coins";
         },
         Redraw::Any, 3},
    };
    const Run changed = Play(Layer::Changed, steps);
    const Run whole = Play(Layer::Whole, steps);
    const Run direct = Play(Layer::Off, steps);
    ASSERT_EQ(changed.shots.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        int x = 0, y = 0;
        const int exact = MaxDifference(changed.shots[i], whole.shots[i], &x, &y);
        EXPECT_EQ(exact, 0) << "the partly redrawn layer differs from a whole redraw at " << x << ", " << y;
        // Blending into the layer first rounds in another order than blending onto the town.
        const int rounding = MaxDifference(changed.shots[i], direct.shots[i], &x, &y);
        EXPECT_LE(rounding, 6) << "the layer's picture differs from the interface drawn straight at " << x << ", " << y;
        // And it is partial: a label's own tiles, nothing when only the town moved.
        const int64_t view = changed.viewPixels;
        if (steps[i].redraw == Redraw::Nothing) {
            EXPECT_EQ(changed.redrawn[i], 0);
        }
        if (steps[i].redraw == Redraw::Part) {
            EXPECT_GT(changed.redrawn[i], 0);
            EXPECT_LT(changed.redrawn[i], view / 20);
            EXPECT_EQ(whole.redrawn[i], view) << "the whole redraw draws all of it";
        }
    }
}

// An icon baked again into the same place of its atlas keeps its corners: only the sprite
// registration tells that its pixels changed, and the layer must show the new ones.
TEST_F(InterfaceLayerTest, ASpritePaintedAgainInPlaceIsRedrawn) {
    eng::Image* icon = nullptr;
    Start([&](eng::Scene& s) {
        icon = MakeImage(MakeCanvas(s), "Icon", {0, 0}, {200, 200}, Color(1, 1, 1));
        icon->sprite = "Sprites/Test/Baked";
    });
    auto paint = [](GLuint texture, uint32_t rgba) {
        const std::vector<uint32_t> pixels(16 * 16, rgba);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 16, 16, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    };
    const GLuint texture = desk::CreateTexture(16, 16, GL_RGBA8, GL_RGBA, nullptr);
    paint(texture, 0xff0000ffu);  // red, opaque (bytes r, g, b, a)
    backend->sprites().Register("Sprites/Test/Baked", {texture, 0, 0, 1, 1, 16, 16});
    Frames(3);
    const Vec2 at{270, 480};
    EXPECT_TRUE(Near(Shot().At(at.x, at.y), Color(1, 0, 0)));
    paint(texture, 0xff00ff00u);  // green, in the same place
    backend->sprites().Register("Sprites/Test/Baked", {texture, 0, 0, 1, 1, 16, 16});
    Frames(1);
    EXPECT_TRUE(Near(Shot().At(at.x, at.y), Color(0, 1, 0))) << "the icon's new pixels show";
    backend.reset();  // the backend's renderers go with the context; the texture with them
}

// Tiles of a 4 x 3 grid over a 100 x 70 view (the last column and row are cut short).
struct AreasCase {
    const char* name;
    std::vector<int> changed;  // tile indices, row by row
    size_t maxAreas;
    std::vector<desk::PixelRect> expected;
    friend void PrintTo(const AreasCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedAreasTest : public ::testing::TestWithParam<AreasCase> {};

TEST_P(ChangedAreasTest, CoverTheChangedTilesInFewRectangles) {
    const AreasCase& c = GetParam();
    constexpr int kT = desk::QuadBatch::kTile;
    std::vector<desk::QuadBatch::Tile> before(12), now(12);
    for (int k : c.changed) now[static_cast<size_t>(k)].digest = 1;
    std::vector<desk::PixelRect> got =
        desk::UiRenderer::ChangedAreas(before, now, 4, 3 * kT + 4, 2 * kT + 6, c.maxAreas);
    auto order = [](const desk::PixelRect& a, const desk::PixelRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(got.begin(), got.end(), order);
    std::vector<desk::PixelRect> want = c.expected;
    std::sort(want.begin(), want.end(), order);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << i;
        EXPECT_EQ(got[i].y, want[i].y) << i;
        EXPECT_EQ(got[i].w, want[i].w) << i;
        EXPECT_EQ(got[i].h, want[i].h) << i;
    }
}

constexpr float kT = static_cast<float>(desk::QuadBatch::kTile);

INSTANTIATE_TEST_SUITE_P(
    Tiles, ChangedAreasTest,
    ::testing::Values(AreasCase{"nothing", {}, 8, {}}, AreasCase{"one tile", {5}, 8, {{kT, kT, kT, kT}}},
                      AreasCase{"a run along a row", {4, 5, 6}, 8, {{0, kT, 3 * kT, kT}}},
                      AreasCase{"a column of equal runs", {1, 5, 9}, 8, {{kT, 0, kT, 2 * kT + 6}}},
                      AreasCase{"the cut-short corner", {11}, 8, {{3 * kT, 2 * kT, 4, 6}}},
                      AreasCase{"apart, kept apart", {0, 11}, 8, {{0, 0, kT, kT}, {3 * kT, 2 * kT, 4, 6}}},
                      AreasCase{"apart, merged when one is allowed", {0, 11}, 1, {{0, 0, 3 * kT + 4, 2 * kT + 6}}},
                      AreasCase{"three, the nearest two merged",
                                {0, 1 + 4, 3 + 8},
                                2,
                                {{0, 0, 2 * kT, 2 * kT}, {3 * kT, 2 * kT, 4, 6}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(ChangedAreas, ScatteredChangesByTheDozenBecomeOneRectangle) {
    // Every other tile of a 20 x 10 grid: a hundred rectangles, too many to pair up.
    constexpr int kT = desk::QuadBatch::kTile;
    std::vector<desk::QuadBatch::Tile> before(200), now(200);
    for (int k = 0; k < 200; ++k) now[static_cast<size_t>(k)].digest = (k + k / 20) % 2;
    const auto got = desk::UiRenderer::ChangedAreas(before, now, 20, 20 * kT, 10 * kT, 8);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (desk::PixelRect{0, 0, 20 * kT, 10 * kT}));
}

TEST(ChangedAreas, AViewOfAnotherSizeIsRedrawnWhole) {
    std::vector<desk::QuadBatch::Tile> before(6), now(12);
    const auto got = desk::UiRenderer::ChangedAreas(before, now, 4, 120, 90, 8);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (desk::PixelRect{0, 0, 120, 90}));
}

}  // namespace
}  // namespace desktest
