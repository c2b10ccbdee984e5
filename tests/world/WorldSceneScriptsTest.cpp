// The balloon's state table and the small scene scripts of the world, on a bare scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "world/AnimatedSprite.h"
#include "world/Balloon.h"
#include "world/DestroyByTime.h"
#include "world/StepTheModule.h"
#include "world/WorldAds.h"
#include "world/zhuan.h"

namespace {

// Runs single world scripts on an engine with an otherwise empty scene, stepped at a fixed 1/30 s,
// and reads their public state afterwards. The balloon depends on two outside values,
// PlayerState::maxBuildLv and whether a video is ready; the fixture answers the second with
// videoReady and undoes both changes, so no test leans on another. Two balloon tests set
// stateTimer past its wait to skip the minute hidden.
constexpr double kFrame = 1.0 / 30;

class WorldScriptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedMaxBuildLv_ = PlayerState::maxBuildLv;
        // The lambda reads videoReady at each call, so a test can switch it in mid-run; it holds
        // this fixture, so TearDown must take it away.
        world_ads::SetReadyOverride([this] { return videoReady; });
    }
    void TearDown() override {
        world_ads::SetReadyOverride(nullptr);
        PlayerState::maxBuildLv = savedMaxBuildLv_;
    }
    void Run(double seconds) {
        // The small margin keeps rounding in t from adding a frame: 3 * kFrame gives 3 steps.
        // Other times round up, so 0.45 s, 13.5 frames, takes 14.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }
    eng::Scene& scene() { return engine.scene(); }

    eng::Engine engine;
    bool videoReady = false;

private:
    int savedMaxBuildLv_ = 1;
};

// [SECTION] Balloon

TEST_F(WorldScriptsTest, BalloonNeverFliesBelowBuildingLevelSix) {
    PlayerState::maxBuildLv = 5;
    videoReady = true;
    auto* b = scene().CreateObject("Balloon")->AddComponent<Balloon>();
    Run(120);
    EXPECT_EQ(b->state, Balloon::Hide);
    EXPECT_FLOAT_EQ(b->stateTimer, Balloon::kStartTimer);  // the timer does not run either
    EXPECT_FALSE(b->IsShown());
}

// One flight, step by step: the action before the step, the time run, what must hold after it.
struct BalloonStep {
    const char* what;
    bool videoReady;
    double seconds;
    Balloon::State state;
    bool shown;
};

TEST_F(WorldScriptsTest, BalloonFollowsItsStateTable) {
    PlayerState::maxBuildLv = 6;
    auto* b = scene().CreateObject("Balloon")->AddComponent<Balloon>();
    // The steps share one balloon, so state and timer carry over. The time run reaches 29 and then
    // 30.5 s, past the 30 left to wait. The flight after the interruption lasts its full
    // kShowTime, which shows that the 10 s flown before are not counted.
    const BalloonStep steps[] = {
        {"the first flight is due 30 s early", false, 29.0, Balloon::Hide, false},
        {"after 60 s hidden it waits for a video", false, 1.5, Balloon::WaitForShow, false},
        {"it keeps waiting while no video is ready", false, 20.0, Balloon::WaitForShow, false},
        {"a ready video starts the flight", true, kFrame, Balloon::Show, true},
        {"it flies while the video stays ready", true, 10.0, Balloon::Show, true},
        {"no video: it disappears at once", false, kFrame, Balloon::WaitForShow, false},
        {"a video again: a new flight", true, kFrame, Balloon::Show, true},
        {"still within its flight", true, Balloon::kShowTime - 0.5, Balloon::Show, true},
        {"after its flight it hides again", true, 0.6, Balloon::Hide, false},
        {"and waits its 60 s", true, 59.0, Balloon::Hide, false},
    };
    for (const BalloonStep& s : steps) {
        videoReady = s.videoReady;
        Run(s.seconds);
        EXPECT_EQ(b->state, s.state) << s.what;
        EXPECT_EQ(b->IsShown(), s.shown) << s.what;
    }
}

TEST_F(WorldScriptsTest, BalloonPicturesAlternateEverySixFramesWhileFlying) {
    PlayerState::maxBuildLv = 6;
    videoReady = true;
    auto* b = scene().CreateObject("Balloon")->AddComponent<Balloon>();
    b->stateTimer = 61;  // due at once
    Run(2 * kFrame);     // Hide -> WaitForShow -> Show
    ASSERT_EQ(b->state, Balloon::Show);
    std::string seen;
    for (int i = 0; i < 24; ++i) {
        engine.Step(kFrame);
        seen += b->plane->activeSelf() ? (b->plane2->activeSelf() ? "?" : "1") : (b->plane2->activeSelf() ? "2" : "-");
    }
    EXPECT_EQ(seen, "111111222222111111222222");
}

