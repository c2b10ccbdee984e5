/*
 * Loads XML balance tables on first use, repairs unsound money and time cells, and serves rows and
 * numbers from one shared cache. A lookup runs from GetRow through Find, which calls LoadDocument
 * and Parse if the table has no entry yet, and the row's text then goes through ParseCell.
 * Problems do not stop a lookup: they are logged and the caller gets a default, a null row or an
 * empty table. StartProblem is the stricter gate, reporting building tables that must not be
 * played on even though their cells were repaired.
 */
#include "core/ConfigTables.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <type_traits>

#include "core/TextUtil.h"
#include "engine/Application.h"
#include "engine/Log.h"

namespace {

// One cache entry, also kept for a failed load: then ok stays false, problem holds the reason and
// rows is empty. The index stores positions, not pointers, because rows may move its elements
// while it grows during loading.
struct CachedTable {
    bool ok = false;
    std::string problem;  // why it is unavailable
    std::vector<std::string> startProblems;  // cells that stop the start (StartProblem)
    std::vector<ConfigTables::Row> rows;
    std::map<std::string, size_t> index;  // row name -> position in rows
};

// A map keeps its entries in place when others are added, so rows handed out from one table stay
// valid while further tables load.
std::map<std::string, CachedTable>& Cache() {
    static std::map<std::string, CachedTable> cache;
    return cache;
}

std::string& Current() {
    static std::string current;
    return current;
}

// Lets GetTable return a reference even when there is no table to refer to.
const std::vector<ConfigTables::Row>& NoRows() {
    static const std::vector<ConfigTables::Row> none;
    return none;
}

int LineOf(const std::string& text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::string Where(const ConfigTables::Row& row, const std::string& column) {
    return "table '" + row.table + "' row '" + row.name + "' column '" + column + "'";
}

// [SECTION] Load-time checks of the cells that money and time are made of

enum class Rule { Amount, Price, Earning, Unit, Positive, Factor, Count };

// Ties one column of one table to the check its cells must pass. The fallback must itself satisfy
// the rule, since it is stored without being checked.
struct CellRule {
    const char* table;
    const char* column;
    Rule rule;
    const char* fallback;  // for a bad cell in the first row
};

// Columns not listed here are not checked at load and only meet the conversion in ParseCell. A new
// entry takes effect in CheckCells without further code, and in StartProblem too if its rule is a
// required one.
constexpr CellRule kCellRules[] = {
    {"BuildInfo", "Price", Rule::Price, "1"},        {"BuildInfo", "PriceUnit", Rule::Unit, "0"},
    {"BuildInfo", "ProfitSec", Rule::Earning, "1"},  {"BuildInfo", "Units", Rule::Unit, "0"},
    {"BuildInfo", "DimondPrice", Rule::Amount, "1"}, {"BuildInfo", "CircleTime", Rule::Positive, "5.8"},
    {"BuildInfo", "PriceX", Rule::Factor, "1"},      {"BuffInfo", "Buff_price", Rule::Amount, "1"},
    {"BuffInfo", "Units", Rule::Unit, "0"},          {"GemInfo", "Diamond", Rule::Amount, "0"},
    {"DialInfo", "RewardNum", Rule::Amount, "0"},    {"UserInfo", "MaxBuild", Rule::Count, "0"},
    {"UserInfo", "MaxBuildPlay", Rule::Count, "0"},
};

// A price of nothing makes the building free, an income of nothing makes it earn nothing: such
// a cell is also a start problem (StartProblem).
bool Required(Rule rule) { return rule == Rule::Price || rule == Rule::Earning; }

// What a building with such a cell would do, for the start problem's message.
const char* Consequence(Rule rule) {
    // Callers ask only for rules that pass Required, so anything other than Price here is an
    // income.
    return rule == Rule::Price ? "a building without a sound price above 0 would be free"
                               : "a building without a sound income above 0 would earn nothing";
}

// Why `text` breaks `rule`, or "" when it is sound.
std::string Problem(Rule rule, const std::string& text) {
    // The whole text must be used up: "5x" stops after the 5 and is refused. The finite test is
    // needed because from_chars also reads "inf" and "nan" as numbers.
    double v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
        return "is not a number";
    switch (rule) {
        case Rule::Price:
        case Rule::Earning:
            // Prices and incomes refuse 0 here, then fall through to share the upper bound of
            // plain amounts, for which 0 is allowed.
            if (v <= 0) return "is not above 0";
            [[fallthrough]];
        case Rule::Amount:
            if (v < 0) return "is negative";
            if (v > ConfigTables::kMaxAmountCell)
                return "is above " + std::to_string(static_cast<long long>(ConfigTables::kMaxAmountCell)) +
                       " and would overflow (write larger amounts with the unit column)";
            return "";
        case Rule::Unit:
            // Comparing with the truncated value tests for a whole number: "3.0" passes and "2.5"
            // does not.
            if (v < 0 || v > ConfigTables::kMaxUnitCell || std::trunc(v) != v)
                return "is not a unit exponent from 0 to " + std::to_string(ConfigTables::kMaxUnitCell);
            return "";
        case Rule::Positive:
            return v > 0 ? "" : "is not above 0";
        case Rule::Count:
            if (v < 0 || v > ConfigTables::kMaxCountCell || std::trunc(v) != v)
                return "is not a whole number from 0 to " + std::to_string(ConfigTables::kMaxCountCell);
            return "";
        case Rule::Factor:
            if (v <= 0 || v > ConfigTables::kMaxFactorCell)
                return "is not a factor above 0 and at most " +
                       std::to_string(static_cast<long long>(ConfigTables::kMaxFactorCell));
            return "";
    }
    return "";
}

// Every ruled cell of the table is checked once; a bad one takes the same column of the row
// before it (values grow row by row, so that is the nearest sound one), or the rule's fallback.
// A required cell that is empty is as bad as an unsound one. Each fault of a required cell is
// also kept in `startProblems`.
void CheckCells(const std::string& table, std::vector<ConfigTables::Row>& rows,
                std::vector<std::string>& startProblems) {
    for (const CellRule& r : kCellRules) {
        if (table != r.table) continue;
        // Restarts for each rule, so a replacement comes from the same column and not from one
        // checked earlier.
        const std::string* before = nullptr;
        for (ConfigTables::Row& row : rows) {
            auto it = row.cells.find(r.column);
            if (it == row.cells.end()) continue;  // a missing required column is a StartProblem
            const std::string text = text::Trim(it->second);
            if (text.empty() && !Required(r.rule)) continue;  // not given: the reader's default applies
            const std::string problem = text.empty() ? "is empty" : Problem(r.rule, text);
            if (!problem.empty()) {
                // There is no earlier cell until some row has supplied one, so the fallback also
                // serves a later row when the rows above it lack the column or leave it empty. The
                // text is copied because it is then written into this row.
                const std::string safe = before ? *before : r.fallback;
                const std::string what = Where(row, r.column) + ": " +
                                         (text.empty() ? std::string() : "'" + eng::Log::Quote(text) + "' ") + problem;
                eng::Log::Error(what + "; using " + safe + (before ? " (the row before)" : ""));
                // The cell is repaired all the same, but the fault is kept so that StartProblem
                // can still report it after the repair has hidden it.
                if (Required(r.rule)) startProblems.push_back(what + ": " + Consequence(r.rule));
                it->second = safe;
            }
            // Points at the cell after any repair, so a run of bad cells repeats the last sound
            // value: prices 10, x, -5, 40 become 10, 10, 10, 40. Optional empty cells were skipped
            // above and do not become the source.
            before = &it->second;
        }
    }
}

// Reads and parses the file into `out`; false with `out.problem` set.
bool Parse(const std::string& table, CachedTable& out) {
    const std::string path = ConfigTables::ResourcePath(table);
    // Binary mode leaves the bytes unchanged, so line breaks are not converted before the parser
    // and LineOf count offsets in the text.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.problem = "cannot open " + path;
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();

    pugi::xml_document doc;
    const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_trim_pcdata);
    if (!result) {
        out.problem = "cannot parse " + path + " at offset " + std::to_string(result.offset) + " (line " +
                      std::to_string(LineOf(text, result.offset)) + "): " + result.description();
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    // The comparison is case-sensitive, and it catches a file saved under another table's name
    // before its rows are used.
    if (table != root.name()) {
        out.problem = path + ": the document element is <" + std::string(root.name()) + ">, expected <" + table + ">";
        return false;
    }
    for (const pugi::xml_node rowNode : root.children()) {
        if (rowNode.type() != pugi::node_element) continue;
        ConfigTables::Row row;
        row.table = table;
        row.name = rowNode.name();
        for (const pugi::xml_node cell : rowNode.children()) {
            if (cell.type() != pugi::node_element) continue;
            // An element without text is stored as an empty string, which keeps a column given but
            // empty apart from one that is absent. The two are treated differently by CheckCells
            // and ParseCell.
            if (!row.cells.emplace(cell.name(), cell.text().get()).second)
                eng::Log::Warning(Where(row, cell.name()) + ": column given twice in " + path + " (line " +
                                  std::to_string(LineOf(text, cell.offset_debug())) + "); the first is used");
        }
        if (out.index.count(row.name)) {
            eng::Log::Warning("table '" + table + "': row '" + row.name + "' given twice in " + path + " (line " +
                              std::to_string(LineOf(text, rowNode.offset_debug())) + "); the first is used");
            continue;
        }
        // The position is taken before the row is appended, so it equals the index the row is
        // about to get. Skipped duplicates take no position.
        out.index.emplace(row.name, out.rows.size());
        out.rows.push_back(std::move(row));
    }
    // Runs once all rows are in, in document order, because a bad cell borrows from the row before
    // it. Only then is the table marked ok, so lookups see repaired cells.
    CheckCells(table, out.rows, out.startProblems);
    out.ok = true;
    return true;
}

// The cached table, loading it on first use; nullptr when it is unavailable.
const CachedTable* Find(const std::string& table) {
    auto it = Cache().find(table);
    if (it == Cache().end()) {
        ConfigTables::LoadDocument(table);
        // LoadDocument stores an entry whether it succeeds or fails, so this second search finds
        // one. A failed entry gives nullptr on later calls without reading the file again.
        it = Cache().find(table);
    }
    return it->second.ok ? &it->second : nullptr;
}

// Removes one leading plus sign, which from_chars does not accept, then requires the rest to be
// used up: "+5" gives 5, while "5x", "" and a value out of range for T give nothing.
template <typename T>
std::optional<T> ParseWhole(const std::string& text) {
    std::string_view v = text;
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    T out{};
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size() || v.empty()) return std::nullopt;
    return out;
}

// Turns away "inf" and "nan", which from_chars accepts as doubles, so callers can do range checks
// and arithmetic on the result.
std::optional<double> ParseDouble(const std::string& text) {
    auto d = ParseWhole<double>(text);
    if (d && !std::isfinite(*d)) return std::nullopt;
    return d;
}

// The trimmed cell text, or nullopt when the row or column is missing (the latter logged).
std::optional<std::string> CellText(const ConfigTables::Row* row, const std::string& column) {
    if (!row) return std::nullopt;
    const std::string* text = row->Find(column);
    if (!text) {
        eng::Log::Error(Where(*row, column) + ": no such column");
        return std::nullopt;
    }
    return text::Trim(*text);
}

// Logs and hands back the default in one step, so ParseCell can end with it after every failed
// conversion.
template <typename T>
T BadCell(const ConfigTables::Row& row, const std::string& column, const std::string& text, T def) {
    std::ostringstream d;
    d << def;
    const char* kind = std::is_integral_v<T> ? "a whole number" : "a number";
    eng::Log::Warning(Where(row, column) + ": '" + eng::Log::Quote(text) + "' is not " + kind + "; using " + d.str());
    return def;
}

}  // namespace

