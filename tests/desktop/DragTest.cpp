// The real game in a window: a building dragged with the mouse onto an equal one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "DesktopFixture.h"
#include "app/GameHost.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/Physics.h"
#include "platform/headless/ScenarioScript.h"
#include "scenes/art/GameArt.h"
#include "ui/CanvasManager.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Build.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace desktest {
namespace {

using eng::Vec2;

class GameDragTest : public DesktopTest {
protected:
    void TearDown() override {
        backend.reset();
        host.reset();
        DesktopTest::TearDown();
    }

    /// Opens the game as a new player with `buildings` bought from the shop.
    void StartGame(int buildings) {
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.seeded = true;
        o.seed = 7;
        host = std::make_unique<borough::GameHost>(o);
        desk::DesktopOptions d;
        d.setup = [this] { host->Boot(); };
        d.step = [this](double dt) { host->Frame(dt); };
        d.fixedFrameTime = borough::ScenarioScript::kFrameTime;
        d.fpsCap = 0;
        d.vsync = false;
        d.audio = false;
        d.bakeIcons = false;
        d.pictures = borough::GameArt();
        backend = std::make_unique<desk::DesktopBackend>();
        ASSERT_TRUE(backend->Open(d));
        host->SetKey("NewPlayer", "1");
        host->Stop(true);
        host->Boot();
        Frames(5);
        for (int i = 0; i < buildings; ++i) {
            std::string error;
            ASSERT_TRUE(host->Press("showBuild/GetBuildByCoin", error)) << error;
            Frames(2);
        }
        grid = blocksManager();
        ASSERT_NE(grid, nullptr);
    }

    Block* Plot(int i) { return grid->BlockAt(i); }
    Build* BuildingOn(int i) {
        eng::GameObject* occ = Plot(i)->Occupant();
        return occ ? occ->GetComponent<Build>() : nullptr;
    }

    /// SDL window point over a world point.
    Vec2 WindowPointOf(eng::Vec3 world) {
        const eng::Vec3 s = eng::Camera::main()->WorldToScreenPoint(world);
        const desk::ViewFit& f = backend->viewFit();
        return {(s.x + static_cast<float>(f.x)) * static_cast<float>(f.windowW) / static_cast<float>(f.drawableW),
                (s.y + static_cast<float>(f.y)) * static_cast<float>(f.windowH) / static_cast<float>(f.drawableH)};
    }
    /// Middle of a building's overlap box: where a player presses it.
    static eng::Vec3 Middle(Build* b) {
        const auto bounds = b->gameObject()->GetComponent<eng::BoxCollider>()->WorldBounds();
        return (bounds.first + bounds.second) * 0.5f;
    }

    void Mouse(Uint32 type, Vec2 p) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(backend->window());
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = static_cast<int>(std::lround(p.x));
            e.motion.y = static_cast<int>(std::lround(p.y));
        } else {
            e.button.windowID = SDL_GetWindowID(backend->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<int>(std::lround(p.x));
            e.button.y = static_cast<int>(std::lround(p.y));
        }
        SDL_PushEvent(&e);
    }

    std::unique_ptr<borough::GameHost> host;
    BlocksManager* grid = nullptr;
};

