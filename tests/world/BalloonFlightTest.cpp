// The balloon's flight as a player sees it in the town: how long it stays on screen and how
// big a target it is, on a desktop window and on a tall phone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameHost.h"
#include "app/ServiceBackends.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/ui/UiSystem.h"
#include "services/Services.h"
#include "world/Balloon.h"
#include "world/BlocksManager.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole game at a given window size, steps it frame by frame until the balloon flies,
// then either measures the flight on screen or taps the balloon through the pointer input. The
// fixture boots a fresh town for each test and leaves the host in the main scene. Both tests turn
// world positions into pixels with the main camera, so their limits hold for the screen shape
// under test.
struct Screen {
    const char* name;
    int w, h;
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.name << " " << s.w << "x" << s.h; }
};

class BalloonFlight : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        // The process id and screen name keep runs side by side out of each other's saves. Two
        // tests on the same screen in one process still get the same path, hence the removal
        // before use.
        dir = fs::temp_directory_path() / ("borough-balloon-" + std::to_string(::getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        borough::InstallServiceBackends({});
        borough::HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        o.seeded = true;
        o.seed = 5;
        host = std::make_unique<borough::GameHost>(o);
        const Screen s = GetParam();
        // The host keeps this callback after SetUp returns, so the size is captured by copy.
        host->onBoot = [s](eng::Engine& e) { e.SetScreenSize(s.w, s.h); };
        // A returning player whose best building flies the balloon.
        host->Boot();
        ToTheTown();
        // The keys need a booted host to be set on and count from the next boot, so the game is
        // stopped and booted again on the same data directory.
        host->SetKey("NewPlayer", "1");
        host->SetKey("GetMaxBuildLv", std::to_string(Balloon::kMinBuildLevel));
        host->Stop(true);
        host->Boot();
        std::string error;
        ASSERT_TRUE(host->Ads("ready", error)) << error;
        ToTheTown();
    }
    void ToTheTown() {
        for (int i = 0; i < 90 && host->engine()->sceneName() != "mainScene"; ++i) host->Frame(kFrame);
        ASSERT_EQ(host->engine()->sceneName(), "mainScene");
        for (int i = 0; i < 5; ++i) host->Frame(kFrame);
    }
    void TearDown() override {
        // The host goes first, while the services and the directory it was given are still there.
        host.reset();
        Services::SetProvider({});
        fs::remove_all(dir);
    }
    static constexpr double kFrame = 1.0 / 30;
    fs::path dir;
    std::unique_ptr<borough::GameHost> host;
};

