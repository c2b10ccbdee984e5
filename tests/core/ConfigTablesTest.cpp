/*
 * Checks the reading of XML tables from small files written to a temporary folder: rows and cells,
 * typed reads with defaults, the cache, the repair of unsound cells on load and the start check. A
 * test writes a table with Table(), reads it through ConfigTables and compares the values, and
 * mostly also the log lines held by a LogCapture. ConfigTables keeps its state in statics, so the
 * fixture clears the cache around each test, and loops that rewrite a table clear it again before
 * reading. A capture that should see load messages has to exist before the first read of the
 * table.
 */
#include "core/ConfigTables.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/Application.h"

namespace {

using eng::LogLevel;

// Points the assets folder at a temporary one holding small tables written by each test.
class ConfigTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedAssets = eng::Application::AssetsPath();
        eng::Application::SetAssetsPath(dir.Path());
        // Cleared after the path changes, so no table read earlier from another folder is served
        // to the test.
        ConfigTables::ClearCache();
    }
    void TearDown() override {
        // Drops this test's tables, which would otherwise stay in memory after their folder is
        // gone.
        ConfigTables::ClearCache();
        eng::Application::SetAssetsPath(savedAssets);
    }
    // Returns the path of the file written. Writing a name again replaces the file, but a table
    // already loaded is still served from memory until ClearCache().
    std::string Table(const std::string& name, const std::string& xml) {
        return dir.Write("config/" + name + ".xml", xml);
    }
    // Deleted with the fixture object, after TearDown() has pointed the assets path back to the
    // saved folder.
    coretest::TempDir dir;
    std::string savedAssets;
};

// Build1 holds sound cells. Build2 holds one cell for each way a number can be written well or
// badly: letters, a number with a tail, nothing, spaces around it, a whole number with decimals, a
// fraction, an exponent, nan and a plus sign.
const char* kBuildInfo = R"(<?xml version="1.0" encoding="utf-8"?>
<BuildInfo>
  <Build1>
    <UnlockLv>1</UnlockLv>
    <ProfitSec>2.5</ProfitSec>
    <Units>0</Units>
    <Name>Café</Name>
  </Build1>
  <Build2>
    <UnlockLv>abc</UnlockLv>
    <Rate>12x</Rate>
    <Units></Units>
    <Price> 7 </Price>
    <Whole>5.0</Whole>
    <Half>2.5</Half>
    <Big>1e3</Big>
    <NotANumber>nan</NotANumber>
    <Plus>+4</Plus>
  </Build2>
</BuildInfo>
)";

TEST_F(ConfigTablesTest, RowsAreColumnTextInDocumentOrder) {
    Table("BuildInfo", kBuildInfo);
    const auto& rows = ConfigTables::GetTable("BuildInfo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Build1");
    EXPECT_EQ(rows[1].name, "Build2");
    const ConfigTables::Row* row = ConfigTables::GetRow("BuildInfo", "Build1");
    ASSERT_NE(row, nullptr);
    // The accented letter has to come through as the same UTF-8 bytes.
    EXPECT_EQ(row->cells.at("Name"), "Café");
    EXPECT_EQ(ConfigTables::RowInt(row, "UnlockLv", -1), 1);
    EXPECT_FLOAT_EQ(ConfigTables::RowFloat(row, "ProfitSec", -1), 2.5f);
    // This overload finds the row by name itself, so callers need no Row pointer.
    EXPECT_DOUBLE_EQ(ConfigTables::RowDouble("BuildInfo", "Build1", "ProfitSec", -1), 2.5);
    EXPECT_EQ(ConfigTables::CurrentTable(), "BuildInfo");
}

