/*
 * Holds the player's progress in static fields and keeps it in step with the settings store and
 * the record files. LoadAll runs first: it fills the fields in dependency order (unit names before
 * amounts, tables before the values they bound, records before the counts drawn from them), and
 * the setters then change a field and its stored value together. ComputeOfflineTime relies on the
 * loaded online counter and time stamp to find how long the game was away, and adds the pay for it
 * to a stored reward that waits until it is cleared. Levels are one-based throughout, while the
 * lists behind them are zero-based.
 */
#include "core/PlayerState.h"

#include "core/Statistics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/GameClock.h"
#include "core/GameRandom.h"
#include "core/IncomeBoost.h"
#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "core/SkillSaveFile.h"
#include "core/Statistics.h"
#include "core/StoredValue.h"
#include "core/TaskSaveFile.h"
#include "core/TextUtil.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace {

// Always returns at least one part: empty text gives one empty string, and ",3,5" gives "", "3"
// and "5". Callers have to skip empty parts themselves.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        parts.push_back(text::Trim(text.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// True only when the whole text is one int: "12x", an empty text and a number too large for int
// all fail. `out` may already be overwritten when this returns false ("12x" leaves 12), so callers
// must not use it then.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end;
}

// Same contract as ParseInt. The finite check is needed because from_chars also accepts "inf" and
// "nan".
bool ParseDouble(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

// Calls `f` with each part of `text` between separators, spaces trimmed; nothing allocated.
template <class F>
void ForEachPart(std::string_view text, char sep, F&& f) {
    while (true) {
        const size_t at = text.find(sep);
        std::string_view part = text.substr(0, at);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
        while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
        // `f` returns false to stop early. It is called at least once, since empty text counts as
        // one empty part.
        if (!f(part)) return;
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

// The box level drawn from a row's cells. The gift box timer draws one every few seconds, so
// the lists keep their storage between draws and `where` (the row, for messages) is written
// only when a message needs it.
template <class Where>
int DrawLevel(const std::string& randomLv, const std::string& randomWeight, Where&& where) {
    // thread_local keeps the capacity from one draw to the next, so both lists must be cleared
    // before use or the previous row's levels would join this one.
    thread_local std::vector<int> levels;
    thread_local std::vector<double> weights;
    levels.clear();
    weights.clear();
    bool bad = false;
    ForEachPart(randomLv, '#', [&](std::string_view part) {
        int lv = 0;
        // The assignment yields true, so the negation returns false and ends the walk at the first
        // unreadable part.
        if (!ParseInt(part, lv)) return !(bad = true);
        levels.push_back(std::max(1, lv));
        return true;
    });
    if (bad) {
        eng::Log::Warning(where() + " column 'RandomLv': '" + randomLv + "' is not one level or levels joined by '#'; "
                          "using " + std::to_string(levels.empty() ? 1 : levels.front()));
        // Levels read before the bad part are still in the list: "3#x" gives 3, while "x#3" gives
        // 1.
        return levels.empty() ? 1 : std::max(1, levels.front());
    }
    // A single level needs no weight, so the weight cell is not read and no random number is used
    // up.
    if (levels.size() == 1) return levels.front();

    ForEachPart(randomWeight, '#', [&](std::string_view part) {
        double w = 0.0;
        if (!ParseDouble(part, w)) {
            // Emptying the list makes the size check below fail, so one bad weight discards them
            // all instead of shifting the rest onto the wrong levels.
            weights.clear();
            return false;
        }
        weights.push_back(std::max(0.0, w));
        return true;
    });
    if (weights.size() != levels.size()) {
        eng::Log::Warning(where() + " column 'RandomWeight': '" + randomWeight + "' does not give one weight per level of '" +
                          randomLv + "'; using level " + std::to_string(levels.front()));
        return levels.front();
    }
    double total = 0.0;
    for (double w : weights) total += w;
    // With every weight at 0 there is nothing to draw from, so the first level is taken.
    if (total <= 0.0) return levels.front();

    // Walks the weights as adjoining stretches of a line. With levels 2#3#4, weights 5#3#2 and a
    // draw of 0.6, x is 6; it is not below 5, so it becomes 1, which is below 3, and level 3 is
    // returned. A level of weight 0 has no stretch and is passed over.
    double x = GameRandom::Value01() * total;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (x < weights[i]) return levels[i];
        x -= weights[i];
    }
    // Rounding left x at or above the last weight: the last level with a weight takes it.
    for (size_t i = levels.size(); i-- > 0;)
        if (weights[i] > 0.0) return levels[i];
    return levels.front();
}

// Replaces NaN and infinities by `def`. It has to run before std::clamp, which hands NaN back
// unchanged because its comparisons with NaN are false.
float Finite(float v, float def) { return std::isfinite(v) ? v : def; }

// A row copied out of the table cache (an empty row named after the wanted one when missing;
// the error was logged by ConfigTables).
ConfigTables::Row CopyRow(const std::string& table, const std::string& rowName) {
    if (const ConfigTables::Row* row = ConfigTables::GetRow(table, rowName)) return *row;
    return ConfigTables::Row{table, rowName, {}};
}

// Loads the unit names; returns the highest exponent that has a name.
int LoadUnitNames() {
    const auto& rows = ConfigTables::GetTable("UnitInfo");
    if (rows.empty()) return PlayerState::kBuiltInMaxExponent;  // the built-in names stay (error logged)
    std::vector<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Without an "Exponent" column the row's position serves as its exponent.
        const int exponent = rows[i].Find("Exponent") ? ConfigTables::RowInt(&rows[i], "Exponent", static_cast<int>(i))
                                                      : static_cast<int>(i);
        // The upper bound keeps a mistyped exponent from growing the list to a huge size.
        if (exponent < 0 || exponent > 100000) continue;
        // Exponents left out of the table keep an empty name: rows for 0, 1 and 3 make four
        // entries with number 2 empty, and the function returns 3.
        if (names.size() <= static_cast<size_t>(exponent)) names.resize(static_cast<size_t>(exponent) + 1);
        names[static_cast<size_t>(exponent)] = ConfigTables::RowText(&rows[i], "Unit");
    }
    const int highest = static_cast<int>(names.size()) - 1;
    BigValue::SetUnitNames(std::move(names));
    // If every row was skipped the list is empty and `highest` is -1, so the result is raised to
    // 0.
    return std::max(0, highest);
}

// Grows the plot file to `target` records with empty plots.
void GrowPlotFile(int target) {
    std::vector<BlockRecord> records = BlockSaveFile::ReadAll();
    if (static_cast<int>(records.size()) >= target) return;
    // New ids start above the largest one in the file, so they cannot clash with existing plots
    // even when the ids have gaps. An empty file starts at 0.
    int nextId = 0;
    for (const BlockRecord& r : records) nextId = std::max(nextId, r.BlockId + 1);
    std::vector<BlockRecord> added;
    while (static_cast<int>(records.size() + added.size()) < target) {
        BlockRecord r;
        r.BlockId = nextId++;
        added.push_back(r);
    }
    // Only the new records are handed over. A target at or below the present count, even a
    // negative one, has already returned and changes nothing.
    BlockSaveFile::SaveAll(added);
}

// The online counter's origin: the counter's value and the engine's unscaled time at its last
// (re)start. The counter is the one plus the time since the other, so it cannot drift.
struct OnlineOrigin {
    int64_t baseMs = 0;
    double unscaled = 0.0;
};

OnlineOrigin& Origin() {
    static OnlineOrigin origin;
    return origin;
}

int64_t ToMilliseconds(double seconds) {
    // NaN, infinite and negative times become 0, since converting them to an integer would be
    // undefined or give a negative count.
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    // The cap gives at most 9.0e15 ms, which fits int64_t and is still below 2^53, so a double
    // holds it exactly.
    return static_cast<int64_t>(std::llround(std::min(seconds, 9.0e12) * 1000.0));
}

// The counter now is `seconds`, counting on from this moment.
void SetOnlineBase(double seconds) {
    const int64_t ms = ToMilliseconds(seconds);
    // Value and moment are replaced together; changing only one would make the next tick add the
    // wrong stretch of time. onlineTime is derived from the rounded milliseconds so that it agrees
    // with the base exactly.
    Origin() = OnlineOrigin{ms, eng::Time::unscaledTime()};
    PlayerState::onlineTime = static_cast<double>(ms) / 1000.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Loading

void PlayerState::LoadAll() {
    // 1. The plot file.
    const RecordFile::OpenResult plots =
        BlockSaveFile::Open(StoredValue::Int("BlockNum", 1, StoredValue::kMaxPlots));
    // Kept for later callers, because a file made for the first time is treated differently from
    // one made again after a failed open.
    plotFileCreated = plots == RecordFile::OpenResult::Created;

    // 2. The unit names first: they bound the stored amounts.
    maxMoneyExponent = LoadUnitNames();

    // 3. Stored values, each checked once here (StoredValue).
    coins = StoredValue::Money("Coins", SaveStore::DefaultDouble("Coins"), maxMoneyExponent);
    incomeAll = StoredValue::Money("IncomeAll", 0.0, maxMoneyExponent);
    diamonds = StoredValue::Money("Diamond", 0.0, maxMoneyExponent);
    pathCoins = StoredValue::Money("PathCoins", 0.0, maxMoneyExponent);
    incomeSecond = StoredValue::Money("IncomeSecond", 0.0, maxMoneyExponent);
    exp = StoredValue::Int("Exp", 0, StoredValue::kMaxExp);
    allExp = StoredValue::Int("AllExp", 0, StoredValue::kMaxExp);
    level = StoredValue::Int("Level", 1, std::numeric_limits<int>::max());
    maxBuildLv = StoredValue::Int("GetMaxBuildLv", 1, std::numeric_limits<int>::max());
    userRank = StoredValue::Int("UserRank", -1, std::numeric_limits<int>::max());
    incomeBuffNum = StoredValue::Float("IncomeBuffNum", kMinMultiplier, StoredValue::kMaxMultiplier);
    speedBuffNum = StoredValue::Float("SpeedBuffNum", kMinMultiplier, StoredValue::kMaxMultiplier);
    cutPriceBuffNum = StoredValue::Float("CutPriceBuffNum", 0.0f, kMaxCutPrice);
    offLineIncomeBuffNum = StoredValue::Float("OffLineIncomeBuffNum", kMinMultiplier, StoredValue::kMaxMultiplier);
    // The speed boost stores at most 12 h; more than that but not absurd is cut to 12 h.
    speedBuffTime = std::min(StoredValue::Float("SpeedBuffTime", 0.0f, StoredValue::kMaxBoostSeconds), kMaxSpeedBuffTime);
    buffIncomeTime = StoredValue::Float("BuffIncomeTime", 0.0f, StoredValue::kMaxBoostSeconds);
    isExitFree = StoredValue::Int("IsExitFree", 0, 1);
    freeShopTime = 0.0f;
    // Resumes the counter where the last run left it. ComputeOfflineTime adds it to the stored
    // stamp to find when the game last ran, so it must not be reset here.
    SetOnlineBase(StoredOnlineTime());
    offlineSeconds = 0;
    boostTimeAtReturn = 0.0f;

    // 4. Level rows (sets ConfigTables::levelCount); a level above the table is the top level.
    const int levels = static_cast<int>(ConfigTables::GetTable("UserInfo").size());
    if (levels > 0 && level > levels) {
        eng::Log::Warning("player state: stored \"Level\" " + std::to_string(level) + " is above the last level " +
                          std::to_string(levels) + "; using " + std::to_string(levels));
        // Corrects the value in memory only; the stored one stays until SetLevel writes it.
        level = levels;
    }
    RefreshLevelRows();

    // 5. Tables: building rows, unlockLv, then the owed boxes (bounded by the building levels).
    buildRows.clear();
    const size_t buildLevels = ConfigTables::GetTable("BuildInfo").size();
    for (size_t lv = 1; lv <= buildLevels; ++lv) buildRows.push_back(CopyRow("BuildInfo", "Build" + std::to_string(lv)));
    if (!buildRows.empty() && maxBuildLv > static_cast<int>(buildRows.size())) {
        eng::Log::Warning("player state: stored \"GetMaxBuildLv\" " + std::to_string(maxBuildLv) +
                          " is above the last building level " + std::to_string(buildRows.size()) + "; using " +
                          std::to_string(buildRows.size()));
        maxBuildLv = static_cast<int>(buildRows.size());
    }
    // Has to follow the limit on maxBuildLv above, as BuildRow returns null for a level outside
    // the table.
    unlockLv = std::max(1, ConfigTables::RowInt(BuildRow(maxBuildLv), "UnlockLv", 1));
    // Emptied only; LoadDialRows fills it on first use.
    dialRows.clear();
    pendingBoxLevels = BoxLevelsFromText(SaveStore::GetString("BoxLevel"));

    // 6. Record files.
    if (plots != RecordFile::OpenResult::Opened) {
        // The grid gets the plots the player's level grants (start-up buys two for a new file).
        const int granted = std::clamp(ConfigTables::RowInt(&levelRow, "MaxBuild", 0), 0, StoredValue::kMaxPlots);
        // A first-time file gets two plots fewer than granted, so 6 granted means 4 made here. A
        // file made again gets all of them.
        GrowPlotFile(plots == RecordFile::OpenResult::Created ? granted - 2 : granted);
        // The stored income came from buildings that the new plot file no longer has, so keeping
        // it would pay for nothing.
        if (!incomeSecond.IsZero()) {
            eng::Log::Warning("player state: the plot file was made anew, so no building is earning; income per second "
                              "set to 0");
            SetIncomeSecond(BigValue());
        }
    }
    BuildSaveFile::Open(static_cast<int>(buildRows.size()));
    buildRecords.clear();
    // BuildRecordOf finds a record by position, so a record is kept only if its level is the next
    // expected one. Levels 1, 2, 4 keep 1 and 2, since 4 would otherwise sit in the place of 3.
    for (const BuildRecord& r : BuildSaveFile::ReadAll())
        if (r.BuildLv == static_cast<int>(buildRecords.size()) + 1) buildRecords.push_back(r);  // one per level, in order

    TaskSaveFile::Open(ConfigTables::GetTable("TaskInfo"));
    taskRecords = TaskSaveFile::ReadAll();
    // Needs both the build records and the task records, hence its place after the two reads.
    CountPastPurchases();

    SkillSaveFile::Open(ConfigTables::GetTable("BuffInfo"));
    skillSteps = SkillSaveFile::ReadAll();
    RecomputeSkillStates();

    // 7. Road capacity of the level.
    maxPaths = levelRow.cells.empty() ? 0 : ConfigTables::RowInt(&levelRow, "MaxBuildPlay", 0);
}

void PlayerState::RefreshLevelRows() {
    const int count = static_cast<int>(ConfigTables::GetTable("UserInfo").size());
    // With an empty table the level is left alone, and both rows below come back without cells.
    if (count > 0) level = std::clamp(level, 1, count);
    levelRow = CopyRow("UserInfo", "User" + std::to_string(level));
    // At the top level the next row is the current row again, so readers cannot tell from a
    // missing row that the top is reached.
    nextLevelRow = CopyRow("UserInfo", "User" + std::to_string(count > 0 ? std::min(level + 1, count) : level + 1));
    maxPaths = levelRow.cells.empty() ? 0 : ConfigTables::RowInt(&levelRow, "MaxBuildPlay", 0);
}

void PlayerState::LoadDialRows() {
    // Copies the table once and keeps it until LoadAll clears it. An empty table is asked for
    // again on the next call.
    if (!dialRows.empty()) return;
    dialRows = ConfigTables::GetTable("DialInfo");
}

void PlayerState::ReloadTasks() {
    taskRecords = TaskSaveFile::ReadAll();
    CountPastPurchases();
}

// Brings the "buy a building of this level" tasks up to the purchase counts in the build records
// and saves the ones that moved. Progress only ever rises. Returns true only if some task became
// claimable during this call, so one that was claimable before does not report again.
bool PlayerState::CountPastPurchases(int boughtLevel) {
    bool reached = false;
    for (TaskRecord& t : taskRecords) {
        // Tasks with IsGet set and tasks without a building level are left untouched.
        if (t.IsGet != 0 || t.NeedBuildLv <= 0) continue;
        const BuildRecord* bought = BuildRecordOf(t.NeedBuildLv);
        int count = bought ? bought->BuyCount : 0;
        // A purchase just made moves its task by at least one, even if the build record's count is
        // behind: progress 4 with BuyCount 3 becomes 5.
        if (t.NeedBuildLv == boughtLevel) count = std::max(count, t.CurAchieveNum + 1);
        count = std::min(count, StoredValue::kMaxCount);
        if (count <= t.CurAchieveNum) continue;
        // Read before the count changes, or the change to claimable could not be seen.
        const bool was = t.IsClaimable();
        t.CurAchieveNum = count;
        SaveTaskRecord(t);
        reached |= !was && t.IsClaimable();
    }
    return reached;
}

// ---------------------------------------------------------------------------------------------
// Setters

void PlayerState::SetCoins(const BigValue& v) {
    // As in the other setters here, the field and the stored value change together. Assigning the
    // field alone would lose the change at the next load.
    coins = v;
    coins.Store("Coins");
}

void PlayerState::SetIncomeAll(const BigValue& v) {
    incomeAll = v;
    incomeAll.Store("IncomeAll");
}

void PlayerState::SetDiamonds(const BigValue& v) {
    diamonds = v;
    diamonds.Store("Diamond");
}

void PlayerState::SetPathCoins(const BigValue& v) {
    pathCoins = v;
    pathCoins.Store("PathCoins");
}

void PlayerState::SetIncomeSecond(const BigValue& v) {
    incomeSecond = v;
    incomeSecond.Store("IncomeSecond");
}

void PlayerState::SetExp(int v) {
    exp = v;
    SaveStore::Set("Exp", v);
}

void PlayerState::SetAllExp(int v) {
    allExp = v;
    SaveStore::Set("AllExp", v);
}

void PlayerState::SetLevel(int v) {
    const int count = ConfigTables::levelCount;
    level = count > 0 ? std::clamp(v, 1, count) : std::max(1, v);
    // Stores the limited level rather than `v`. The rows are refreshed last because they are
    // looked up by the new level, and maxPaths changes with them.
    SaveStore::Set("Level", level);
    RefreshLevelRows();
}

void PlayerState::SetMaxBuildLv(int v) {
    maxBuildLv = std::max(1, v);
    // The limit applies only when building rows are loaded; otherwise just the lower bound of 1
    // holds.
    if (!buildRows.empty()) maxBuildLv = std::min(maxBuildLv, static_cast<int>(buildRows.size()));
    SaveStore::Set("GetMaxBuildLv", maxBuildLv);
    // The present unlockLv is the fallback, so a missing row or cell does not take back what is
    // already unlocked.
    unlockLv = std::max(1, ConfigTables::RowInt(BuildRow(maxBuildLv), "UnlockLv", unlockLv));
}

void PlayerState::SetUserRank(int v) {
    userRank = v;
    SaveStore::Set("UserRank", v);
}

void PlayerState::SetIncomeBuffNum(float v) {
    incomeBuffNum = v;
    SaveStore::Set("IncomeBuffNum", v);
}

void PlayerState::SetSpeedBuffNum(float v) {
    speedBuffNum = v;
    SaveStore::Set("SpeedBuffNum", v);
}

void PlayerState::SetCutPriceBuffNum(float v) {
    cutPriceBuffNum = v;
    SaveStore::Set("CutPriceBuffNum", v);
}

void PlayerState::SetOffLineIncomeBuffNum(float v) {
    offLineIncomeBuffNum = v;
    SaveStore::Set("OffLineIncomeBuffNum", v);
}

void PlayerState::SetSpeedBuffTime(float seconds) {
    // Anything above the maximum is cut off, and a time that is not finite counts as no boost.
    speedBuffTime = std::clamp(Finite(seconds, 0.0f), 0.0f, kMaxSpeedBuffTime);
    SaveStore::Set("SpeedBuffTime", speedBuffTime);
}

void PlayerState::SetBuffIncomeTime(float seconds) {
    buffIncomeTime = std::max(0.0f, Finite(seconds, 0.0f));
    SaveStore::Set("BuffIncomeTime", buffIncomeTime);
}

// The boost counts through the session flag, not through the remaining time, so whoever changes
// buffIncomeTime has to keep the flag in step, as the two methods below do.
float PlayerState::IncomeMultiplier() { return income_boost::Multiplier(incomeBuffNum, SessionState::isIncomeUp); }

void PlayerState::GrantIncomeBoost(float seconds) {
    // Adds to the time still left, so a second boost extends the first instead of replacing it.
    SetBuffIncomeTime(buffIncomeTime + seconds);
    SessionState::isIncomeUp = true;
}

void PlayerState::EndIncomeBoost() {
    SetBuffIncomeTime(0);
    SessionState::isIncomeUp = false;
}

void PlayerState::SetIsExitFree(int v) {
    isExitFree = v;
    SaveStore::Set("IsExitFree", v);
}

// `lv` is one-based; null for a level outside the table. The pointer goes into buildRows and must
// not be kept across LoadAll, which rebuilds the list.
const ConfigTables::Row* PlayerState::BuildRow(int lv) {
    if (lv < 1 || lv > static_cast<int>(buildRows.size())) return nullptr;
    return &buildRows[static_cast<size_t>(lv - 1)];
}

// Null outside the loaded records. The caller may change the record through the pointer, but the
// change reaches the file only through SaveBuildRecord.
BuildRecord* PlayerState::BuildRecordOf(int lv) {
    if (lv < 1 || lv > static_cast<int>(buildRecords.size())) return nullptr;
    return &buildRecords[static_cast<size_t>(lv - 1)];
}

BigValue PlayerState::IncomeOfLevel(int lv) {
    const ConfigTables::Row* row = BuildRow(lv);
    if (!row) return BigValue();
    // "ProfitSec" is the mantissa and "Units" the exponent. An unknown level earns zero.
    return BigValue(ConfigTables::RowDouble(row, "ProfitSec", 0), ConfigTables::RowInt(row, "Units", 0));
}

// Sums the table income of occupied plots with BuildState 1, without boosts or multipliers. It
// neither reads nor changes incomeSecond.
BigValue PlayerState::CountedIncome(const std::vector<BlockRecord>& records) {
    BigValue sum;
    for (const BlockRecord& r : records)
        if (r.BuildState == 1 && r.IsOccupied()) sum += IncomeOfLevel(r.BuildLv);
    return sum;
}

bool PlayerState::SaveBuildRecord(const BuildRecord& record) { return BuildSaveFile::Save(record); }

bool PlayerState::SaveTaskRecord(const TaskRecord& record) { return TaskSaveFile::Save(record); }

// ---------------------------------------------------------------------------------------------
// Gift boxes owed

void PlayerState::AddPendingBoxes(int lv, int count) {
    // A level below 1 is raised to 1. A count of 0 or less adds nothing, though the list is still
    // stored.
    for (int i = 0; i < count; ++i) pendingBoxLevels.push_back(std::max(1, lv));
    SavePendingBoxLevels();
}

void PlayerState::RemoveFirstPendingBox() {
    // Boxes leave in the order they were added. With none owed this only stores the empty list.
    if (!pendingBoxLevels.empty()) pendingBoxLevels.erase(pendingBoxLevels.begin());
    SavePendingBoxLevels();
}

void PlayerState::SavePendingBoxLevels() { SaveStore::Set("BoxLevel", BoxLevelsToText(pendingBoxLevels)); }

// Each level is written after a comma, so 3 and 5 give ",3,5" and an empty list gives an empty
// text. BoxLevelsFromText skips the empty part before the first comma.
std::string PlayerState::BoxLevelsToText(const std::vector<int>& levels) {
    std::string text;
    for (int lv : levels) text += "," + std::to_string(lv);
    return text;
}

std::vector<int> PlayerState::BoxLevelsFromText(const std::string& text) {
    std::vector<int> levels;
    for (const std::string& part : Split(text, ',')) {
        if (part.empty()) continue;
        int lv = 0;
        // 0 means that the building table did not load. Then only the lower bound is checked, so a
        // missing table does not cost the player the boxes owed.
        const int top = static_cast<int>(buildRows.size());
        if (ParseInt(part, lv) && lv >= 1 && (top == 0 || lv <= top)) {
            levels.push_back(lv);
        } else {
            eng::Log::Warning("player state: owed gift box level '" + part + "' in the setting \"BoxLevel\" is not a "
                              "building level" + (top > 0 ? " (1.." + std::to_string(top) + ")" : std::string()) +
                              "; that box is dropped");
        }
    }
    return levels;
}

// ---------------------------------------------------------------------------------------------
// Random box levels

int PlayerState::RandomBoxLevel(int table, int maxBuildLevel) {
    // Any value other than kBoxTableHigh selects the normal table.
    const bool high = table == kBoxTableHigh;
    const std::string name = high ? "HighRandomInfo" : "RandomInfo";
    const std::string prefix = high ? "HighRandom" : "Random";
    const int rows = static_cast<int>(ConfigTables::GetTable(name).size());
    if (rows == 0) return 1;  // the table error is logged by ConfigTables
    // Rows go by the highest building level reached, and levels past the end use the last row:
    // with 40 rows, level 45 draws from row 40.
    const std::string rowName = prefix + std::to_string(std::clamp(maxBuildLevel, 1, rows));
    const ConfigTables::Row* row = ConfigTables::GetRow(name, rowName);
    if (!row) return 1;
    // The message text is built by a lambda so that the usual draw, which logs nothing, makes no
    // string for it.
    return DrawLevel(ConfigTables::RowText(row, "RandomLv"), ConfigTables::RowText(row, "RandomWeight"),
                     [&] { return "table '" + name + "' row '" + rowName + "'"; });
}

int PlayerState::DrawBoxLevel(const std::string& randomLv, const std::string& randomWeight, const std::string& where) {
    return DrawLevel(randomLv, randomWeight, [&] { return where; });
}

// ---------------------------------------------------------------------------------------------
// Offline earnings

int64_t PlayerState::MaxOfflineSeconds() {
    const float hours = StoredValue::Float("MaxOffLineTime", 0.0f, StoredValue::kMaxOfflineHours);
    // Hours may be fractional: 2.5 gives 9000 seconds. The setting is read again on each call.
    return std::llround(static_cast<double>(hours) * 3600.0);
}

// Seconds covered by the speed boost count twice, and the boost cannot cover more than the time
// away: 600 s away gives 700 with 100 s of boost and 1200 with 1000 s.
double PlayerState::OfflineEffectiveSeconds(int64_t seconds, double boostAtReturn) {
    const double away = static_cast<double>(std::max<int64_t>(0, seconds));
    return away + std::clamp(boostAtReturn, 0.0, away);
}

BigValue PlayerState::OfflineAmount(double e) {
    const BigValue& in = incomeSecond;
    // Away time pays half the income, scaled by the offline and income multipliers. The exponent
    // is passed on unchanged, so only mantissas are multiplied: mantissa 4, both multipliers 1 and
    // e = 700 give 1400 at the same exponent.
    return BigValue(in.Mantissa() * (offLineIncomeBuffNum * 0.5) * IncomeMultiplier() * e, in.Exponent());
}

BigValue PlayerState::OfflineReward() { return StoredValue::Money(kOfflineRewardKey, 0.0, maxMoneyExponent); }

int64_t PlayerState::OfflineRewardSeconds() {
    if (!HasOfflineReward()) return 0;
    // Half the int64_t range as upper bound leaves room for ComputeOfflineTime to add further
    // seconds without overflow.
    return StoredValue::Long(kOfflineRewardTimeKey, 0, std::numeric_limits<int64_t>::max() / 2, 0);
}

void PlayerState::SetOfflineReward(const BigValue& amount, int64_t seconds) {
    // Amount and seconds are kept consistent: without a positive amount both are stored as zero,
    // whatever `seconds` says.
    const bool some = amount.Mantissa() > 0.0;
    (some ? amount : BigValue()).Store(kOfflineRewardKey);
    SaveStore::Set(kOfflineRewardTimeKey, some ? std::max<int64_t>(0, seconds) : int64_t{0});
}

void PlayerState::ClearOfflineReward() {
    // The seconds must be counted before the reward is cleared, since afterwards
    // OfflineRewardSeconds returns 0.
    Statistics::Add(Statistics::Counter::AwaySecondsPaid, OfflineRewardSeconds());
    SetOfflineReward(BigValue(), 0);
}

// Measures the time since the game last ran, shortens the speed boost by it and books the pay.
// Returns true only when this call added a payout. Each call moves the stamp and restarts the
// counter, so the same stretch cannot be paid twice.
bool PlayerState::ComputeOfflineTime() {
    const int64_t now = GameClock::NowUtcSeconds();
    const double counted = std::isfinite(onlineTime) ? std::max(0.0, onlineTime) : 0.0;
    offlineSeconds = 0;
    // Taken before the boost is shortened below, because the payout needs the boost as it stood
    // when the time away began.
    boostTimeAtReturn = speedBuffTime;

    bool due = false;
    int64_t newStamp = now;
    // Without a stamp, as on a first run, there is nothing to measure from, so the call just sets
    // one.
    if (SaveStore::HasKey(kOfflineStampKey)) {
        const int64_t stamp = StoredValue::Long(kOfflineStampKey, 0, std::numeric_limits<int64_t>::max(), now);
        // The clock counts whole seconds and the counter milliseconds: the last clock reading
        // surely seen is the stamp plus the whole seconds counted (a fraction more would make
        // every time away a second short once the floor is taken).
        const double lastSeen = static_cast<double>(stamp) + std::floor(counted + 1e-6);
        const double awayExact = static_cast<double>(now) - lastSeen;
        if (awayExact < -kClockSetBackTolerance) {
            // The clock was set back: nothing is owed, and the stamp keeps the latest moment known.
            newStamp = static_cast<int64_t>(std::ceil(lastSeen));
            eng::Log::Info("player state: the clock is behind the last time the game ran; no offline earnings");
        } else {
            // A clock that is behind by no more than the tolerance counts as no time away.
            const int64_t away = static_cast<int64_t>(std::floor(std::max(0.0, awayExact)));
            // The boost runs down by the full time away, not by the capped time that is paid.
            SetSpeedBuffTime(static_cast<float>(std::max(0.0, static_cast<double>(speedBuffTime) - static_cast<double>(away))));
            const int64_t capped = std::min(away, MaxOfflineSeconds());
            // Shorter absences are not paid and not saved up, because the stamp moves to now
            // regardless.
            if (capped >= kMinOfflineSeconds) {
                offlineSeconds = capped;
                due = true;
            }
        }
    }
    // The payout of these seconds joins any payout not yet paid, in the same save point as the
    // stamp that stops them being counted again.
    if (due)
        SetOfflineReward(OfflineReward() + OfflineAmount(OfflineEffectiveSeconds(offlineSeconds, boostTimeAtReturn)),
                         OfflineRewardSeconds() + offlineSeconds);
    // Stamp and counter belong together, as the last moment seen is their sum. Moving the stamp
    // without restarting the counter would count the online seconds again next time.
    SaveStore::Set(kOfflineStampKey, newStamp);
    RestartOnlineTime();
    SaveStore::Save();
    return due;
}

// ---------------------------------------------------------------------------------------------
// Online counter

void PlayerState::RestartOnlineTime() {
    // The stretch that ends here joins the time played (saved with the counter's restart).
    if (std::isfinite(onlineTime) && onlineTime >= 1.0)
        Statistics::Add(Statistics::Counter::PlaySeconds, static_cast<int64_t>(std::floor(onlineTime)));
    // The part of a second beyond the whole ones is not added to the play time and is dropped
    // here.
    SetOnlineBase(0.0);
    SaveStore::Store().SetDouble(kOnlineTimeKey, 0.0);
}

void PlayerState::TickOnlineTime(bool foreground) {
    const OnlineOrigin origin = Origin();
    const int64_t current = ToMilliseconds(onlineTime);
    if (!foreground) {
        // Holds still: counting goes on from here when the game comes back.
        Origin() = OnlineOrigin{current, eng::Time::unscaledTime()};
        return;
    }
    // Derived from the origin rather than summed per tick: a base of 2000 ms set at 10.0 s gives
    // 5500 ms at 13.5 s. The origin itself stays put while in the foreground.
    const double since = std::max(0.0, eng::Time::unscaledTime() - origin.unscaled);
    // The larger of the two keeps the counter from running backwards.
    const int64_t ms = std::max(current, origin.baseMs + ToMilliseconds(since));
    // Skips the write when no millisecond has passed, unless the key is missing and has to be
    // created.
    if (ms == current && SaveStore::Store().HasKey(kOnlineTimeKey)) return;
    onlineTime = static_cast<double>(ms) / 1000.0;
    // Straight to the platform store (the key is accruing: saved within a second).
    SaveStore::Store().SetDouble(kOnlineTimeKey, onlineTime);
}

double PlayerState::StoredOnlineTime() {
    const eng::SettingsStore& store = SaveStore::Store();
    if (!store.HasKey(kOnlineTimeKey)) return 0.0;
    const double v = store.GetDouble(kOnlineTimeKey, 0.0);
    if (!std::isfinite(v) || v < 0.0) {
        eng::Log::Warning(std::string("player state: the stored \"") + kOnlineTimeKey +
                          "\" is not a number of seconds at or above 0; the online counter starts from 0");
        return 0.0;
    }
    // Passing through milliseconds applies the same rounding and upper limit as the running
    // counter.
    return static_cast<double>(ToMilliseconds(v)) / 1000.0;
}

// ---------------------------------------------------------------------------------------------
// Skills

std::string PlayerState::SkillLevelKey(int kind) { return "equipmentId" + std::to_string(kind); }

// Picks the step to show for a kind: the lowest one not owned, or the highest owned one when all
// are. Null if the kind has no steps. The pointer goes into skillSteps, so it does not outlive a
// reload of that list.
const SkillStep* PlayerState::GetSkillStep(int kind) {
    const SkillStep* nextStep = nullptr;
    const SkillStep* topOwned = nullptr;
    for (const SkillStep& s : skillSteps) {
        if (s.kind != kind) continue;
        if (s.state != SkillStep::kOwned) {
            if (!nextStep || s.level < nextStep->level) nextStep = &s;
        } else if (!topOwned || s.level > topOwned->level) {
            topOwned = &s;
        }
    }
    return nextStep ? nextStep : topOwned;
}

void PlayerState::RecomputeSkillStates() {
    bool changed = false;
    for (SkillStep& s : skillSteps) {
        // The stored number is one below the level bought: a stored 2 means 3, so steps 1 to 3 are
        // owned, 4 is next and 5 onward are unreachable. The lower bound makes step 1 owned even
        // when -1 is stored.
        const int bought = std::max(1, StoredValue::Int(SkillLevelKey(s.kind), -1, StoredValue::kMaxSkillLevel) + 1);
        const int state = s.level <= bought       ? SkillStep::kOwned
                          : s.level == bought + 1 ? SkillStep::kNext
                                                  : SkillStep::kUnreachable;
        if (s.state != state) {
            s.state = state;
            changed = true;
        }
    }
    // The file follows the stored skill levels, so it is rewritten only when some state differed.
    if (changed) SkillSaveFile::SaveAll(skillSteps);
}

// ---------------------------------------------------------------------------------------------
// Texts

std::string PlayerState::RewardTypeUnit(const std::string& rewardType) {
    // Types are compared as text, so "01" or " 1" gets the empty unit too.
    if (rewardType == "1") return "h";
    if (rewardType == "3") return "s";
    if (rewardType == "4") return "coins";
    return "";  // "2", "5" and anything else
}