const std::string* ConfigTables::Row::Find(const std::string& column) const {
    const auto it = cells.find(column);
    return it == cells.end() ? nullptr : &it->second;
}

std::string ConfigTables::ResourcePath(const std::string& table) {
    return eng::Application::AssetsPath() + "/config/" + table + ".xml";
}

namespace {
// Starts at 1 and only counts up, so a reader that remembers 0 sees its own copy as out of date on
// first use.
unsigned long long gGeneration = 1;
}  // namespace

unsigned long long ConfigTables::Generation() { return gGeneration; }

bool ConfigTables::LoadDocument(const std::string& table) {
    auto& cache = Cache();
    // Only a successful entry ends the call early. Calling this directly after a failure reads the
    // file again, unlike a lookup through Find.
    if (auto it = cache.find(table); it != cache.end() && it->second.ok) {
        Current() = table;
        return true;
    }
    // Raised before parsing, so a failed load changes the generation too.
    ++gGeneration;
    CachedTable loaded;
    if (!Parse(table, loaded)) {
        eng::Log::Error("table '" + table + "': " + loaded.problem);
        cache[table] = std::move(loaded);  // remembered: the error is not re-read on every row
        return false;
    }
    cache[table] = std::move(loaded);
    Current() = table;
    return true;
}

// Follows LoadDocument only: a lookup served from the cache does not change the current table.
const std::string& ConfigTables::CurrentTable() { return Current(); }