TEST_F(ConfigTablesTest, BadCellGivesDefaultWithWarningNamingTheCell) {
    Table("BuildInfo", kBuildInfo);
    coretest::LogCapture log;
    const ConfigTables::Row* row = ConfigTables::GetRow("BuildInfo", "Build2");
    ASSERT_NE(row, nullptr);
    // asDouble is also the expected float. An expected -1 means the cell could not be used,
    // because -1 is the default passed to the readers and no cell holds it.
    struct Case {
        const char* column;
        int asInt;
        double asDouble;
        bool warns;
    };
    // An empty cell ("Units") gives the default silently, while text that is no number warns.
    // Spaces are ignored, "5.0" and "1e3" count as whole numbers, and "2.5" is good as a double
    // but gives an int reader its default.
    const Case cases[] = {
        {"UnlockLv", -1, -1, true},   {"Rate", -1, -1, true},      {"Units", -1, -1, false},
        {"Price", 7, 7, false},       {"Whole", 5, 5, false},      {"Half", -1, 2.5, false},
        {"Big", 1000, 1000, false},   {"NotANumber", -1, -1, true}, {"Plus", 4, 4, false},
    };
    for (const auto& c : cases) {
        // Keeps the counts below to the three reads of this one column.
        log.Clear();
        EXPECT_EQ(ConfigTables::RowInt(row, c.column, -1), c.asInt) << c.column;
        EXPECT_DOUBLE_EQ(ConfigTables::RowDouble(row, c.column, -1), c.asDouble) << c.column;
        EXPECT_FLOAT_EQ(ConfigTables::RowFloat(row, c.column, -1), static_cast<float>(c.asDouble)) << c.column;
        // For "Half" the int read falls back while the double read works, so one warning is due.
        // For "Rate" both fall back, which c.warns already covers with 3, one for each of the int,
        // double and float reads.
        const int intWarnings = c.asInt == -1 && c.asDouble != -1 ? 1 : 0;  // "2.5" is no int
        EXPECT_EQ(log.Count(LogLevel::Warning, {"BuildInfo", "Build2", c.column}), (c.warns ? 3 : 0) + intWarnings)
            << c.column;
        EXPECT_TRUE(log.Lines(LogLevel::Error).empty()) << c.column;
    }
}

TEST_F(ConfigTablesTest, MissingColumnIsAnErrorNamingTableRowAndColumn) {
    Table("BuildInfo", kBuildInfo);
    coretest::LogCapture log;
    const ConfigTables::Row* row = ConfigTables::GetRow("BuildInfo", "Build1");
    // A column the row does not have is an error, unlike an empty cell, which is silent. The
    // reader still returns the caller's default.
    EXPECT_EQ(ConfigTables::RowInt(row, "MaxBuild", 42), 42);
    EXPECT_EQ(ConfigTables::RowFloat(row, "MaxBuild", 4.5f), 4.5f);
    EXPECT_EQ(ConfigTables::RowText(row, "MaxBuild", "none"), "none");
    // Three reads give three errors: the message is repeated for each read, not logged once per
    // column.
    EXPECT_EQ(log.Count(LogLevel::Error, {"'BuildInfo'", "'Build1'", "'MaxBuild'"}), 3);
}

TEST_F(ConfigTablesTest, MissingRowIsAnErrorAndNumbersFallBack) {
    Table("BuildInfo", kBuildInfo);
    coretest::LogCapture log;
    EXPECT_EQ(ConfigTables::GetRow("BuildInfo", "Build99"), nullptr);
    // Counted before the next lookup of the same missing row, so that lookup cannot change the
    // number.
    EXPECT_EQ(log.Count(LogLevel::Error, {"'BuildInfo'", "'Build99'"}), 1);
    EXPECT_EQ(ConfigTables::RowInt("BuildInfo", "Build99", "UnlockLv", 3), 3);
    // A null row is accepted and gives the default, so the result of a failed GetRow can be passed
    // straight on.
    EXPECT_EQ(ConfigTables::RowDouble(nullptr, "UnlockLv", 1.5), 1.5);
}

// One way a GemInfo document can fail to load, with the pieces of text its error has to contain.
struct BrokenCase {
    const char* what;
    const char* xml;  // nullptr: no file at all
    std::vector<std::string> mentions;
};

