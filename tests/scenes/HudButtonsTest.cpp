// Every button of the HUD does something a player can see when pressed through the pointer: it
// opens a window, shows a toast or a result, or buys. The game is built as it runs headless,
// with every HUD button shown, and each button found in the interface is pressed in turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/ServiceBackends.h"
#include "core/PlayerState.h"
#include "engine/Engine.h"
#include "engine/Lookup.h"
#include "engine/ui/Button.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;

/// The shown buttons of the HUD: under the interface's canvas, outside the window layer.
void CollectButtons(eng::GameObject* obj, std::vector<eng::GameObject*>& out) {
    if (!obj->activeInHierarchy() || obj->name() == "PopLayer") return;
    if (obj->GetComponent<eng::Button>()) out.push_back(obj);
    for (eng::GameObject* c : obj->children()) CollectButtons(c, out);
}

/// The names of the window roots shown now.
std::vector<std::string> ShownWindows(const CanvasManager& cm) {
    std::vector<std::string> out;
    for (const auto& f : CanvasManager::WindowFields())
        if (eng::GameObject* w = cm.*f.member; w && w->activeSelf() && std::string(f.name) != "Warning")
            out.push_back(f.name);
    return out;
}

TEST(HudButtons, EveryShownButtonOfTheHudAnswersAPress) {
    const fs::path dir = fs::temp_directory_path() / ("borough-hudbuttons-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    borough::InstallServiceBackends({});
    borough::HostOptions o;
    o.dataDir = dir.string();
    o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
    o.language = "en";
    o.scriptedClock = true;
    {
        borough::GameHost host(o);
        host.Boot();
        host.SetKey("NewPlayer", "1");
        host.SetKey("GetMaxBuildLv", "9");
        host.Stop(true);
        host.Boot();
        for (int i = 0; i < 120; ++i) host.Frame(kFrame);
        ASSERT_EQ(host.engine()->sceneName(), "mainScene");
        CanvasManager* cm = canvasManager();
        ASSERT_NE(cm, nullptr);
        ASSERT_TRUE(ShownWindows(*cm).empty());

        std::vector<eng::GameObject*> buttons;
        CollectButtons(cm->gameObject(), buttons);
        ASSERT_GT(buttons.size(), 20u) << "the HUD was not found";
        std::vector<std::string> paths;
        for (eng::GameObject* b : buttons) paths.push_back(b->parent()->name() + "/" + b->name());
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            const BigValue coins = PlayerState::coins;
            std::string error;
            ASSERT_TRUE(host.Press(path, error)) << error;
            host.Frame(kFrame);
            const std::vector<std::string> shown = ShownWindows(*cm);
            const bool toast = cm->Warning && cm->Warning->activeSelf();
            const bool bought = PlayerState::coins != coins;
            EXPECT_TRUE(!shown.empty() || toast || bought) << "pressing it did nothing to be seen";
            // Back to the bare HUD for the next press.
            for (const std::string& w : shown) ASSERT_TRUE(host.Show(w, false, error)) << error;
            if (cm->Warning) cm->Warning->SetActive(false);
            for (int i = 0; i < 3; ++i) host.Frame(kFrame);
            bool asked = false;
            {
                eng::ProbeLookups mayBeAsked;
                asked = eng::Engine::Get().scene().Find("SystemRatingDialog") != nullptr;
            }
            if (asked) {
                ASSERT_TRUE(host.Press("SystemRatingDialog/SysLater", error)) << error;
                host.Frame(kFrame);
            }
        }
        host.Stop(true);
    }
    Services::SetProvider({});
    fs::remove_all(dir);
}

}  // namespace
