// Windows on screens of every phone shape. On a screen taller than 1.9:1 the pop-up layer keeps
// clear of the top of the screen; a window's backdrop (the dim behind a panel, the story's
// black, the tutorial's mask) must still cover the whole screen and take every press meant for
// what lies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameHost.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scenes/HudLayout.h"

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int w, h;
    friend void PrintTo(const Shape& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }
};

class TallScreen : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("borough-tall-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.seeded = true;
        o.seed = 3;
        host = std::make_unique<borough::GameHost>(o);
        const Shape s = GetParam();
        host->onBoot = [s](eng::Engine& e) { e.SetScreenSize(s.w, s.h); };
        host->Boot();
        Frames(5);
    }
    /// Starts again as a returning player: no story or tutorial over the town.
    void Returning() {
        host->SetKey("NewPlayer", "1");
        host->Stop(true);
        host->Boot();
        Frames(5);
    }
    /// Whether a press at the middle of row `y` lands on a window (in the pop-up layer) rather
    /// than on the HUD behind it; `what` names what it reached.
    bool PressLandsOnAWindow(float y, std::string& what) {
        eng::GameObject* hit = eng::UiSystem::Raycast(host->engine()->scene(), {static_cast<float>(GetParam().w) / 2, y});
        what = hit ? hit->name() : "nothing";
        for (eng::GameObject* o = hit; o; o = o->parent())
            if (o->name() == "PopLayer") return true;
        return false;
    }
    /// Checks that every widget shown under `o` lies inside the screen; a scrolled list is
    /// checked by its window, its rows show through it only. `skip` names an object left out.
    void ExpectInsideTheScreen(eng::GameObject* o, const std::string& what, const std::string& skip = "") {
        const Shape s = GetParam();
        if (!o->activeInHierarchy() || o->name() == skip) return;
        auto* rt = o->GetComponent<eng::RectTransform>();
        const eng::Rect r = rt ? rt->ScreenRect() : eng::Rect{};
        if (rt && r.width > 0 && r.height > 0) {
            EXPECT_GE(r.x, -0.5f) << what << ": " << o->PathName() << " runs off the left edge";
            EXPECT_GE(r.y, -0.5f) << what << ": " << o->PathName() << " runs off the top";
            EXPECT_LE(r.xMax(), static_cast<float>(s.w) + 0.5f)
                << what << ": " << o->PathName() << " runs off the right edge";
            EXPECT_LE(r.yMax(), static_cast<float>(s.h) + 0.5f)
                << what << ": " << o->PathName() << " runs off the bottom";
        }
        if (rt && o->GetComponent<eng::RectMask>()) return;
        for (eng::GameObject* c : o->children()) ExpectInsideTheScreen(c, what, skip);
    }
    void TearDown() override {
        if (host) host->Stop(true);
        host.reset();
        fs::remove_all(dir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host->Frame(1.0 / 30);
    }

    fs::path dir;
    std::unique_ptr<borough::GameHost> host;
};

TEST_P(TallScreen, EveryWindowsBackdropCoversTheWholeScreenAndTakesItsPresses) {
    Returning();
    const Shape s = GetParam();
    eng::Scene& scene = host->engine()->scene();
    int checked = 0;
    for (const auto& w : borough::WindowLayout()) {
        const std::string field = w.field;
        eng::GameObject* root = scene.FindDeep(field);
        eng::GameObject* backdrop = root ? root->FindDeep(field + "Backdrop") : nullptr;
        if (!backdrop) continue;  // a window without one (the guide's pointer layer)
        const bool wasShown = root->activeSelf();
        root->SetActive(true);
        Frames(1);
        const eng::Rect r = backdrop->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_LE(r.x, 0) << field;
        EXPECT_LE(r.y, 0) << field << ": the top of the screen shows the interface behind the window";
        EXPECT_GE(r.xMax(), static_cast<float>(s.w)) << field;
        EXPECT_GE(r.yMax(), static_cast<float>(s.h)) << field;
        // A press on the top row and on the bottom row lands on a window (this one, or one it
        // opened, as the leaderboard opens its loading window), not on the HUD behind it.
        for (const float y : {1.0f, static_cast<float>(s.h) - 1}) {
            std::string reached;
            EXPECT_TRUE(PressLandsOnAWindow(y, reached)) << field << ": a press at y " << y << " reaches " << reached;
        }
        root->SetActive(wasShown);
        Frames(1);
        // Closing the reward congratulation asks for a rating: the player answers "later".
        if (scene.FindDeep("SystemRatingDialog")) {
            std::string error;
            EXPECT_TRUE(host->Press("SystemRatingDialog/SysLater", error)) << error;
            Frames(1);
        }
        ++checked;
    }
    EXPECT_GE(checked, 10) << "the windows with backdrops were found";
}