TEST_F(ConfigTablesTest, BrokenDocumentsAreReportedAndLeaveTheCurrentTable) {
    Table("UserInfo", "<UserInfo><User1><Exp>10</Exp></User1></UserInfo>");
    const BrokenCase cases[] = {
        {"unclosed element", "<GemInfo>\n  <Gem1>\n    <Diamond>5</Diamond>\n  </Gem1>\n",
         {"GemInfo", "GemInfo.xml", "offset", "line"}},
        {"mismatched tag", "<GemInfo><Gem1><Diamond>5</Gem1></GemInfo>", {"GemInfo", "GemInfo.xml", "offset"}},
        {"wrong document element", "<Gems><Gem1><Diamond>5</Diamond></Gem1></Gems>", {"GemInfo", "<Gems>"}},
        {"missing file", nullptr, {"GemInfo", "GemInfo.xml"}},
    };
    for (const auto& c : cases) {
        ConfigTables::ClearCache();
        // Takes away the file of the case before, or "missing file" would find the mismatched
        // leftovers. Removing a file that does not exist is no error here, which the first case
        // relies on.
        std::filesystem::remove(ConfigTables::ResourcePath("GemInfo"));
        if (c.xml) Table("GemInfo", c.xml);
        // Makes UserInfo the current table, so the check after the failed load can tell "left
        // alone" from "cleared". It runs before the capture starts, so its messages are not
        // counted.
        ASSERT_TRUE(ConfigTables::LoadDocument("UserInfo"));
        coretest::LogCapture log;
        EXPECT_FALSE(ConfigTables::LoadDocument("GemInfo")) << c.what;
        EXPECT_EQ(ConfigTables::CurrentTable(), "UserInfo") << c.what;
        const auto errors = log.Lines(LogLevel::Error);
        // One failure gives exactly one error line, and that line has to hold all the pieces in
        // c.mentions. The ASSERT also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.what;
        for (const auto& m : c.mentions) EXPECT_NE(errors[0].text.find(m), std::string::npos) << c.what << ": " << m;
        log.Clear();
        // After a failed load the readers still answer, with a null row and an empty table. The
        // one error counted below names both table and row.
        EXPECT_EQ(ConfigTables::GetRow("GemInfo", "Gem1"), nullptr) << c.what;
        EXPECT_TRUE(ConfigTables::GetTable("GemInfo").empty()) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error, {"GemInfo", "Gem1"}), 1) << c.what;
    }
}

TEST_F(ConfigTablesTest, LevelCountFollowsUserInfoRows) {
    Table("UserInfo",
          "<UserInfo><User1><Exp>10</Exp></User1><User2><Exp>20</Exp></User2><User3><Exp>40</Exp></User3></UserInfo>");
    Table("BuildInfo", kBuildInfo);
    EXPECT_EQ(ConfigTables::levelCount, 0);
    ConfigTables::GetRow("BuildInfo", "Build1");
    EXPECT_EQ(ConfigTables::levelCount, 0) << "only UserInfo rows set it";
    // The count is the number of rows in the table, 3, and not the number of the row asked for, 2.
    ConfigTables::GetRow("UserInfo", "User2");
    EXPECT_EQ(ConfigTables::levelCount, 3);
    // Set back by hand to show that a lookup sets it again even though UserInfo is already in
    // memory by now.
    ConfigTables::levelCount = 0;
    coretest::LogCapture log;
    EXPECT_EQ(ConfigTables::GetRow("UserInfo", "User9"), nullptr);
    EXPECT_EQ(ConfigTables::levelCount, 3) << "asking for a missing row still counts the table";
}

TEST_F(ConfigTablesTest, DocumentIsReadOnceUntilTheCacheIsCleared) {
    Table("GemInfo", "<GemInfo><Gem1><Diamond>5</Diamond></Gem1></GemInfo>");
    EXPECT_EQ(ConfigTables::RowInt("GemInfo", "Gem1", "Diamond", 0), 5);
    // The file now says 9, but the table in memory still says 5 until the cache is cleared.
    Table("GemInfo", "<GemInfo><Gem1><Diamond>9</Diamond></Gem1></GemInfo>");
    EXPECT_EQ(ConfigTables::RowInt("GemInfo", "Gem1", "Diamond", 0), 5);
    ConfigTables::ClearCache();
    EXPECT_EQ(ConfigTables::RowInt("GemInfo", "Gem1", "Diamond", 0), 9);
}

