// The Mayor panel as a player uses it: the statistics page shows the counters, labelled, in the
// player's language; "Copy save" and "Paste save" carry a town into another profile after a
// question, and a paste of anything but a good save says why and changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScenarioHarness.h"

namespace {

using scenario::Json;
using scenario::kBuy;
using scenario::kStart;
using scenario::Profile;
using scenario::RunScript;
namespace fs = std::filesystem;

// Each fragment ends with frames that let the press take effect, so they can be joined into longer
// scripts. The tab fragments press inside MenuInfoWindow, so kOpenPanel has to come before them.
const std::string kOpenPanel = "press PlayerBtn/ShowMenuInfoWindow\nframes 2\n";
const std::string kSettingsTab = "press MenuInfoWindow/ChangeTabBtnState2\nframes 2\n";
const std::string kStatisticsTab = "press MenuInfoWindow/ChangeTabBtnState3\nframes 2\n";

// A town with three purchases, a merge and a sale, its unlock window closed.
const std::string kPlay = std::string(kStart) + "set Coins 900\nset CoinsUnit 1\nrestart\nframes 5\n" + kBuy + kBuy +
                          kBuy + "wait 1\ndrag 0 1\npress buildingUnlock/ShowLevUp\nwait 1\ndrag-trash 2\nwait 1\n";

// Finds a row by the label the player reads, so the result depends on the language of the dump.
// The pointer leads into the dump and lasts only as long as it does; null means no row has that
// label.
const Json* Row(const Json& dump, const std::string& label) {
    for (const Json& r : dump["mayor"]["statistics"].items)
        if (r["label"].str == label) return &r;
    return nullptr;
}

// The cast to an integer matters: std::to_string on the double would give "3.000000" where the
// page writes "3".
std::string Count(const Json& dump, const char* key) {
    return std::to_string(static_cast<long long>(dump["stats"][key].num));
}

TEST(MayorPanel, TheStatisticsPageShowsEveryCounterLabelledAndTimesInHoursAndMinutes) {
    Profile p;
    // Counters the short script cannot reach are set as an older session left them: three hours
    // and twelve minutes played before, five boxes, four videos, two prizes.
    auto r = RunScript(p, kPlay +
                              "set StatPlaySeconds 11520\nset StatBoxesOpened 5\nset StatVideosWatched 4\n"
                              "set StatPrizesWon 2\nrestart\nframes 5\nclock +600\nrestart\nwait 2\n"
                              "press OfflineWindow/GetReward\nwait 1\n" +
                              kOpenPanel + kStatisticsTab + "dump\n" + "set Language zh\nrestart\nwait 2\n" +
                              kOpenPanel + kStatisticsTab + "dump\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.dumps.size(), 2u);
    const Json& d = r.dumps[0];
    // With the ten different labels looked up below, an exact count also rules out a row that
    // nobody expects.
    ASSERT_EQ(d["mayor"]["statistics"].items.size(), 10u);
    struct Expected {
        const char* label;
        std::string value;
    };
    // The first five values are taken from the same dump, so they test that the page agrees with
    // the game. The rest are worked out from the script: 11520 s is 3 x 3600 + 12 x 60, and the
    // clock moved on by 600 s before a restart gives 10 minutes away. "Log Cabin" is fixed text,
    // so a script that reaches another building level needs another name here.
    const std::vector<Expected> rows = {
        {"Coins earned", d["incomeAll"]["text"].str},
        {"Merges", Count(d, "StatMerges")},
        {"Buildings bought", Count(d, "StatBought")},
        {"Buildings sold", Count(d, "StatSold")},
        {"Highest building", "Lv." + std::to_string(static_cast<int>(d["maxBuildLv"].num)) + " Log Cabin"},
        {"Time played", "3 h 12 min"},
        {"Time away paid", "10 min"},
        {"Boxes opened", "5"},
        {"Videos watched", "4"},
        {"Prizes won", "2"},
    };
    for (const Expected& e : rows) {
        SCOPED_TRACE(e.label);
        const Json* row = Row(d, e.label);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["value"].str, e.value);
    }
    // The rows above would also match if page and counter were wrong together, so these two are
    // checked against the script itself: three kBuy and one drag-trash.
    EXPECT_EQ(Count(d, "StatBought"), "3") << "the counts come from play, not from the page";
    EXPECT_EQ(Count(d, "StatSold"), "1");
    // In Chinese every label and the times are written in Chinese.
    const Json& zh = r.dumps[1];
    const Json* played = Row(zh, "游戏时长");
    ASSERT_NE(played, nullptr) << r.output;
    // Still 12 minutes: the few seconds waited since the counter was set do not fill a thirteenth.
    EXPECT_EQ((*played)["value"].str, "3小时12分钟");
    // The lookup runs the other way here: each label of the Chinese page is searched for in the
    // English dump, and a hit means it was not translated. The row found above ensures that the
    // loop has something to check.
    for (const Json& row : zh["mayor"]["statistics"].items) {
        SCOPED_TRACE(row["label"].str);
        EXPECT_EQ(Row(d, row["label"].str), nullptr) << "a label left in English";
    }
}

// Which town this is: its plots, levels and what the shop sells.
void ExpectSameTown(const Json& a, const Json& b) {
    // Coins are not compared, so income earned between the two dumps does not count as a
    // difference.
    for (const char* f : {"level", "maxBuildLv", "unlockLv"}) EXPECT_EQ(a[f].num, b[f].num) << f;
    // Guards the indexing of b below. A failure here leaves only this helper; the calling test
    // goes on.
    ASSERT_EQ(a["plots"].items.size(), b["plots"].items.size());
    for (size_t i = 0; i < a["plots"].items.size(); ++i) {
        SCOPED_TRACE("plot " + std::to_string(i));
        EXPECT_EQ(a["plots"].items[i]["occupant"].str, b["plots"].items[i]["occupant"].str);
        EXPECT_EQ(a["plots"].items[i]["level"].num, b["plots"].items[i]["level"].num);
    }
}

// Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. An empty
// folder gives "", several files give whichever is listed first, and a missing folder throws.
std::string Only(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? "" : files[0].string();
}

TEST(MayorPanel, CopySaveThenPasteItInAnotherProfileAfterTheQuestionGivesTheSameTown) {
    Profile from, to;
    // Dumped on both sides of the press, so the save line is seen empty before it is seen filled.
    auto copied =
        RunScript(from, kPlay + kOpenPanel + kSettingsTab + "dump\npress MenuInfoWindow/CopySave\nframes 2\ndump\n");
    ASSERT_EQ(copied.status, 0) << copied.output;
    ASSERT_EQ(copied.dumps.size(), 2u);
    EXPECT_TRUE(copied.dumps[0]["mayor"]["saveButtons"].b);
    EXPECT_EQ(copied.dumps[0]["mayor"]["saveLine"].str, "");
    const std::string file = Only(from.dir() / "exports");
    const std::string line = copied.dumps[1]["mayor"]["saveLine"].str;
    EXPECT_EQ(line, "Save copied to the clipboard and kept as " + file);
    EXPECT_EQ(copied.dumps[1]["warning"].str, "Save copied to the clipboard.") << "and a short toast";

    // The other profile: the question first; Cancel leaves the town; Replace takes the copy.
    // (The script's argument has no spaces: the player's file is put on the clipboard by a copy.)
    const fs::path carried = to.dir() / "carried.txt";
    fs::copy_file(file, carried);
    auto pasted =
        RunScript(to, std::string(kStart) + "clipboard " + carried.string() + "\n" + kOpenPanel + kSettingsTab +
                          "press MenuInfoWindow/PasteSave\nframes 2\ndump\n"
                          "press MenuInfoWindow/SaveReplaceCancel\nframes 5\ndump\n"
                          "press MenuInfoWindow/PasteSave\nframes 2\npress MenuInfoWindow/SaveReplace\n"
                          "wait 2\ndump\nrestart\nwait 2\ndump\n");
    ASSERT_EQ(pasted.status, 0) << pasted.output;
    ASSERT_EQ(pasted.dumps.size(), 4u);
    EXPECT_TRUE(pasted.dumps[0]["mayor"]["pasteAsked"].b);
    EXPECT_FALSE(pasted.dumps[1]["mayor"]["pasteAsked"].b);
    // Level 1 tells the towns apart: the copied one has merged two buildings and stands higher.
    EXPECT_EQ(pasted.dumps[1]["maxBuildLv"].num, 1) << "Cancel changed nothing";
    ExpectSameTown(copied.dumps[1], pasted.dumps[2]);
    EXPECT_FALSE(pasted.dumps[2]["saveNotice"].isNull()) << "the player is told the town was replaced";
    // The same comparison after a restart shows that the pasted town was stored, not just put on
    // the screen.
    ExpectSameTown(copied.dumps[1], pasted.dumps[3]);
    EXPECT_TRUE(fs::exists(to.dir() / "backups"));
}

TEST(MayorPanel, APasteOfAnythingButAGoodSaveSaysWhyAndChangesNothing) {
    // A real save is exported first, so that the "cut short" case is the first half of a genuine
    // one and not invented text.
    Profile source;
    auto copied = RunScript(source, kPlay + kOpenPanel + kSettingsTab + "press MenuInfoWindow/CopySave\nframes 2\n");
    ASSERT_EQ(copied.status, 0) << copied.output;
    // Binary mode on reading and on writing keeps the bytes of the save as they were exported.
    std::ifstream in(Only(source.dir() / "exports"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    struct Refusal {
        const char* name;
        std::string text;
        const char* says;
    };
    const std::vector<Refusal> cases = {
        {"not a save", "my town is the best town\n", "not a Merge Borough save"},
        {"cut short", text.substr(0, text.size() / 2), "damaged"},
        {"nothing", "", "holds no save"},
    };
    // One profile goes through all the cases in turn, and each is compared with the same first
    // dump, so a change made by one refusal would also show in the next.
    Profile player;
    auto before = RunScript(player, std::string(kStart) + kBuy + "wait 1\ndump\n");
    ASSERT_EQ(before.status, 0) << before.output;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = player.dir() / "paste.txt";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the script reads it. Opening it also empties the previous case's text, and the "nothing"
        // case still leaves a file of zero length.
        std::ofstream(file, std::ios::binary) << c.text;
        auto r = RunScript(player, "frames 5\nclipboard " + file.string() + "\n" + kOpenPanel + kSettingsTab +
                                       "press MenuInfoWindow/PasteSave\nframes 2\npress MenuInfoWindow/SaveReplace\n"
                                       "frames 3\ndump\nrestart\nwait 1\ndump\n");
        // A press on a button that is not there ends the script with a non-zero status, so this
        // also shows that the question is asked for bad text too and the refusal comes after the
        // answer.
        ASSERT_EQ(r.status, 0) << r.output;
        ASSERT_EQ(r.dumps.size(), 2u);
        EXPECT_NE(r.dumps[0]["mayor"]["saveLine"].str.find(c.says), std::string::npos)
            << r.dumps[0]["mayor"]["saveLine"].str;
        // A refusal shows the same words in the toast and on the panel, unlike a copy, whose toast
        // leaves out the file's path.
        EXPECT_EQ(r.dumps[0]["warning"].str, r.dumps[0]["mayor"]["saveLine"].str);
        EXPECT_TRUE(r.dumps[0]["saveNotice"].isNull());
        ExpectSameTown(before.dumps[0], r.dumps[0]);
        ExpectSameTown(before.dumps[0], r.dumps[1]);
    }
}

}  // namespace
