// The save-transfer port over the host: a copy puts the save's text on the clipboard and keeps it
// as a file; a paste of something else is refused with the player's reason and the game plays on;
// a paste of a save restarts the game on it. Both wait for the end of the frame that asked.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/GameHost.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveArchive.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "services/Services.h"

using namespace borough;

namespace {

namespace fs = std::filesystem;

struct Profile {
    fs::path dir = fs::temp_directory_path() / ("borough-transfer-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(++count));
    Profile() { fs::remove_all(dir); }
    ~Profile() { fs::remove_all(dir); }
    HostOptions Options() const {
        HostOptions o;
        o.dataDir = dir.string();
        o.assetsDir = BOROUGH_SOURCE_DIR "/assets";
        o.scriptedClock = true;
        return o;
    }
    static inline int count = 0;
};

// Runs `fn` once in the next frame's update, as a button's handler runs.
class RunInFrame : public eng::Component {
public:
    std::function<void()> fn;
    void Update() override {
        if (!fn) return;
        auto f = std::move(fn);
        fn = nullptr;
        f();
    }
};

void Frames(GameHost& host, int n) {
    for (int i = 0; i < n; ++i) host.Frame(1.0 / 30);
}

TEST(SaveTransferBackend, ACopyIsTheSaveOnTheClipboardAndInAFile) {
    Profile p;
    GameHost host(p.Options());
    host.Boot();
    Frames(host, 10);
    ASSERT_TRUE(Services::saves().Available());
    host.SetKey("Coins", "123456");
    std::optional<SaveTransferService::Result> got;
    Services::saves().Export([&](const SaveTransferService::Result& r) { got = r; });
    ASSERT_TRUE(got.has_value()) << "between frames it runs at once";
    EXPECT_TRUE(got->ok) << got->problem;
    ASSERT_FALSE(got->where.empty());
    EXPECT_EQ(fs::path(got->where).parent_path(), p.dir / "exports");
    std::string text;
    std::string error;
    ASSERT_TRUE(host.ExportText(text, error));
    const SaveArchive::ReadResult kept = SaveArchive::Read(text);
    ASSERT_EQ(kept.problem, SaveArchive::Problem::None) << kept.message;
    EXPECT_EQ(std::get<int64_t>(kept.contents.settings.at("Coins")), 123456) << "the value set just before";
    host.Stop(true);
}

TEST(SaveTransferBackend, APasteOfSomethingElseIsRefusedWithThePlayersReasonAndTheGamePlaysOn) {
    Profile p;
    GameHost host(p.Options());
    host.Boot();
    Frames(host, 10);
    eng::Engine* before = host.engine();
    struct Case {
        std::string clipboard;
        const char* key;
    };
    for (const Case& c : {Case{"", "SaveImportEmpty"}, Case{"a shopping list", "SaveImportNotASave"},
                          Case{std::string(SaveArchive::kPrefix) + "AAAAAAAAAAAAAAAAAAAA", "SaveImportDamaged"}}) {
        SCOPED_TRACE(c.key);
        host.SetClipboard(c.clipboard);
        std::optional<SaveTransferService::Result> got;
        Services::saves().Import([&](const SaveTransferService::Result& r) { got = r; });
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->ok);
        EXPECT_EQ(got->problem, Localization::Get(c.key));
        EXPECT_EQ(host.engine(), before) << "the game plays on";
    }
    host.Stop(true);
}

TEST(SaveTransferBackend, APasteOfASaveRestartsTheGameOnItAfterTheFrame) {
    Profile from, to;
    std::string text, error;
    {
        GameHost host(from.Options());
        host.Boot();
        Frames(host, 10);
        host.SetKey("GetMaxBuildLv", "7");
        ASSERT_TRUE(host.ExportText(text, error)) << error;
        host.Stop(true);
    }
    GameHost host(to.Options());
    host.Boot();
    Frames(host, 10);
    host.SetClipboard(text);
    bool called = false;
    // Asked from inside a frame (as a button's handler is): it waits for the frame's end.
    host.engine()->scene().CreateObject("Asker")->AddComponent<RunInFrame>()->fn = [&] {
        Services::saves().Import([&](const SaveTransferService::Result&) { called = true; });
    };
    Frames(host, 1);
    Frames(host, 10);
    EXPECT_FALSE(called) << "the scene that asked is gone";
    EXPECT_EQ(host.engine()->settings().GetInt("GetMaxBuildLv"), 7);
    host.Stop(true);
}

}  // namespace