TEST_F(ConfigTablesTest, DuplicateRowWarnsAndFirstWins) {
    Table("GemInfo", "<GemInfo>\n<Gem1><Diamond>5</Diamond></Gem1>\n<Gem1><Diamond>6</Diamond></Gem1>\n</GemInfo>");
    coretest::LogCapture log;
    EXPECT_EQ(ConfigTables::RowInt("GemInfo", "Gem1", "Diamond", 0), 5);
    // The second Gem1 is dropped altogether: its cells are not merged and no extra row appears.
    EXPECT_EQ(ConfigTables::GetTable("GemInfo").size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"GemInfo", "Gem1", "line 3"}), 1);
}

}  // namespace

namespace {

// A BuildInfo table of three rows whose `column` cells are `a`, `b`, `c`.
std::string ThreeRows(const std::string& column, const std::string& a, const std::string& b, const std::string& c) {
    std::string xml = "<BuildInfo>";
    const std::string cells[] = {a, b, c};
    // Rows are numbered from 1, so cells[0] goes into Build1. The text is pasted in unescaped, so
    // a cell must not contain XML markup.
    for (int i = 0; i < 3; ++i)
        xml += "<Build" + std::to_string(i + 1) + "><" + column + ">" + cells[i] + "</" + column + "></Build" +
               std::to_string(i + 1) + ">";
    return xml + "</BuildInfo>";
}

}  // namespace

TEST_F(ConfigTablesTest, BadMoneyAndTimeCellsAreReportedWhenLoadedAndTakeTheRowBefore) {
    struct Case {
        const char* column;
        const char* a;
        const char* b;
        const char* c;
        const char* badRow;  // "" when every cell is sound
        // What RowDouble gives for the three rows after loading, with -1 as its default.
        std::vector<double> loaded;
    };
    // A bad cell takes the value of the row before it: prices 100, -100, 900 load as 100, 100,
    // 900. The first row has none before it and takes a fixed value for its column, 5.8 for
    // CircleTime and 1 for Price or ProfitSec. An empty cell is bad in Price and ProfitSec, but in
    // DimondPrice it stays empty, so the reader returns its default -1. No case has more than one
    // bad cell, so at most one error is due.
    const Case cases[] = {
        {"Price", "100", "-100", "900", "Build2", {100, 100, 900}},  // a negative price would pay the buyer
        {"CircleTime", "3", "3.1", "-1", "Build3", {3, 3.1, 3.1}},   // a negative cycle would drain coins
        {"CircleTime", "0", "3", "3", "Build1", {5.8, 3, 3}},        // the first row takes the safe value
        {"ProfitSec", "5", "1e308", "7", "Build2", {5, 5, 7}},       // 10^308 coins
        {"Price", "5", "abc", "7", "Build2", {5, 5, 7}},
        {"Units", "0", "2.5", "1", "Build2", {0, 0, 1}},
        {"PriceUnit", "0", "101", "1", "Build2", {0, 0, 1}},
        {"PriceX", "1.25", "0", "1.25", "Build2", {1.25, 1.25, 1.25}},
        {"Price", "0.01", "1000000", "2.5", "", {0.01, 1e6, 2.5}},  // the bounds themselves are sound
        {"Price", "0", "5", "7", "Build1", {1, 5, 7}},              // a price of 0 gives the building away
        {"Price", "5", "", "7", "Build2", {5, 5, 7}},               // so does an empty price
        {"Price", "5", "-0", "7", "Build2", {5, 5, 7}},
        {"ProfitSec", "5", "", "7", "Build2", {5, 5, 7}},  // an empty income would earn 0/s
        {"ProfitSec", "0", "11.2", "25.3", "Build1", {1, 11.2, 25.3}},
        {"DimondPrice", "20", "", "30", "", {20, -1, 30}},  // an empty cell is left to the reader
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.a + " " + c.b + " " + c.c);
        ConfigTables::ClearCache();
        Table("BuildInfo", ThreeRows(c.column, c.a, c.b, c.c));
        // Started before GetTable(), because the repair and its error happen while the table
        // loads.
        coretest::LogCapture log;
        const auto& rows = ConfigTables::GetTable("BuildInfo");
        ASSERT_EQ(rows.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(ConfigTables::RowDouble(&rows[i], c.column, -1), c.loaded[i]) << i;
        const auto errors = log.Lines(LogLevel::Error);
        // An empty badRow means the case must load without errors.
        if (*c.badRow) {
            ASSERT_EQ(errors.size(), 1u) << log.All();
            EXPECT_EQ(log.Count(LogLevel::Error, {"'BuildInfo'", std::string("'") + c.badRow + "'",
                                                  std::string("'") + c.column + "'"}),
                      1)
                << log.All();
        } else {
            EXPECT_TRUE(errors.empty()) << log.All();
        }
        // With no pieces given, Count() matches any warning line. Zero shows that the replaced
        // values parse well and that the empty DimondPrice is not reported.
        EXPECT_EQ(log.Count(LogLevel::Warning, {}), 0) << "readers see only sound cells: " << log.All();
    }
}