// Plot 0 (top left) onto plot 2 (below it): the way down the screen is where a lifted
// building is most easily drawn away from the pointer.
TEST_F(GameDragTest, ABuildingDraggedOntoAnEqualOneFollowsThePointerAndMergesOnTouch) {
    StartGame(3);
    Build* dragged = BuildingOn(0);
    Build* target = BuildingOn(2);
    ASSERT_TRUE(dragged && target && BuildingOn(1));
    ASSERT_EQ(dragged->level, 1);
    ASSERT_EQ(target->level, 1);
    ASSERT_EQ(PlayerState::maxBuildLv, 1);
    const eng::ObjectId draggedId = dragged->gameObject()->Id();

    const Vec2 from = WindowPointOf(Middle(dragged));
    const Vec2 to = WindowPointOf(Middle(target));
    const Vec2 grip = from - WindowPointOf(dragged->gameObject()->WorldPosition());
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    Frames(2);
    ASSERT_TRUE(dragged->IsOnMove()) << "the press reaches the building";
    EXPECT_TRUE(Plot(1)->IsLit() && Plot(2)->IsLit()) << "plots of the same level light up";
    EXPECT_FALSE(Plot(0)->IsLit()) << "its own plot stays dark";

    // A quarter of the way: held up, under the pointer, nothing merged yet.
    const Vec2 quarter = from + (to - from) * 0.25f;
    Mouse(SDL_MOUSEMOTION, from + (to - from) * 0.125f);
    Frames(1);
    Mouse(SDL_MOUSEMOTION, quarter);
    Frames(2);
    ASSERT_NE(eng::Engine::Get().scene().FindById(draggedId), nullptr) << "merged a quarter of the way";
    const Vec2 shown = WindowPointOf(dragged->gameObject()->WorldPosition()) + grip;
    EXPECT_LT((shown - quarter).Length(), 30.0f)
        << "held at " << shown.x << "," << shown.y << " with the pointer at " << quarter.x << "," << quarter.y;
    EXPECT_GT(dragged->gameObject()->WorldPosition().y, Middle(target).y) << "the held building is lifted";
    EXPECT_EQ(Plot(0)->info->BuildLv, 1);

    // On to the target: they merge as they touch, before the release.
    for (int i = 3; i <= 8; ++i) {
        Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 8));
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(eng::Engine::Get().scene().FindById(draggedId), nullptr) << "the dragged building is merged away";
    EXPECT_EQ(Plot(0)->info->BuildLv, 0);
    EXPECT_EQ(Plot(2)->info->BuildLv, 2);
    EXPECT_EQ(PlayerState::maxBuildLv, 2);
    CanvasManager* canvas = canvasManager();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->buildingUnlock, nullptr);
    EXPECT_TRUE(canvas->buildingUnlock->activeSelf()) << "a new level opens the unlock window";
    ASSERT_NE(grid->expEffect, nullptr);
    EXPECT_TRUE(grid->expEffect->activeInHierarchy()) << "the merge effect shows";

    Mouse(SDL_MOUSEBUTTONUP, to);
    Frames(3);
    Build* made = BuildingOn(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->level, 2);
    EXPECT_EQ(Plot(0)->Occupant(), nullptr);
    EXPECT_EQ(BuildingOn(1)->level, 1) << "the other building of that level is untouched";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Plot(i)->IsLit()) << "plot " << i << " still lit";
}


// A press on the middle of each plot takes that plot's building, not the one standing in front
// of it lower on the screen.
TEST_F(GameDragTest, APressOnAPlotsMiddleLiftsThatPlotsBuilding) {
    StartGame(6);
    for (int i = 0; i < 6; ++i) {
        Build* b = BuildingOn(i);
        ASSERT_NE(b, nullptr);
        Mouse(SDL_MOUSEBUTTONDOWN, WindowPointOf(Plot(i)->gameObject()->WorldPosition()));
        Frames(2);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(BuildingOn(k)->IsOnMove(), k == i) << "pressed plot " << i << ", plot " << k;
        Mouse(SDL_MOUSEBUTTONUP, WindowPointOf(Plot(i)->gameObject()->WorldPosition()));
        Frames(4);
    }
}