TEST_F(WorldScriptsTest, BalloonClickHidesItAndOpensTheRewardPage) {
    PlayerState::maxBuildLv = 6;
    videoReady = true;
    auto* b = scene().CreateObject("Balloon")->AddComponent<Balloon>();
    eng::GameObject* page = scene().CreateObject("CommonAdsWindow");
    page->SetActive(false);
    b->rewardPage = page;
    b->stateTimer = 61;
    Run(3 * kFrame);
    ASSERT_TRUE(b->IsShown());
    b->Click();
    EXPECT_TRUE(page->activeSelf());
    EXPECT_EQ(b->state, Balloon::Hide);
    // From 0, not kStartTimer, so the next flight is a whole wait away.
    EXPECT_FLOAT_EQ(b->stateTimer, 0);
    EXPECT_FALSE(b->IsShown());
}

// [SECTION] Scene scripts

TEST_F(WorldScriptsTest, AnimatedSpriteCarriesTheSurplusTimeAndWraps) {
    auto* obj = scene().CreateObject("Fire");
    auto* image = obj->AddComponent<eng::Image>();
    auto* anim = obj->AddComponent<AnimatedSprite>();
    anim->Sprites = {"a", "b", "c"};
    anim->Renderer = image;
    // Changes fall due at 0.09, 0.18, 0.27 and 0.36 s, which the frames reach at numbers 3, 6, 9
    // and 11 (11/30 = 0.367).
    anim->FrameInterval = 0.09f;
    std::string seen;
    for (int i = 0; i < 12; ++i) {
        engine.Step(kFrame);
        seen += image->sprite;
    }
    // 1/30 s frames against 0.09 s pictures: the surplus of each change carries over, so the
    // fourth change comes after two frames instead of three; after the last picture the first.
    EXPECT_EQ(seen, "aabbbcccaabb");
}

TEST_F(WorldScriptsTest, DestroyByTimeRemovesItsObjectAfterItsTime) {
    auto* obj = scene().CreateObject("Coin");
    obj->AddComponent<DestroyByTime>()->m_destroyTime = 0.5f;
    const eng::ObjectId id = obj->Id();
    Run(0.45);
    EXPECT_NE(scene().FindById(id), nullptr);
    // The first run stopped after 14 frames, at 0.467 s; three more reach 0.567 s, past the 0.5.
    Run(0.1);
    EXPECT_EQ(scene().FindById(id), nullptr);
}

TEST_F(WorldScriptsTest, ZhuanTurnsEightDegreesBackEachFrame) {
    auto* obj = scene().CreateObject("Fan");
    obj->AddComponent<zhuan>();
    Run(5 * kFrame);
    // Five turns of -8 make -40; the angle is left below zero, not wrapped to 320.
    EXPECT_FLOAT_EQ(obj->transform.localEulerAngles.z, -40);
}

TEST(StepTheModule, NumberAfterTheFirstThreeCharacters) {
    // Road7x leaves d7x, which does not begin with a digit, and Ro is too short to leave anything;
    // both give 0, as does a bare Mod.
    const std::pair<const char*, int> cases[] = {{"Mod1", 1}, {"Mod12", 12}, {"Road7x", 0}, {"Ro", 0}, {"Mod", 0}};
    for (const auto& [name, n] : cases) EXPECT_EQ(StepTheModule::NumberInName(name), n) << name;
}

TEST_F(WorldScriptsTest, StepTheModulePlacesItsObjectByTheNumberInItsName) {
    auto* obj = scene().CreateObject("Mod5");
    obj->transform.localPosition = {9, 2, 3};
    obj->transform.localScale = {4, 4, 4};
    // Name, position and scale are set before the component is added, as it places the object
    // then, with no step run. Mod5 goes to x 4, while y and z stay and the scale returns to one.
    obj->AddComponent<StepTheModule>();
    EXPECT_EQ(obj->transform.localPosition, (eng::Vec3{4, 2, 3}));
    EXPECT_EQ(obj->transform.localScale, eng::Vec3::One());
}

}  // namespace