TEST_F(ConfigTablesTest, OneCellParserNamesTableRowAndColumnForEveryCaller) {
    Table("BuildInfo", kBuildInfo);
    const ConfigTables::Row* row = ConfigTables::GetRow("BuildInfo", "Build2");
    ASSERT_NE(row, nullptr);
    coretest::LogCapture log;
    EXPECT_EQ(ConfigTables::Cell<int>(row, "Price", 0), 7);
    // "2.5" is no int, so the default 9 comes back with a warning. The float read of the same cell
    // succeeds silently, which is why one warning for 'Half' is expected below.
    EXPECT_EQ(ConfigTables::Cell<int>(row, "Half", 9), 9);
    EXPECT_FLOAT_EQ(ConfigTables::Cell<float>(row, "Half", 0), 2.5f);
    // ParseCell takes the table and row names beside the cells, so a caller without a table lookup
    // gets the same wording in its messages.
    EXPECT_DOUBLE_EQ(ConfigTables::ParseCell<double>("BuildInfo", "Build2", row->cells, "Rate", 4.0), 4.0);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"table 'BuildInfo' row 'Build2' column 'Half'", "'2.5'"}), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, {"table 'BuildInfo' row 'Build2' column 'Rate'", "'12x'"}), 1);
    EXPECT_EQ(ConfigTables::Cell<int>(nullptr, "Price", 3), 3);
}

namespace {

// A UserInfo table of three rows whose `column` cells are `a`, `b`, `c`.
std::string ThreeLevels(const std::string& column, const std::string& a, const std::string& b, const std::string& c) {
    std::string xml = "<UserInfo>";
    const std::string cells[] = {a, b, c};
    // Rows are named from 1, so `b` lands in User2, the row the plot count test reads.
    for (int i = 0; i < 3; ++i)
        xml += "<User" + std::to_string(i + 1) + "><" + column + ">" + cells[i] + "</" + column + "></User" +
               std::to_string(i + 1) + ">";
    return xml + "</UserInfo>";
}

}  // namespace

