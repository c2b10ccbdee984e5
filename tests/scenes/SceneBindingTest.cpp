// Every name the scenes bind by matches something. Widgets, objects, tags and resources are
// looked up by name at run time, and a typo there only leaves a null behind (and at most a log
// line). Here the game is built as it runs headless, on a first start (the story and the
// guide) and on a return, every window is opened once, two buildings are bought and merged, and
// every lookup that found nothing is listed with the line that asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "app/ServiceBackends.h"
#include "engine/Engine.h"
#include "engine/Lookup.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;

/// Records every miss the lookups report while it is alive, with what the test was doing.
class MissRecorder {
public:
    MissRecorder() {
        eng::SetLookupMissHook([this](const eng::LookupMiss& m) {
            std::string_view file = m.where.file;
            if (file.starts_with(BOROUGH_SOURCE_DIR "/")) file.remove_prefix(sizeof(BOROUGH_SOURCE_DIR));
            std::ostringstream line;
            line << file << ":" << m.where.line << ": '" << m.name << "' in " << m.searched << " ("
                 << phase << ")";
            misses.push_back(line.str());
        });
    }
    ~MissRecorder() { eng::SetLookupMissHook({}); }
    MissRecorder(const MissRecorder&) = delete;
    MissRecorder& operator=(const MissRecorder&) = delete;

    std::string Listing() const {
        std::string out;
        for (const std::string& m : misses) out += "\n  " + m;
        return out;
    }

    std::string phase;
    std::vector<std::string> misses;
};

class SceneBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("borough-binding-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        borough::InstallServiceBackends({});
        borough::HostOptions o;
        o.dataDir = dir_.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.language = "en";
        o.scriptedClock = true;
        host_ = std::make_unique<borough::GameHost>(o);
    }
    void TearDown() override {
        host_.reset();
        Services::SetProvider({});
        fs::remove_all(dir_);
    }
    /// Boots and runs until the launcher has handed over to the main scene and it has settled.
    void StartGame() {
        host_->Boot();
        for (int i = 0; i < 90 && host_->engine()->sceneName() != "mainScene"; ++i) host_->Frame(kFrame);
        ASSERT_EQ(host_->engine()->sceneName(), "mainScene");
        for (int i = 0; i < 60; ++i) host_->Frame(kFrame);
    }

    fs::path dir_;
    std::unique_ptr<borough::GameHost> host_;
};

TEST_F(SceneBindingTest, EveryNameLookedUpInTheScenesAndWindowsBindsToSomething) {
    MissRecorder rec;
    rec.phase = "first start: the launcher, the main scene, the story and the guide";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    host_->SetKey("NewPlayer", "1");  // the next start skips the story and the guide
    host_->Stop(true);

    rec.phase = "a return: the launcher and the main scene";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    auto* cm = canvasManager();
    ASSERT_NE(cm, nullptr);

    for (const auto& w : CanvasManager::WindowFields()) {
        rec.phase = std::string("opening and closing ") + w.name;
        std::string error;
        ASSERT_TRUE(host_->Show(w.name, true, error)) << error;
        for (int i = 0; i < 3; ++i) host_->Frame(kFrame);
        ASSERT_TRUE(host_->Show(w.name, false, error)) << error;
        host_->Frame(kFrame);
        // Closing the reward congratulation asks for a rating: the player answers "later".
        bool asked = false;
        {
            eng::ProbeLookups mayBeClosed;
            asked = eng::Engine::Get().scene().Find("SystemRatingDialog") != nullptr;
        }
        if (asked) {
            EXPECT_TRUE(host_->Press("SystemRatingDialog/SysLater", error)) << error;
            host_->Frame(kFrame);
        }
    }
    // The world's objects come from resources by name: buildings bought, merged and at work.
    rec.phase = "buying two buildings, merging them and letting the town work";
    std::string error;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(host_->Press("showBuild/GetBuildByCoin", error)) << error;
        for (int f = 0; f < 10; ++f) host_->Frame(kFrame);
    }
    EXPECT_TRUE(host_->Drag(0, 1, error)) << error;
    for (int i = 0; i < 300; ++i) host_->Frame(kFrame);
    EXPECT_TRUE(rec.misses.empty()) << rec.misses.size() << " name(s) bound to nothing:" << rec.Listing();
    host_->Stop(true);
}

// The interface controller's named fields are what the scenario driver, the dump and the
// windows reach the HUD through: after the build every one of them holds its object.
TEST_F(SceneBindingTest, EveryNamedFieldOfTheInterfaceIsBound) {
    host_->Boot();
    host_->SetKey("NewPlayer", "1");
    host_->Stop(true);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    auto* cm = canvasManager();
    ASSERT_NE(cm, nullptr);
    auto check = [&](auto fields, const char* table) {
        for (const auto& f : fields) EXPECT_NE(cm->*f.member, nullptr) << table << " field " << f.name << " is unbound";
    };
    check(CanvasManager::TextFields(), "text");
    check(CanvasManager::ImageFields(), "image");
    check(CanvasManager::ButtonFields(), "button");
    check(CanvasManager::MarkerFields(), "marker");
    check(CanvasManager::HolderFields(), "holder");
    check(CanvasManager::WindowFields(), "window");
    host_->Stop(true);
}

// The check itself: a name that is not in the scene is reported with the asking line, a probe
// is not, and nothing is recorded once the hook is gone.
TEST(LookupMissHook, ReportsAMissWithItsLineButNotAProbe) {
    eng::Engine engine;
    eng::GameObject* root = engine.scene().CreateObject("Root");
    engine.scene().CreateObject("Close", root);
    std::vector<eng::LookupMiss> misses;
    eng::SetLookupMissHook([&](const eng::LookupMiss& m) { misses.push_back(m); });
    EXPECT_NE(root->FindDeep("Close"), nullptr);
    EXPECT_NE(engine.scene().Find("Root/Close"), nullptr);
    const int line = __LINE__ + 1;
    EXPECT_EQ(root->FindDeep("Clsoe"), nullptr);
    {
        eng::ProbeLookups probe;
        EXPECT_EQ(engine.scene().FindDeep("NotYetOpen"), nullptr);
    }
    EXPECT_EQ(engine.scene().Find("Root/Panel/Close"), nullptr);
    EXPECT_EQ(engine.scene().FindWithTag("Trash"), nullptr);
    EXPECT_EQ(engine.Instantiate("Prefabs/None"), nullptr);
    eng::SetLookupMissHook({});
    EXPECT_EQ(root->Find("Gone"), nullptr);

    ASSERT_EQ(misses.size(), 4u);
    EXPECT_EQ(misses[0].name, "Clsoe");
    EXPECT_EQ(misses[0].searched, "Root");
    EXPECT_EQ(misses[0].where.line, static_cast<unsigned>(line));
    EXPECT_TRUE(std::string(misses[0].where.file).ends_with("SceneBindingTest.cpp"));
    EXPECT_EQ(misses[1].name, "Root/Panel/Close");
    EXPECT_EQ(misses[2].name, "Trash");
    EXPECT_EQ(misses[3].name, "Prefabs/None");
}

}  // namespace
