// A player's save, copied out and pasted back: a town exported and imported into a fresh
// profile plays on as the same town; a text that is not a save, a damaged or a newer one is
// refused by the running game with the reason and changes nothing; an accepted import keeps a
// backup of the town it replaced and tells the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"
#include "core/SaveArchive.h"

namespace {

using scenario::Json;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What says which town this is (the coins grow with time, so they are compared on their own):
// levels, every plot, income, quests, boosts, the guide's progress.
const std::vector<std::string> kTownFields = {"diamonds", "pathCoins",  "incomeSecond", "level",      "exp",
                                              "allExp",   "maxBuildLv", "unlockLv",     "plots",      "quests",
                                              "dailyTasks", "boosts",   "multipliers",  "guide.steps"};

std::string Describe(const Json& dump, const std::string& field);

void ExpectSameTown(const Json& a, const Json& b) {
    for (const std::string& f : kTownFields) EXPECT_EQ(Describe(a, f), Describe(b, f)) << f;
}

std::string Describe(const Json& dump, const std::string& field) {
    const Json& v = dump[field];
    std::ostringstream o;
    std::function<void(const Json&)> put = [&](const Json& j) {
        switch (j.kind) {
            case Json::Kind::Null: o << "null"; break;
            case Json::Kind::Bool: o << (j.b ? "true" : "false"); break;
            case Json::Kind::Number: o << j.num; break;
            case Json::Kind::String: o << '"' << j.str << '"'; break;
            case Json::Kind::Array:
                o << '[';
                for (const Json& i : j.items) put(i), o << ',';
                o << ']';
                break;
            case Json::Kind::Object:
                o << '{';
                for (const auto& [k, i] : j.fields) o << k << ':', put(i), o << ',';
                o << '}';
                break;
        }
    };
    put(v);
    return o.str();
}

// A town with a few buildings, a merge and some money spent, exported at the end.
const std::string kPlayAndExport = std::string(kStart) + "set Coins 900\nset CoinsUnit 1\nrestart\nframes 5\n" + kBuy +
                                   kBuy + kBuy + "wait 1\ndrag 0 1\nwait 2\n";

TEST(SaveTransfer, AnExportedTownImportedIntoAFreshProfilePlaysOnAsTheSameTown) {
    scenario::TimeZone utc("UTC0");
    Profile from, to;
    const fs::path file = from.dir() / "town.txt";
    auto played = RunScript(from, kPlayAndExport + "export-save " + file.string() + "\ndump\n");
    ASSERT_EQ(played.status, 0) << played.output;
    ASSERT_EQ(played.dumps.size(), 1u);
    const std::string text = ReadText(file);
    EXPECT_EQ(text.rfind(SaveArchive::kPrefix, 0), 0u) << "the export is the player's text";

    auto imported = RunScript(to, std::string(kStart) + "import-save " + file.string() + "\nwait 2\ndump\nrestart\nwait 2\ndump\n");
    ASSERT_EQ(imported.status, 0) << imported.output;
    ASSERT_EQ(imported.dumps.size(), 2u);
    ExpectSameTown(played.dumps[0], imported.dumps[0]);
    EXPECT_EQ(Describe(played.dumps[0], "coins"), Describe(imported.dumps[0], "coins"))
        << "the coins of the save point it was taken at";
    // The player is told from when the save is (the scripted clock starts at 2026-01-01 00:00).
    EXPECT_NE(imported.dumps[0]["saveNotice"].str.find("2026-01-01 00:0"), std::string::npos)
        << imported.dumps[0]["saveNotice"].str;
    // The import is the profile's save from then on: a restart finds the same town.
    ExpectSameTown(played.dumps[0], imported.dumps[1]);
    // The fresh town it replaced is kept in a backup set.
    EXPECT_TRUE(fs::exists(to.dir() / "backups")) << imported.output;
    EXPECT_FALSE(fs::is_empty(to.dir() / "backups"));
}

// A save as a newer game would write it: a save format this game does not know yet.
std::string NewerSave() {
    SaveArchive::Contents c;
    c.format = 99;
    c.settings["Coins"] = 1e9;
    return SaveArchive::Write(c);
}

struct Refusal {
    const char* name;
    std::string text;  // the file's content
    const char* says;
};

TEST(SaveTransfer, ATextThatIsNotAGoodSaveIsRefusedAndChangesNothing) {
    Profile source;
    const fs::path good = source.dir() / "good.txt";
    ASSERT_EQ(RunScript(source, kPlayAndExport + "export-save " + good.string() + "\n").status, 0);
    const std::string text = ReadText(good);
    std::string damaged = text;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const std::vector<Refusal> cases = {
        {"not a save", "my town is the best town\n", "not a saved town"},
        {"damaged", damaged, "damaged"},
        {"cut short", text.substr(0, text.size() * 2 / 3), "damaged"},
        {"from a newer game", NewerSave(), "newer version"},
    };
    Profile player;
    auto before = RunScript(player, std::string(kStart) + kBuy + "wait 1\ndump\n");
    ASSERT_EQ(before.status, 0) << before.output;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = player.dir() / "paste.txt";
        std::ofstream(file, std::ios::binary) << c.text;
        auto r = RunScript(player, "frames 5\nimport-save " + file.string() + "\n");
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        auto after = RunScript(player, "frames 5\nwait 1\ndump\n");
        ASSERT_EQ(after.dumps.size(), 1u) << after.output;
        ExpectSameTown(before.dumps[0], after.dumps[0]);
        EXPECT_TRUE(after.dumps[0]["saveNotice"].isNull()) << "nothing to tell: nothing changed";
    }
}

}  // namespace