// Each window, opened over a town, keeps every widget it shows inside the screen: nothing is cut
// by an edge or lies off it (its backdrop, which covers the whole screen, aside).
TEST_P(TallScreen, EveryWindowsWidgetsLieInsideTheScreen) {
    Returning();
    eng::Scene& scene = host->engine()->scene();
    int checked = 0;
    for (const auto& w : borough::WindowLayout()) {
        const std::string field = w.field;
        eng::GameObject* root = scene.FindDeep(field);
        if (!root || w.panelSize.x <= 0) continue;  // the full-screen layers have no panel
        const bool wasShown = root->activeSelf();
        root->SetActive(true);
        Frames(2);
        ExpectInsideTheScreen(root, field, field + "Backdrop");
        root->SetActive(wasShown);
        Frames(1);
        ++checked;
    }
    EXPECT_GE(checked, 15) << "the windows with panels were found";
}

// The HUD with every button a player reaches later shown (the merge box with its hint too).
TEST_P(TallScreen, TheHudsWidgetsLieInsideTheScreen) {
    Returning();
    eng::Scene& scene = host->engine()->scene();
    for (const char* later : {"shopBtn", "dailyBtn", "m_taskBtn", "m_skillUpBtn", "m_mergeBoxBtn"})
        if (eng::GameObject* o = scene.FindDeep(later)) o->SetActive(true);
    Frames(2);
    eng::GameObject* pop = scene.FindDeep("PopLayer");
    ASSERT_TRUE(pop && pop->parent());
    for (eng::GameObject* c : pop->parent()->children())
        if (c != pop) ExpectInsideTheScreen(c, "the HUD");
}

// Every HUD text, its buttons' labels included, reads at 12 px or more: best fit may shrink a
// label that is too long for its box, but not below that.
TEST_P(TallScreen, EveryHudTextIsAtLeastTwelvePixels) {
    Returning();
    eng::Scene& scene = host->engine()->scene();
    eng::GameObject* pop = scene.FindDeep("PopLayer");
    ASSERT_TRUE(pop && pop->parent());
    auto* canvas = pop->parent()->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->EffectiveScaleFactor();
    int checked = 0;
    auto visit = [&](auto& self, eng::GameObject* o) -> void {
        if (o == pop) return;
        if (auto* t = o->GetComponent<eng::Text>()) {
            const int smallest = t->bestFit ? std::min(t->minSize, t->fontSize) : t->fontSize;
            EXPECT_GE(static_cast<float>(smallest) * scale, 12.0f - 1e-3f)
                << o->PathName() << " can be drawn at " << static_cast<float>(smallest) * scale << " px";
            ++checked;
        }
        for (eng::GameObject* c : o->children()) self(self, c);
    };
    visit(visit, pop->parent());
    EXPECT_GT(checked, 20) << "the HUD's texts were found";
}

// A new player's tutorial, once the opening story is over: its dark mask covers the screen to
// the top row, and only the quick-buy button it points at is left to press.
TEST_P(TallScreen, TheTutorialsMaskCoversTheWholeScreen) {
    eng::Scene& scene = host->engine()->scene();
    eng::GameObject* story = scene.FindDeep("blackGuideView");
    eng::GameObject* guide = scene.FindDeep("GuideLayer");
    ASSERT_TRUE(story && guide);
    ASSERT_TRUE(guide->activeInHierarchy()) << "a new player gets the tutorial";
    story->SetActive(false);
    Frames(2);
    for (const float y : {1.0f, 20.0f, static_cast<float>(GetParam().h) - 1}) {
        std::string reached;
        EXPECT_TRUE(PressLandsOnAWindow(y, reached)) << "a press at y " << y << " reaches " << reached;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, TallScreen,
                         ::testing::Values(Shape{"nine_by_sixteen", 540, 960}, Shape{"phone_in_a_browser", 390, 844},
                                           Shape{"tall_phone", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