TEST_P(BalloonFlight, StaysOnScreenLongEnoughToTapAndIsAFairTarget) {
    Balloon* balloon = blocksManager() ? blocksManager()->balloon : nullptr;
    ASSERT_NE(balloon, nullptr);
    ASSERT_EQ(PlayerState::maxBuildLv, Balloon::kMinBuildLevel);
    const Screen s = GetParam();
    // Wait for the flight (the first one is due 30 s after start).
    double waited = 0;
    // The wait is counted in simulated time: 30 s is about 900 frames, and the limit of 120 s
    // about 3600.
    while (!balloon->IsShown() && waited < 120) {
        host->Frame(kFrame);
        waited += kFrame;
    }
    ASSERT_TRUE(balloon->IsShown()) << "no flight within two minutes: state " << Balloon::StateName(balloon->state)
                                    << ", a window open " << SessionState::isUILayer << ", video ready "
                                    << Services::ads().IsRewardedReady();
    // A balloon that is never inside the screen leaves firstSeen at -1 and smallest at 1e9, which
    // both pass their checks below; the check on onScreen catches that case.
    double onScreen = 0, firstSeen = -1, t = 0;
    float smallest = 1e9f, fastest = 0;
    eng::Vec3 last{};
    bool lastInside = false;
    while (balloon->IsShown() && t < 120) {
        eng::Camera* cam = eng::Camera::main();
        ASSERT_NE(cam, nullptr);
        auto* box = balloon->m_show->GetComponent<eng::BoxCollider>();
        ASSERT_NE(box, nullptr) << "the balloon has no tap area";
        const eng::Vec3 c = balloon->m_show->WorldPosition();
        const eng::Vec3 p = cam->WorldToScreenPoint(c);
        // On screen and not under the HUD (top bar, side buttons): a press on its middle reaches it.
        const bool inside = p.z > 0 && p.x > 0 && p.x < static_cast<float>(s.w) && p.y > 0 &&
                            p.y < static_cast<float>(s.h) &&
                            !eng::UiSystem::Raycast(host->engine()->scene(), {p.x, p.y});
        if (inside) {
            onScreen += kFrame;
            if (firstSeen < 0) firstSeen = t;
            // The tap area's height on screen: the collider's top and bottom projected.
            const eng::Vec3 scale = balloon->m_show->transform.localScale;
            // The offsets are in world units, so the collider's local numbers are scaled first.
            // With center.y 0.5, size.y 2 and scale 1.5, the top is at +2.25 and the bottom at
            // -0.75.
            const eng::Vec3 top =
                cam->WorldToScreenPoint(c + eng::Vec3{0, (box->center.y + box->size.y / 2) * scale.y, 0});
            const eng::Vec3 bottom =
                cam->WorldToScreenPoint(c + eng::Vec3{0, (box->center.y - box->size.y / 2) * scale.y, 0});
            smallest = std::min(smallest, std::fabs(top.y - bottom.y));
            // Speed is taken only between two frames in a row that were both inside: 30 px in one
            // frame is 900 px/s. It is printed, not checked.
            if (lastInside) fastest = std::max(fastest, static_cast<float>((p - last).Length() / kFrame));
        }
        last = p;
        lastInside = inside;
        host->Frame(kFrame);
        t += kFrame;
    }
    std::printf("%s: on screen %.1f s of %.1f s (first seen at %.1f s), tap area >= %.0f px tall, fastest %.0f px/s\n",
                s.name, onScreen, t, firstSeen, smallest, fastest);
    EXPECT_GE(onScreen, 0.8 * Balloon::kShowTime) << "the balloon is within reach of a tap too briefly";
    EXPECT_LE(firstSeen, 4.0) << "the flight starts far off screen";
    // The limit follows the window's height: about 77 px at 960 and 68 px at 844.
    EXPECT_GE(smallest, 0.08f * static_cast<float>(s.h)) << "the tap area is too small";
}

TEST_P(BalloonFlight, ATapJustAboveThePictureStillCatchesIt) {
    Balloon* balloon = blocksManager() ? blocksManager()->balloon : nullptr;
    ASSERT_NE(balloon, nullptr);
    for (double waited = 0; !(balloon->IsShown() && balloon->stateTimer > Balloon::kShowTime / 2) && waited < 150;
         waited += kFrame)
        host->Frame(kFrame);
    ASSERT_TRUE(balloon->IsShown()) << "no flight";
    eng::Camera* cam = eng::Camera::main();
    auto* box = balloon->m_show->GetComponent<eng::BoxCollider>();
    ASSERT_TRUE(cam && box);
    const float scale = balloon->m_show->transform.localScale.y;
    const eng::Vec3 middle = balloon->m_show->WorldPosition() + eng::Vec3{0, box->center.y * scale, 0};
    // The picture's top edge and a little beyond it: still inside the tap area.
    const float pictureHalf = 0.5f * box->size.y / Balloon::kTapMargin * scale;
    const eng::Vec3 p = cam->WorldToScreenPoint(middle + eng::Vec3{0, pictureHalf * 1.15f, 0});
    auto& input = host->engine()->input();
    // Press and release each get their own frame, at one point worked out before either.
    input.Push(eng::PointerPhase::Down, {p.x, p.y});
    host->Frame(kFrame);
    input.Push(eng::PointerPhase::Up, {p.x, p.y});
    host->Frame(kFrame);
    EXPECT_FALSE(balloon->IsShown());
    ASSERT_NE(balloon->rewardPage, nullptr);
    // A hidden balloon alone could mean the flight had ended; the open reward page shows that the
    // tap counted.
    EXPECT_TRUE(balloon->rewardPage->activeSelf()) << "the tap at " << p.x << "," << p.y << " missed the balloon";
}

// Two tests on two screens make four runs. The screen's name becomes part of the test's name,
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BalloonFlight,
                         ::testing::Values(Screen{"desktop", 540, 960}, Screen{"phone", 390, 844}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