const std::vector<ConfigTables::Row>& ConfigTables::GetTable(const std::string& table) {
    const CachedTable* t = Find(table);
    if (!t) {
        // Find has just left an entry for this table, so the subscript reads its reason and does
        // not create a blank one.
        eng::Log::Error("table '" + table + "' is not available: " + Cache()[table].problem);
        return NoRows();
    }
    return t->rows;
}

const ConfigTables::Row* ConfigTables::GetRow(const std::string& table, const std::string& rowName) {
    const CachedTable* t = Find(table);
    if (!t) {
        eng::Log::Error("table '" + table + "' row '" + rowName + "': table not available: " + Cache()[table].problem);
        return nullptr;
    }
    // Set before the row is searched for, so even a name that does not exist refreshes the count.
    if (table == "UserInfo") levelCount = static_cast<int>(t->rows.size());
    const auto it = t->index.find(rowName);
    if (it == t->index.end()) {
        eng::Log::Error("table '" + table + "' row '" + rowName + "': no such row in " + ResourcePath(table));
        return nullptr;
    }
    // Points into the cache and stays valid until ClearCache, because a table that loaded well is
    // not loaded again before that.
    return &t->rows[it->second];
}

// Looks the column up, trims it and converts it by type. An absent column is logged as an error,
// empty text gives the default silently, and text that does not convert gives the default with a
// warning.
template <typename T>
T ConfigTables::ParseCell(const std::string& table, const std::string& rowName, const Cells& cells,
                          const std::string& column, T def) {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, double>);
    // A row without cells, built only so that the messages can name the place; "?" stands for a
    // name the caller left empty.
    const Row where{table.empty() ? "?" : table, rowName.empty() ? "?" : rowName, {}};
    const auto it = cells.find(column);
    if (it == cells.end()) {
        eng::Log::Error(Where(where, column) + ": no such column");
        return def;
    }
    const std::string text = text::Trim(it->second);
    if (text.empty()) return def;
    if constexpr (std::is_same_v<T, int>) {
        // Digits are tried as an int first, then as a double: "1e3" gives 1000, while "2.5" fails
        // the whole-number test and ends in BadCell. The size is tested before the cast because
        // converting a double outside the int range is undefined.
        if (auto i = ParseWhole<int>(text)) return *i;
        // A whole number written as a decimal ("5.0", "1e3") is still a whole number.
        if (auto d = ParseDouble(text); d && std::trunc(*d) == *d && std::fabs(*d) <= std::numeric_limits<int>::max())
            return static_cast<int>(*d);
    } else if constexpr (std::is_same_v<T, float>) {
        // The range is tested before narrowing: "1e39" is a valid double but too large for a
        // float, so it gives the default.
        if (auto d = ParseDouble(text); d && std::fabs(*d) <= std::numeric_limits<float>::max())
            return static_cast<float>(*d);
    } else {
        if (auto d = ParseDouble(text)) return *d;
    }
    return BadCell(where, column, text, def);
}