// Plot 2 dragged along its row to the empty plot 3 passes right under the equal buildings of
// plots 0 and 1: it moves and merges nothing. Then dragged onto plot 1's equal building, it merges.
TEST_F(GameDragTest, ADragPastEqualBuildingsMovesAndOnlyADragOntoOneMerges) {
    StartGame(3);
    ASSERT_TRUE(BuildingOn(0) && BuildingOn(1) && BuildingOn(2));
    auto drag = [this](Build* b, eng::Vec3 toWorld, int steps) {
        const Vec2 from = WindowPointOf(Middle(b));
        const Vec2 to = WindowPointOf(toWorld + (Middle(b) - b->gameObject()->WorldPosition()));
        Mouse(SDL_MOUSEBUTTONDOWN, from);
        Frames(2);
        for (int i = 1; i <= steps; ++i) {
            Mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        Frames(2);
        Mouse(SDL_MOUSEBUTTONUP, to);
        Frames(4);
    };
    drag(BuildingOn(2), Plot(3)->gameObject()->LocalToWorld().TransformPoint(Build::slotPosition), 12);
    EXPECT_EQ(Plot(2)->info->BuildLv, 0);
    ASSERT_NE(BuildingOn(3), nullptr) << "the building did not arrive on the empty plot";
    EXPECT_EQ(BuildingOn(3)->level, 1);
    EXPECT_EQ(BuildingOn(0)->level, 1);
    EXPECT_EQ(BuildingOn(1)->level, 1);
    EXPECT_EQ(PlayerState::maxBuildLv, 1) << "something merged on the way";

    drag(BuildingOn(3), Plot(1)->gameObject()->LocalToWorld().TransformPoint(Build::slotPosition), 12);
    ASSERT_NE(BuildingOn(1), nullptr);
    EXPECT_EQ(BuildingOn(1)->level, 2);
    EXPECT_EQ(Plot(3)->Occupant(), nullptr);
    EXPECT_EQ(BuildingOn(0)->level, 1);
}

// Held over the Sell button the building lights it; let go there it is sold for its price,
// and "+100" rises from the button.
TEST_F(GameDragTest, SellLightsWhileABuildingIsOverItAndTheSaleShowsItsAmount) {
    StartGame(1);
    CanvasManager* canvas = canvasManager();
    ASSERT_TRUE(canvas && canvas->trash && canvas->coinContant);
    Build* b = BuildingOn(0);
    const eng::ObjectId id = b->gameObject()->Id();
    const double coins = PlayerState::coins.ToDouble();
    const Vec2 from = WindowPointOf(Middle(b));
    const eng::Rect sell = canvas->trash->GetComponent<eng::RectTransform>()->ScreenRect();
    const desk::ViewFit& f = backend->viewFit();
    const Vec2 over{(sell.center().x + static_cast<float>(f.x)) * static_cast<float>(f.windowW) / static_cast<float>(f.drawableW),
                    (sell.center().y + static_cast<float>(f.y)) * static_cast<float>(f.windowH) / static_cast<float>(f.drawableH)};
    Mouse(SDL_MOUSEBUTTONDOWN, from);
    Frames(2);
    for (int i = 1; i <= 10; ++i) {
        Mouse(SDL_MOUSEMOTION, from + (over - from) * (static_cast<float>(i) / 10));
        Frames(1);
    }
    Frames(2);
    EXPECT_TRUE(canvas->IsTrashLit()) << "Sell is not lit with a building over it";
    EXPECT_NE(eng::Engine::Get().scene().FindById(id), nullptr) << "sold before it was let go";
    Mouse(SDL_MOUSEBUTTONUP, over);
    Frames(3);
    EXPECT_FALSE(canvas->IsTrashLit());
    EXPECT_EQ(eng::Engine::Get().scene().FindById(id), nullptr) << "not sold when let go over Sell";
    EXPECT_EQ(grid->OccupiedCount(), 0);
    EXPECT_NEAR(PlayerState::coins.ToDouble() - coins, 100, 1e-6);
    bool shown = false;
    for (eng::GameObject* c : canvas->coinContant->children())
        if (auto* t = c->GetComponentInChildren<eng::Text>(true)) shown = shown || t->text == "+100";
    EXPECT_TRUE(shown) << "no amount rises from the button";
}

// The toast over the merge box's panel: its text is drawn above the panel.
TEST_F(GameDragTest, TheWarningToastIsReadableOverTheMergeBoxPanel) {
    StartGame(0);
    CanvasManager* canvas = canvasManager();
    ASSERT_NE(canvas, nullptr);
    canvas->m_mergeBoxBtn->SetActive(true);  // its view makes the panel when it first shows
    Frames(1);
    eng::GameObject* panel = canvas->gameObject()->FindDeep("m_boxInfo");
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    SessionState::WindowShown(panel);  // as the box's button opens it
    Frames(2);
    auto* toastText = canvas->Warning ? canvas->Warning->FindDeep("m_text") : nullptr;
    ASSERT_NE(toastText, nullptr);
    const eng::Rect r = toastText->GetComponent<eng::RectTransform>()->ScreenRect();
    auto creamPixels = [&](const Picture& p) {
        int n = 0;
        for (float y = r.y + r.height * 0.3f; y < r.yMax() - r.height * 0.3f; y += 1)
            for (float x = r.x; x < r.xMax(); x += 1)
                if (Near(p.At(x, y), eng::Color::Rgb(0xfff4dc), 0.1f)) ++n;
        return n;
    };
    const int before = creamPixels(Shot());
    canvas->ShowWarning("MMMMMMMMMMMMMMMM");
    Frames(2);
    const int after = creamPixels(Shot());
    EXPECT_GT(after, before + 200) << "the toast's text is not drawn over the panel (" << before << " -> " << after << ")";
    SessionState::WindowHidden(panel);
}
}  // namespace
}  // namespace desktest