TEST_F(ConfigTablesTest, PlotCountsOutOfRangeAreReportedAndTakeTheRowBefore) {
    struct Case {
        const char* column;
        const char* b;
        int loaded;  // of the second row (the first is 3)
        bool reported;
    };
    // The cases put the accepted range at 0 to 1000 with both ends included: 1000 and 0 load as
    // they are, 1001 does not. A fraction is refused too, since these are counts. A refused cell
    // takes the 3 of User1.
    const Case cases[] = {
        {"MaxBuild", "-2147483648", 3, true},  // would make "granted - 2" overflow
        {"MaxBuild", "2147483647", 3, true},   // the difference of two levels would overflow
        {"MaxBuildPlay", "1001", 3, true},    {"MaxBuild", "2.5", 3, true},
        {"MaxBuild", "1000", 1000, false},    {"MaxBuildPlay", "0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.b);
        ConfigTables::ClearCache();
        Table("UserInfo", ThreeLevels(c.column, "3", c.b, "5"));
        coretest::LogCapture log;
        EXPECT_EQ(ConfigTables::RowInt("UserInfo", "User2", c.column, -1), c.loaded);
        // The error names User2, where the bad cell stands, and not User1, whose value it takes.
        EXPECT_EQ(log.Count(LogLevel::Error, {"'UserInfo'", "'User2'", std::string("'") + c.column + "'"}),
                  c.reported ? 1 : 0)
            << log.All();
    }
}

TEST_F(ConfigTablesTest, ATableThatGivesBuildingsAwayStopsTheStartNamingTableRowAndColumn) {
    struct Case {
        const char* name;
        const char* xml;                 // nullptr: no BuildInfo file at all
        std::vector<std::string> named;  // pieces of the problem; empty when there is none
    };
    // Loading replaces a bad price, yet the start check still has to report the cell as it was
    // written. With both prices zero the problem names the first row, Build1, and sums up the
    // other as "1 more". A cell holding just a space counts as empty.
    const Case cases[] = {
        {"sound",
         "<BuildInfo><Build1><Price>5</Price><ProfitSec>5</ProfitSec></Build1><Build2><Price>9</Price><ProfitSec>11.2</"
         "ProfitSec></Build2></BuildInfo>",
         {}},
        {"no table", nullptr, {"'BuildInfo'", "not available", "free"}},
        {"broken table", "<BuildInfo><Build1>", {"'BuildInfo'", "not available"}},
        {"no rows", "<BuildInfo></BuildInfo>", {"'BuildInfo'", "no rows"}},
        {"no price column",
         "<BuildInfo><Build1><Price>5</Price><ProfitSec>5</ProfitSec></Build1><Build2><PriceX>2</"
         "PriceX><ProfitSec>11.2</ProfitSec></Build2></BuildInfo>",
         {"'BuildInfo'", "'Build2'", "'Price'", "missing"}},
        {"empty price",
         "<BuildInfo><Build1><Price>5</Price><ProfitSec>5</ProfitSec></Build1><Build2><Price> "
         "</Price><ProfitSec>11.2</ProfitSec></Build2></BuildInfo>",
         {"'BuildInfo'", "'Build2'", "'Price'", "empty"}},
        {"zero price",
         "<BuildInfo><Build1><Price>0</Price><ProfitSec>5</ProfitSec></Build1><Build2><Price>0.0</"
         "Price><ProfitSec>11.2</ProfitSec></Build2></BuildInfo>",
         {"'BuildInfo'", "'Build1'", "'Price'", "not above 0", "1 more"}},
        {"empty income",
         "<BuildInfo><Build1><Price>5</Price><ProfitSec>5</ProfitSec></Build1><Build2><Price>9</Price><ProfitSec></"
         "ProfitSec></Build2></BuildInfo>",
         {"'BuildInfo'", "'Build2'", "'ProfitSec'", "empty", "earn nothing"}},
        {"no income column",
         "<BuildInfo><Build1><Price>5</Price><ProfitSec>5</ProfitSec></Build1><Build2><Price>9</Price></Build2></"
         "BuildInfo>",
         {"'BuildInfo'", "'Build2'", "'ProfitSec'", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigTables::ClearCache();
        // Takes away the table of the case before, so "no table" really finds no file.
        std::filesystem::remove(dir.Path() + "/config/BuildInfo.xml");
        if (c.xml) Table("BuildInfo", c.xml);
        coretest::LogCapture log;
        const std::string problem = ConfigTables::StartProblem();
        // An empty list means a sound table, for which StartProblem() returns an empty string.
        if (c.named.empty()) {
            EXPECT_EQ(problem, "");
            continue;
        }
        for (const std::string& piece : c.named) EXPECT_NE(problem.find(piece), std::string::npos) << problem;
        // In play a bad price is never 0 either: it takes the row before, or 1.
        for (const ConfigTables::Row& row : ConfigTables::GetTable("BuildInfo")) {
            // Skips the row without a Price column, where the reader would return the default 0
            // and fail the check. For a missing, broken or empty table the loop has no rows at
            // all.
            if (row.Find("Price")) {
                // The default is 0, so a price that could not be read would fail here as well.
                EXPECT_GT(ConfigTables::RowDouble(&row, "Price", 0), 0) << row.name;
            }
        }
    }
}