// The template body is visible only in this source file, so the types other files use must be
// instantiated here. Supporting another type means a line here, an entry in the static_assert and
// a conversion branch.
template int ConfigTables::ParseCell<int>(const std::string&, const std::string&, const Cells&, const std::string&, int);
template float ConfigTables::ParseCell<float>(const std::string&, const std::string&, const Cells&, const std::string&,
                                              float);
template double ConfigTables::ParseCell<double>(const std::string&, const std::string&, const Cells&,
                                                const std::string&, double);

int ConfigTables::RowInt(const Row* row, const std::string& column, int def) { return Cell<int>(row, column, def); }

float ConfigTables::RowFloat(const Row* row, const std::string& column, float def) {
    return Cell<float>(row, column, def);
}

double ConfigTables::RowDouble(const Row* row, const std::string& column, double def) {
    return Cell<double>(row, column, def);
}

// Unlike the number readers, this returns an empty cell as "" and keeps the default for a null row
// or an absent column.
std::string ConfigTables::RowText(const Row* row, const std::string& column, const std::string& def) {
    const auto text = CellText(row, column);
    return text ? *text : def;
}

// When the table or row cannot be found, GetRow logs it and returns null, which the row version
// turns into the default without a second message.
int ConfigTables::RowInt(const std::string& table, const std::string& rowName, const std::string& column, int def) {
    return RowInt(GetRow(table, rowName), column, def);
}

