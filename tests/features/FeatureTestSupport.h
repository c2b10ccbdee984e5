/*
 * Gives feature tests a private world and puts the shared one back afterwards. Paths, tables,
 * texts, services, the save store and the player's values are process-wide, so SetUp saves or
 * resets them and points them at a temporary folder and the fixture's own engine, and TearDown
 * undoes this before that engine is destroyed. Tests choose their tables with UseAssets or
 * OwnAssets, ask Canvas for the HUD when they need it, and move time forward with Run. Analytics
 * events and log lines are recorded in plain lists to be checked.
 */
#pragma once
// A bare main-scene stand-in for the engagement features: an engine, a settings store, a
// profile folder, the shipped tables and texts (or a folder of the test's own), and a canvas
// with the HUD objects the features touch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/ConfigTables.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/TaskSaveFile.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/SingletonRegistry.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace featuretest {

// One frame at 30 frames per second.
constexpr double kFrame = 1.0 / 30;

/// Records every log line while it lives.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the capture must stay where it is until its
        // destructor removes the sink. Each message is copied into a string, since a view may not
        // outlive the call.
        eng::Log::SetSink([this](eng::LogLevel, std::string_view msg) { lines.emplace_back(msg); });
    }
    ~LogCapture() { eng::Log::SetSink(nullptr); }
    bool Has(const std::string& piece) const {
        for (const auto& l : lines)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

/// Records the analytics events.
class RecordingAnalytics : public AnalyticsService {
public:
    void Init() override {}
    // Keeps the name and drops the value.
    void LogEvent(const std::string& name, const std::string& = "1") override { events.push_back(name); }
    std::vector<std::string> events;
};

class FeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random numbers in the name keep test processes running at the same time out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("borough-features-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_ / "profile");
        // Both paths are read before the lines below replace them; TearDown needs the earlier
        // values.
        savedProfile_ = eng::Application::PersistentDataPath();
        savedAssets_ = eng::Application::AssetsPath();
        eng::Application::SetPersistentDataPath((dir_ / "profile").string());
        UseAssets(BOROUGH_SOURCE_DIR "/assets");
        SaveStore::Bind(&engine.settings());
        // Open task files and registered singletons would otherwise carry over from an earlier
        // test in the same process.
        TaskSaveFile::Close();
        SingletonRegistry::ClearForTests();
        analytics = std::make_shared<RecordingAnalytics>();
        Services::Install({.analytics = analytics});
        savedIncome_ = PlayerState::incomeSecond;
        savedMaxBuildLv_ = PlayerState::maxBuildLv;
        savedDiamonds_ = PlayerState::diamonds;
        savedCoins_ = PlayerState::coins;
    }
    void TearDown() override {
        PlayerState::incomeSecond = savedIncome_;
        PlayerState::maxBuildLv = savedMaxBuildLv_;
        PlayerState::diamonds = savedDiamonds_;
        PlayerState::coins = savedCoins_;
        Services::Install({});
        SingletonRegistry::ClearForTests();
        TaskSaveFile::Close();
        // The store was bound to settings inside this fixture's engine, so it is unbound before
        // the engine goes away.
        SaveStore::Bind(nullptr);
        ConfigTables::ClearCache();
        Localization::Reset();
        eng::Application::SetAssetsPath(savedAssets_);
        eng::Application::SetPersistentDataPath(savedProfile_);
        // With an error code a folder that cannot be deleted does not throw and fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    /// Tables and texts from `path` (config/ and language/), English.
    void UseAssets(const std::string& path) {
        // Tables and texts are cached, so both caches are dropped after the path changes. The
        // language is set last because Reset would undo it.
        eng::Application::SetAssetsPath(path);
        ConfigTables::ClearCache();
        Localization::Reset();
        Localization::SetLanguage("en");
    }
    /// A folder of the test's own for tables and texts: `files` maps relative paths to content;
    /// the shipped language files come along unless replaced.
    void OwnAssets(const std::vector<std::pair<std::string, std::string>>& files) {
        const auto root = dir_ / "assets";
        std::filesystem::create_directories(root / "config");
        std::filesystem::create_directories(root / "language");
        for (const char* lang : {"en.xml", "zh.xml"})
            std::filesystem::copy_file(std::filesystem::path(BOROUGH_SOURCE_DIR "/assets/language") / lang,
                                       root / "language" / lang, std::filesystem::copy_options::overwrite_existing);
        // Written after the copies, so a test's own language file replaces the shipped one. The
        // stream creates no folders: paths have to start with config/ or language/.
        for (const auto& [rel, text] : files) std::ofstream(root / rel, std::ios::binary) << text;
        UseAssets(root.string());
    }

    /// A canvas with a CanvasManager and the HUD objects the features use.
    CanvasManager& Canvas() {
        // Built on the first call and shared by later ones, so a test and its helpers see the same
        // objects.
        if (cm_) return *cm_;
        eng::Canvas* canvas = eng::Canvas::Create(engine.scene(), "Canvas", 0);
        root_ = canvas->gameObject();
        cm_ = root_->AddComponent<CanvasManager>();
        HandInCanvasManager(cm_);
        auto object = [&](const char* name, bool shown) {
            eng::GameObject* o = eng::RectTransform::Create(root_, name)->gameObject();
            o->SetActive(shown);
            return o;
        };
        cm_->questsNewObj = object("questsNewObj", false);
        cm_->newTipObj = object("newTipObj", false);
        cm_->shandong = object("shandong", false);
        cm_->Loading = object("Loading", false);
        cm_->store = object("store", false);
        cm_->rankingText = object("rankingText", true)->AddComponent<eng::Text>();
        cm_->diamondText = object("diamondText", true)->AddComponent<eng::Text>();
        cm_->coinText = object("coinText", true)->AddComponent<eng::Text>();
        return *cm_;
    }
    eng::GameObject* canvasRoot() {
        // Called for its side effect: root_ is null until the canvas has been built.
        Canvas();
        return root_;
    }

    void Run(double seconds) {
        // Rounds up to whole frames: Run(0.05) takes two, about 0.067 s. The small tolerance stops
        // rounding errors in t from adding a frame when the time is an exact number of them.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) engine.Step(kFrame);
    }

    eng::Engine engine;
    std::shared_ptr<RecordingAnalytics> analytics;

private:
    std::filesystem::path dir_;
    std::string savedProfile_, savedAssets_;
    CanvasManager* cm_ = nullptr;
    eng::GameObject* root_ = nullptr;
    BigValue savedIncome_, savedDiamonds_, savedCoins_;
    int savedMaxBuildLv_ = 1;
};

}  // namespace featuretest
