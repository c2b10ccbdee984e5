// The board on every grid size, in the real game: the camera frames the whole grid inside the
// part of the screen the interface leaves free, no plot lies under an interface element, and
// every plot's building can be tapped and dragged with the pointer; a warning toast covers no
// plot or side button.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "core/BlockSaveFile.h"
#include "core/OrvaneHelper.h"
#include "core/SaveStore.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "scenes/HudLayout.h"
#include "ui/CanvasManager.h"
#include "ui/CoinPopups.h"
#include "world/Block.h"
#include "world/BlocksManager.h"
#include "world/Build.h"
#include "world/CameraFraming.h"
#include "TownFixture.h"

namespace {

namespace fs = std::filesystem;
using borough::GameHost;

class Board : public TownFixture {
protected:
    /// A returning player whose plot file holds `plots` plots (see TownFixture).
    void StartWithPlots(int plots) { StartTown(plots); }

    /// Every element of the heads-up display that must keep off the plots, with its rectangle.
    std::vector<std::pair<std::string, eng::Rect>> HudRects() {
        std::vector<std::pair<std::string, eng::Rect>> out;
        auto* cm = canvasManager();
        if (!cm) return out;
        for (const borough::WidgetDecl& d : borough::HudLayout()) {
            if (borough::FloatsOverBoard(d)) continue;
            eng::GameObject* obj = cm->gameObject()->FindDeep(d.name);
            if (!obj) continue;
            const eng::Rect r = borough::SubtreeScreenRect(obj);
            if (r.width > 0 && r.height > 0) out.push_back({d.name, r});
        }
        return out;
    }
};

struct ScreenShape {
    const char* name;
    int w, h;
    friend void PrintTo(const ScreenShape& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }
};

class BoardOnScreen : public Board, public ::testing::WithParamInterface<ScreenShape> {
protected:
    void SetUp() override {
        Board::SetUp();
        screenW = GetParam().w;
        screenH = GetParam().h;
    }
};

// One boot per grid size, on the desktop's 9:16 and on taller phone screens: the rectangle
// every plot shows on screen (its tile and the tallest building it can carry) meets no
// element of the interface, shown or not yet shown, and a tap and a drag on each plot reach
// its building.
TEST_P(BoardOnScreen, EveryGridSizeFitsTheFreeAreaAndEveryPlotAnswersThePointer) {
    for (int n = 1; n <= BlocksManager::kMaxBlocks; ++n) {
        SCOPED_TRACE("grid of " + std::to_string(n) + " plots");
        if (host) host->Stop(true);
        fs::remove_all(dir);
        StartWithPlots(n);
        if (HasFatalFailure()) return;
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        const std::vector<std::pair<std::string, eng::Rect>> hud = HudRects();
        ASSERT_GT(hud.size(), 30u);
        const eng::Vec2 screen = eng::UiSystem::ScreenSize();
        for (int i = 0; i < n; ++i) {
            const eng::Rect plot = CameraFraming::PlotScreenRect(*cam, grid->BlockAt(i)->gameObject()->WorldPosition());
            EXPECT_GE(plot.x, 0) << "plot " << i << " runs off the left edge";
            EXPECT_LE(plot.xMax(), screen.x) << "plot " << i << " runs off the right edge";
            // A few pixels of lawn between a plot (its paved lot included) and any button.
            const float gap = 4;
            for (const auto& [name, r] : hud)
                EXPECT_FALSE(plot.Overlaps({r.x - gap, r.y - gap, r.width + 2 * gap, r.height + 2 * gap}))
                    << "plot " << i << " (" << plot.x << "," << plot.y << " " << plot.width << "x" << plot.height
                    << ") lies under or touches " << name << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height
                    << ")";
        }
        // A warning toast (a refusal, a full vault) keeps off every plot.
        canvasManager()->ShowWarning("A refusal");
        Frames(1);
        eng::GameObject* toast = canvasManager()->Warning ? canvasManager()->Warning->FindDeep("WarningPanel") : nullptr;
        ASSERT_NE(toast, nullptr);
        const eng::Rect t = toast->GetComponent<eng::RectTransform>()->ScreenRect();
        EXPECT_GE(t.y, 0) << "the toast runs off the top";
        EXPECT_LE(t.yMax(), screen.y) << "the toast runs off the bottom";
        for (int i = 0; i < n; ++i)
            EXPECT_FALSE(CameraFraming::PlotScreenRect(*cam, grid->BlockAt(i)->gameObject()->WorldPosition()).Overlaps(t))
                << "the warning toast (" << t.x << "," << t.y << " " << t.width << "x" << t.height << ") covers plot " << i;
        // Nor a side button: it fits between the two columns.
        for (const char* side : {"speedBtn", "m_skillUpBtn", "ExchangeBtn", "m_mergeBoxBtn", "spin", "dailyBtn",
                                 "m_taskBtn", "PlayerBtn", "MoreBtn"}) {
            eng::GameObject* b = canvasManager()->gameObject()->FindDeep(side);
            ASSERT_NE(b, nullptr) << side;
            const eng::Rect r = borough::SubtreeScreenRect(b);
            EXPECT_FALSE(r.width > 0 && t.Overlaps(r)) << "the warning toast (" << t.x << "," << t.y << " " << t.width
                                                       << "x" << t.height << ") covers " << side;
        }
        for (int i = 0; i < n; ++i) {
            std::string error;
            EXPECT_TRUE(host->Tap(i, error)) << error;
            Frames(3);  // past the payout's own frame
            EXPECT_TRUE(host->Drag(i, i, error)) << error;
            Build* b = grid->BlockAt(i)->Occupant() ? grid->BlockAt(i)->Occupant()->GetComponent<Build>() : nullptr;
            ASSERT_NE(b, nullptr) << "plot " << i << " lost its building";
            EXPECT_EQ(b->level, 1 + i % 2);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardOnScreen,
                         ::testing::Values(ScreenShape{"nine_by_sixteen", 540, 960}, ScreenShape{"phone_in_a_browser", 390, 844},
                                           ScreenShape{"tall_phone", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

// The planner's bubbles, on a newcomer's board of six plots, leave the top row clear (the first
// two huts land there and are merged while the bubbles talk about them), keep off the build
// button they point at, and stay on the screen.
TEST_P(BoardOnScreen, GuideBubblesLeaveTheFirstHutsAndTheBuildButtonInView) {
    StartWithPlots(6);
    if (HasFatalFailure()) return;
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    eng::GameObject* root = canvasManager()->gameObject();
    eng::GameObject* build = root->FindDeep("showBuild");
    ASSERT_NE(build, nullptr);
    const eng::Rect buildRect = borough::SubtreeScreenRect(build);
    const eng::Vec2 screen = eng::UiSystem::ScreenSize();
    for (int b = 0; b < 6; ++b) {
        eng::GameObject* bubble = root->FindDeep("GuideNpc" + std::to_string(b));
        ASSERT_NE(bubble, nullptr) << "bubble " << b;
        const eng::Rect r = borough::SubtreeScreenRect(bubble);
        ASSERT_GT(r.width, 0);
        EXPECT_GE(r.y, 0) << "bubble " << b << " runs off the top";
        EXPECT_LE(r.yMax(), screen.y) << "bubble " << b << " runs off the bottom";
        EXPECT_FALSE(r.Overlaps(buildRect)) << "bubble " << b << " covers the build button";
        for (int i = 0; i < 2; ++i) {
            const eng::Rect plot = CameraFraming::PlotScreenRect(*cam, grid->BlockAt(i)->gameObject()->WorldPosition());
            EXPECT_FALSE(r.Overlaps(plot)) << "bubble " << b << " (" << r.x << "," << r.y << " " << r.width << "x"
                                           << r.height << ") covers plot " << i << " (" << plot.x << "," << plot.y
                                           << " " << plot.width << "x" << plot.height << ")";
        }
    }
}

// A plot added while playing: the camera does not jump, it eases out to the new framing.
TEST_F(Board, TheCameraEasesOutWhenAPlotIsAdded) {
    StartWithPlots(10);
    if (HasFatalFailure()) return;
    eng::Camera* cam = eng::Camera::main();
    auto* framing = cam->gameObject()->GetComponent<CameraFraming>();
    ASSERT_NE(framing, nullptr);
    const float before = cam->orthographicSize;
    grid->CreateBlock();  // the eleventh plot opens a third column: the grid gets wider
    const float target = framing->Target().orthographicSize;
    ASSERT_GT(target, before + 1.0f);
    Frames(1);
    EXPECT_GT(cam->orthographicSize, before);
    EXPECT_LT(cam->orthographicSize, target - 0.5f) << "jumped to the new framing in one frame";
    EXPECT_TRUE(framing->IsEasing());
    Frames(60);
    EXPECT_FALSE(framing->IsEasing());
    EXPECT_NEAR(cam->orthographicSize, target, 0.02f);
}

// A plot added while a building is held (bought by a timer, a quest, a gift): the camera
// stays where it is, so the held building stays under the pointer; the new framing comes
// once the building is let go.
TEST_F(Board, TheCameraWaitsForTheDropWhileABuildingIsHeld) {
    StartWithPlots(10);
    if (HasFatalFailure()) return;
    eng::Camera* cam = eng::Camera::main();
    auto* framing = cam->gameObject()->GetComponent<CameraFraming>();
    ASSERT_NE(framing, nullptr);
    Build* held = grid->BlockAt(4)->Occupant()->GetComponent<Build>();
    auto* box = held->gameObject()->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const auto bounds = box->WorldBounds();
    const eng::Vec3 at = cam->WorldToScreenPoint((bounds.first + bounds.second) * 0.5f);
    auto& input = host->engine()->input();
    input.Push(eng::PointerPhase::Down, {at.x, at.y});
    Frames(2);
    ASSERT_TRUE(held->IsOnMove()) << "the press did not reach the building";
    const float size = cam->orthographicSize;
    const eng::Vec3 place = cam->gameObject()->WorldPosition();
    const eng::Vec3 heldAt = held->gameObject()->WorldPosition();
    grid->CreateBlock();  // the eleventh plot opens a third column
    Frames(30);
    EXPECT_EQ(cam->orthographicSize, size) << "the view zoomed out under the held building";
    EXPECT_NEAR((cam->gameObject()->WorldPosition() - place).Length(), 0.0f, 1e-4f);
    EXPECT_NEAR((held->gameObject()->WorldPosition() - heldAt).Length(), 0.0f, 0.05f) << "the held building moved";
    input.Push(eng::PointerPhase::Up, {at.x, at.y});
    Frames(60);
    EXPECT_FALSE(framing->IsEasing());
    EXPECT_NEAR(cam->orthographicSize, framing->Target().orthographicSize, 0.02f);
    EXPECT_GT(cam->orthographicSize, size + 1.0f) << "framed for the eleventh plot after the drop";
}

// A full board pays several times a second: only a few small payout texts show at once, each
// starting above the building that paid (over the back of its plot, clear of the level badge
// at the front) and near it across.
TEST_F(Board, AFullBoardShowsFewPayoutTextsEachAboveItsBuilding) {
    screenW = 390;
    screenH = 844;
    StartWithPlots(BlocksManager::kMaxBlocks);
    if (HasFatalFailure()) return;
    CanvasManager* cm = canvasManager();
    ASSERT_TRUE(cm && cm->coinContant);
    eng::Camera* cam = eng::Camera::main();
    int payouts = 0, shown = 0;
    size_t most = 0;
    long shownSoFar = cm->PayoutTextsShown();
    grid->paid.AddListener([&](const BigValue&, eng::Vec3 where) {
        ++payouts;
        const std::vector<uint32_t>& texts = cm->PayoutTexts();
        most = std::max(most, texts.size());
        eng::GameObject* text = texts.empty() ? nullptr : eng::Engine::Get().scene().FindById(texts.back());
        const bool showedOne = cm->PayoutTextsShown() != shownSoFar;
        shownSoFar = cm->PayoutTextsShown();
        if (text && showedOne) {  // this payout showed a text (a pooled one, reused)
            ++shown;
            eng::Text* t = text->GetComponentInChildren<eng::Text>(true);
            ASSERT_NE(t, nullptr);
            const eng::Rect r = t->gameObject()->GetComponent<eng::RectTransform>()->ScreenRect();
            const eng::Vec3 base = cam->WorldToScreenPoint(where);
            const float plotPx = CameraFraming::PlotScreenRect(*cam, where).width;
            EXPECT_LE(r.yMax(), base.y) << "a payout text starts below its building's foot";
            EXPECT_LE(r.height, 24.0f) << "a payout text is not small";
            EXPECT_LT(std::fabs(r.center().x - base.x), plotPx) << "a payout text far from its building";
        }
    });
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        int alive = 0;
        for (eng::GameObject* c : cm->coinContant->children())
            if (!c->IsDestroyed() && c->activeSelf() && c->name().rfind("NewCoin", 0) == 0) ++alive;
        ASSERT_LE(alive, HudPanel::kMaxPayoutTexts) << "frame " << i;
    }
    EXPECT_GT(payouts, 3 * HudPanel::kMaxPayoutTexts) << "the board did not pay";
    EXPECT_GT(shown, 0) << "no payout text shown";
    EXPECT_LE(most, static_cast<size_t>(HudPanel::kMaxPayoutTexts));
}

// The payout texts are a pool made once: a payout shows a hidden one (no new object, no change
// of the scene's lists), and each is hidden again after its time, when it draws nothing. Over
// many payouts the holder keeps exactly the pool's pop-ups.
TEST_F(Board, PayoutTextsArePooledShownWithoutNewObjectsAndHiddenAfterTheirTime) {
    StartWithPlots(BlocksManager::kMaxBlocks);
    if (HasFatalFailure()) return;
    CanvasManager* cm = canvasManager();
    ASSERT_TRUE(cm && cm->coinContant);
    eng::Scene& scene = eng::Engine::Get().scene();
    auto popups = [&] {
        std::set<uint32_t> ids;
        for (eng::GameObject* c : cm->coinContant->children())
            if (!c->IsDestroyed() && c->name().rfind("NewCoin", 0) == 0) ids.insert(c->Id());
        return ids;
    };
    // The first payout text makes the pool.
    for (int i = 0; i < 300 && cm->PayoutTextsShown() == 0; ++i) Frames(1);
    ASSERT_GT(cm->PayoutTextsShown(), 0) << "the board did not show a payout text";
    const std::set<uint32_t> pool = popups();
    ASSERT_EQ(pool.size(), static_cast<size_t>(HudPanel::kMaxPayoutTexts));

    // When a payout shows one, it is from the pool, and shown and hidden changes no list.
    std::map<uint32_t, int> shownAt;  // pop-up -> frame it was last shown
    for (uint32_t id : pool)  // the one just shown
        if (scene.FindById(id)->activeSelf()) shownAt[id] = 0;
    int frame = 0, checkedShows = 0;
    long shownSoFar = cm->PayoutTextsShown();
    grid->paid.AddListener([&](const BigValue&, eng::Vec3) {
        if (cm->PayoutTextsShown() == shownSoFar) return;
        shownSoFar = cm->PayoutTextsShown();
        const uint32_t id = cm->PayoutTexts().back();
        EXPECT_TRUE(pool.count(id)) << "a payout text that is not one of the pool's";
        shownAt[id] = frame;
    });
    const int lifeFrames = static_cast<int>(std::ceil(CoinRise::kSeconds * 30)) + 1;
    std::vector<eng::UiDrawItem> drawn;
    for (frame = 1; frame <= 240; ++frame) {
        Frames(1);
        ASSERT_EQ(popups(), pool) << "frame " << frame << ": the holder's pop-ups changed";
        eng::UiSystem::CollectDrawList(scene, drawn);
        for (uint32_t id : pool) {
            eng::GameObject* p = scene.FindById(id);
            ASSERT_NE(p, nullptr);
            if (p->activeSelf()) {
                ASSERT_TRUE(shownAt.count(id)) << "a pop-up on screen that no payout showed";
                EXPECT_LE(frame - shownAt[id], lifeFrames) << "a pop-up outlived its time";
                ++checkedShows;
                continue;
            }
            for (const eng::UiDrawItem& d : drawn)
                for (eng::GameObject* o = d.object; o; o = o->parent())
                    ASSERT_NE(o, p) << "frame " << frame << ": a hidden pop-up is drawn";
        }
    }
    EXPECT_GT(shownAt.size(), 1u) << "the pool was not reused";
    EXPECT_GT(checkedShows, 0);

    // A payout between frames: one more pop-up shown, with its amount, and the lists untouched.
    for (int i = 0; i < lifeFrames + 1; ++i) host->Frame(1.0 / 30);  // the board may pay meanwhile
    const uint64_t tree = scene.StructureVersion();
    const long before = cm->PayoutTextsShown();
    cm->ShowEarnedCoins(BigValue(1234), grid->BlockAt(0)->gameObject()->WorldPosition());
    if (cm->PayoutTextsShown() != before) {  // not when every pop-up is on screen or one is near
        eng::GameObject* p = scene.FindById(cm->PayoutTexts().back());
        ASSERT_TRUE(p && p->activeSelf() && pool.count(p->Id()));
        eng::Text* t = p->GetComponentInChildren<eng::Text>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text.substr(0, 1), "+");
    }
    EXPECT_EQ(scene.StructureVersion(), tree) << "showing a pooled payout text changed the scene's lists";
}

// A toast shown over a window (the offline window's "vault full") moves off the plots as soon
// as the window closes and uncovers the board.
TEST_F(Board, AToastShownOverAWindowMovesOffThePlotsWhenTheWindowCloses) {
    screenW = 390;
    screenH = 844;
    StartWithPlots(BlocksManager::kMaxBlocks);
    if (HasFatalFailure()) return;
    CanvasManager* cm = canvasManager();
    eng::Camera* cam = eng::Camera::main();
    ASSERT_TRUE(cm && cm->OfflineWindow && cam);
    cm->OfflineWindow->SetActive(true);
    Frames(1);
    ASSERT_TRUE(cm->isUILayer);
    cm->ShowWarning("Your vault is full");
    Frames(1);
    cm->OfflineWindow->SetActive(false);
    Frames(1);
    ASSERT_FALSE(cm->isUILayer);
    const eng::Rect t = cm->Warning->FindDeep("WarningPanel")->GetComponent<eng::RectTransform>()->ScreenRect();
    for (int i = 0; i < BlocksManager::kMaxBlocks; ++i)
        EXPECT_FALSE(CameraFraming::PlotScreenRect(*cam, grid->BlockAt(i)->gameObject()->WorldPosition()).Overlaps(t))
            << "the toast covers plot " << i << " after the window closed";
}

}  // namespace