float ConfigTables::RowFloat(const std::string& table, const std::string& rowName, const std::string& column,
                             float def) {
    return RowFloat(GetRow(table, rowName), column, def);
}

double ConfigTables::RowDouble(const std::string& table, const std::string& rowName, const std::string& column,
                               double def) {
    return RowDouble(GetRow(table, rowName), column, def);
}

// Joins two sources: the bad cells recorded by CheckCells, and required columns absent from a row,
// which CheckCells passes over and the loop here collects.
std::string ConfigTables::StartProblem() {
    const std::string table = "BuildInfo";
    const CachedTable* t = Find(table);
    if (!t)
        return "table '" + table + "' is not available (" + Cache()[table].problem + "): every building would be free";
    if (t->rows.empty()) return "table '" + table + "' has no rows: every building would be free";
    // Works on a copy, so calling this again does not add the absent columns to the cached list a
    // second time.
    std::vector<std::string> problems = t->startProblems;
    for (const Row& row : t->rows)
        for (const CellRule& r : kCellRules)
            if (table == r.table && Required(r.rule) && !row.Find(r.column))
                problems.push_back(Where(row, r.column) + ": is missing: " + Consequence(r.rule));
    if (problems.empty()) return "";
    // Only the first problem is spelled out: with three, the text ends in "(and 2 more such
    // cells)".
    std::string text = problems.front();
    if (problems.size() > 1) text += " (and " + std::to_string(problems.size() - 1) + " more such cells)";
    return text;
}

// Row pointers and table references handed out earlier are invalid after this. The raised
// generation tells caches built on them to read again, and levelCount stays 0 until a "UserInfo"
// row is next asked for.
void ConfigTables::ClearCache() {
    ++gGeneration;
    Cache().clear();
    Current().clear();
    levelCount = 0;
}
