#pragma once
// The one global record of the player's progress: loaded once at start (LoadAll) and saved key
// by key as it changes. Every field is a public static, read and written by the session, the
// world and the windows; the setters below change a field and store it under its key (the
// settings store is flushed by SaveStore::Save, on pause and on quit).
//
// Record files (encrypted, under the profile's data/ folder): plots "BlockInfoXML"
// (BlockSaveFile), building history "BuildInfoXML" (BuildSaveFile), tasks "TaskInfoXML"
// (TaskSaveFile), skills "BuffInfoXML" (SkillSaveFile). They are made on first run from the
// tables; a broken one is kept aside as <file>.broken and remade (RecordFile).
#include <cstdint>
#include <string>
#include <vector>

#include "core/BigValue.h"
#include "core/BlockRecord.h"
#include "core/BuildRecord.h"
#include "core/ConfigTables.h"
#include "core/SkillStep.h"
#include "core/TaskRecord.h"

class PlayerState {
public:
    // [SECTION] Constants
    static constexpr float kMaxSpeedBuffTime = 43200.0f;  // the speed boost stores at most 12 h
    /// The last moment seen may lie this far ahead of the clock without the clock counting as set
    /// back (whole-second clock against a frame-time counter).
    static constexpr double kClockSetBackTolerance = 2.0;
    static constexpr int64_t kMinOfflineSeconds = 180;    // offline earnings are due from 3 min away
    static constexpr float kMinMultiplier = 0.01f;        // a stored multiplier below this is absurd (0 stops earning)
    static constexpr float kMaxCutPrice = 1.0f;           // "CutPriceBuffNum" is a share of the price, 0..1
    static constexpr int kBuiltInMaxExponent = 680;       // last exponent of BigValue's built-in unit names
    static constexpr int kBoxTableFree = 0;               // RandomBoxLevel: "RandomInfo" (ordinary boxes)
    static constexpr int kBoxTableHigh = 1;               // RandomBoxLevel: "HighRandomInfo" (wheel, balloon, prizes)
    /// Settings key of the offline stamp: wall-clock UTC seconds at which the online counter
    /// "ONLINETIME" last started from 0 (UTC, so that zone and daylight-saving changes do not
    /// count as time away).
    static constexpr const char* kOfflineStampKey = "OfflineStamp";
    /// Platform key of the online counter: seconds (a whole number of milliseconds) in the
    /// foreground since the offline stamp, stored every frame (TickOnlineTime).
    static constexpr const char* kOnlineTimeKey = "ONLINETIME";
    /// Settings keys of the offline payout shown but not yet paid: the amount ("OfflineReward",
    /// "OfflineRewardUnit") and the seconds away it pays for ("OfflineRewardTime"). An amount of
    /// 0 is none.
    static constexpr const char* kOfflineRewardKey = "OfflineReward";
    static constexpr const char* kOfflineRewardTimeKey = "OfflineRewardTime";

    // [SECTION] Money (each stored as name / name + "Unit")
    static inline BigValue coins;         // "Coins" (20000 for a new player)
    static inline BigValue incomeAll;     // "IncomeAll": coins ever earned
    static inline BigValue diamonds;      // "Diamond"
    static inline BigValue pathCoins;     // "PathCoins"
    static inline BigValue incomeSecond;  // "IncomeSecond": base income per second
    /// The last exponent with a unit name ("UnitInfo"): a stored amount beyond it is absurd.
    static inline int maxMoneyExponent = kBuiltInMaxExponent;

    // [SECTION] Progress
    static inline int exp = 0;          // "Exp": experience within the level
    static inline int allExp = 0;       // "AllExp": experience ever
    static inline int level = 1;        // "Level": player level, 1..levelCount
    static inline int maxBuildLv = 1;   // "GetMaxBuildLv": highest building level reached
    static inline int unlockLv = 1;     // "UnlockLv" of the BuildInfo row of maxBuildLv: highest level sold
    static inline int userRank = -1;    // "UserRank": leaderboard rank
    static inline int maxPaths = 0;     // "MaxBuildPlay" of levelRow: citizens allowed on the road

    // [SECTION] Multipliers (skills; the setters store them). incomeBuffNum is the stored one;
    // the one in force is IncomeMultiplier(), which adds the income boost while it runs.
    static inline float incomeBuffNum = 1.0f;         // "IncomeBuffNum"
    static inline float speedBuffNum = 1.0f;          // "SpeedBuffNum"
    static inline float cutPriceBuffNum = 0.0f;       // "CutPriceBuffNum": price reduction, 0..1
    static inline float offLineIncomeBuffNum = 1.0f;  // "OffLineIncomeBuffNum"

    // [SECTION] Boosts and timers
    static inline float speedBuffTime = 0.0f;   // "SpeedBuffTime": seconds of speed boost left, 0..43200
    static inline float buffIncomeTime = 0.0f;  // "BuffIncomeTime": seconds of income boost left
    static inline int isExitFree = 0;           // "IsExitFree": the shop's free offer is ready
    static inline float freeShopTime = 0.0f;    // seconds toward the next free offer (not stored)
    /// "ONLINETIME": seconds in the foreground since the offline stamp, a whole number of
    /// milliseconds counted from the engine's unscaled clock (TickOnlineTime), never by adding
    /// frame times (a float sum of 1/30 s drifts by minutes a day).
    static inline double onlineTime = 0.0;
    static inline int64_t offlineSeconds = 0;   // set by ComputeOfflineTime: seconds owed, capped
    static inline float boostTimeAtReturn = 0;  // set by ComputeOfflineTime: speed boost left on return

    // [SECTION] Gift boxes owed ("BoxLevel": ",3,3,3,3")
    static inline std::vector<int> pendingBoxLevels;

    // [SECTION] Configuration rows and records
    static inline ConfigTables::Row levelRow;      // UserInfo row "User" + level
    static inline ConfigTables::Row nextLevelRow;  // UserInfo row "User" + min(level + 1, levelCount)
    /// The session's name for levelRow.
    static inline ConfigTables::Row& currentLevelRow = levelRow;
    static inline std::vector<ConfigTables::Row> buildRows;  // BuildInfo rows, index = level - 1
    static inline std::vector<ConfigTables::Row> dialRows;   // DialInfo rows (LoadDialRows)
    static inline std::vector<BuildRecord> buildRecords;     // index = level - 1
    static inline std::vector<TaskRecord> taskRecords;       // in task-file order
    static inline std::vector<SkillStep> skillSteps;         // in skill-file order
    /// LoadAll made a new plot file with the default plots: start-up then buys two more plots.
    static inline bool plotFileCreated = false;

    // [SECTION] Loading
    /// Start-up load, in this order: opens the plot file; the unit names; reads every stored
    /// value, each checked once (StoredValue: a bad one gives its default with one warning); the
    /// level rows (which sets ConfigTables::levelCount; a stored level above the table is the
    /// last level); the BuildInfo rows and unlockLv; the owed boxes; opens the building, task and
    /// skill files (made from the tables when missing) and recomputes the skill states; sets maxPaths. A new or remade plot file sets
    /// incomeSecond to 0 (no building on it is earning); a remade one gets as many empty plots
    /// as "MaxBuild" of the player's level grants.
    static void LoadAll();
    /// The number of player levels (ConfigTables::levelCount, known after LoadAll).
    static int LevelCount() { return ConfigTables::levelCount; }
    /// levelRow, nextLevelRow and maxPaths from `level` (clamped to 1..levelCount first).
    static void RefreshLevelRows();
    /// Loads the "DialInfo" rows into dialRows when it holds none.
    static void LoadDialRows();
    /// Reads the task file again into taskRecords (brought up to date by CountPastPurchases).
    static void ReloadTasks();
    /// Quests that ask for purchases of a building level count every purchase of that level
    /// the player ever made (its record's BuyCount), also those made before the quest showed
    /// or before quests were counted at all. Stores the records that moved; true when one of
    /// them reached its target by it. `boughtLevel` names a level just bought: its quests count
    /// that purchase at least once more than before.
    static bool CountPastPurchases(int boughtLevel = 0);

    // [SECTION] Setters that store
    static void SetCoins(const BigValue& v);         // "Coins"
    static void SetIncomeAll(const BigValue& v);     // "IncomeAll"
    static void SetDiamonds(const BigValue& v);      // "Diamond"
    static void SetPathCoins(const BigValue& v);     // "PathCoins"
    static void SetIncomeSecond(const BigValue& v);  // "IncomeSecond"
    static void SetExp(int v);                       // "Exp"
    static void SetAllExp(int v);                    // "AllExp"
    static void SetLevel(int v);                     // "Level" (clamped to 1..levelCount), then RefreshLevelRows
    /// "GetMaxBuildLv" (clamped to 1..number of building levels) and unlockLv from its row.
    static void SetMaxBuildLv(int v);
    static void SetUserRank(int v);                    // "UserRank"
    static void SetIncomeBuffNum(float v);             // "IncomeBuffNum"
    static void SetSpeedBuffNum(float v);              // "SpeedBuffNum"
    static void SetCutPriceBuffNum(float v);           // "CutPriceBuffNum"
    static void SetOffLineIncomeBuffNum(float v);      // "OffLineIncomeBuffNum"
    static void SetSpeedBuffTime(float seconds);       // "SpeedBuffTime", clamped to 0..43200
    static void SetBuffIncomeTime(float seconds);      // "BuffIncomeTime", not below 0
    /// The income multiplier in force: incomeBuffNum, times income_boost::kFactor while the
    /// income boost runs (SessionState::isIncomeUp).
    static float IncomeMultiplier();
    /// A grant of the income boost (wheel prize, offer): `seconds` more on its timer (stored)
    /// and the boost runs. A boost already running only lasts longer.
    static void GrantIncomeBoost(float seconds);
    /// The income boost's end: no time left (stored) and the boost stops.
    static void EndIncomeBoost();
    static void SetIsExitFree(int v);                  // "IsExitFree"
    /// The BuildInfo row of `level` (nullptr when out of range).
    static const ConfigTables::Row* BuildRow(int level);
    /// The record of `level` (nullptr when out of range).
    static BuildRecord* BuildRecordOf(int level);
    /// Income per second of one counted building of `level`: "ProfitSec" at exponent "Units" of
    /// its BuildInfo row (0 for a level without a row).
    static BigValue IncomeOfLevel(int level);
    /// The base income per second of a grid: the sum of IncomeOfLevel over the records whose
    /// building is counted (BuildState 1, something standing on the plot).
    static BigValue CountedIncome(const std::vector<BlockRecord>& records);
    /// Writes the record to the building file.
    static bool SaveBuildRecord(const BuildRecord& record);
    /// Writes the record to the task file.
    static bool SaveTaskRecord(const TaskRecord& record);

    // [SECTION] Gift boxes owed
    /// Appends `count` boxes of `level` and stores "BoxLevel".
    static void AddPendingBoxes(int level, int count);
    /// Removes the first owed box (if any) and stores "BoxLevel".
    static void RemoveFirstPendingBox();
    /// Stores pendingBoxLevels under "BoxLevel".
    static void SavePendingBoxLevels();
    /// The "BoxLevel" text: every level preceded by "," ({3, 3} -> ",3,3"; {} -> "").
    static std::string BoxLevelsToText(const std::vector<int>& levels);
    /// Parses the "BoxLevel" text; empty parts are skipped, a part that is not a building level
    /// (1..number of BuildInfo rows, once they are loaded) is dropped with a warning.
    static std::vector<int> BoxLevelsFromText(const std::string& text);

    // [SECTION] Random box levels
    /// The level of a gift box for a player whose highest building level is maxBuildLevel:
    /// the row "Random" + maxBuildLevel of "RandomInfo" (table kBoxTableFree) or "HighRandom" +
    /// maxBuildLevel of "HighRandomInfo" (kBoxTableHigh); maxBuildLevel is clamped to the rows
    /// of the table. The row's cells go through DrawBoxLevel. Never below 1.
    static int RandomBoxLevel(int table, int maxBuildLevel);
    /// The special rule of the wheel, balloon and prize boxes: RandomBoxLevel(kBoxTableHigh, lv).
    static int HighBoxLevel(int maxBuildLevel) { return RandomBoxLevel(kBoxTableHigh, maxBuildLevel); }
    /// The box-level rule on one row's cells. "RandomLv" one level: that level. Two levels
    /// "a#b" with "RandomWeight" "wa#wb": a with chance wa / (wa + wb), else b (one draw of
    /// GameRandom::Value01; weights below 0 count as 0; weights summing to 0 give a). Cells that
    /// do not parse give level 1 (or a) with a warning naming `where`. Never below 1.
    static int DrawBoxLevel(const std::string& randomLv, const std::string& randomWeight,
                            const std::string& where = "gift-box row");

    // [SECTION] Offline earnings
    /// The offline cap: "MaxOffLineTime" hours x 3600, rounded to the nearest second.
    static int64_t MaxOfflineSeconds();
    /// Called at start-up and on each return to the foreground. Time away = now - (stamp +
    /// whole seconds of onlineTime), with the stamp kOfflineStampKey (UTC seconds). Then:
    ///  - boostTimeAtReturn = speedBuffTime; speedBuffTime -= time away (not below 0), stored;
    ///  - offlineSeconds = min(time away, MaxOfflineSeconds()) when that is at least 180 s,
    ///    else 0; the result is true exactly when offlineSeconds > 0;
    ///  - a new stamp (now) is stored and onlineTime ("ONLINETIME") starts again from 0.
    /// No stamp yet (first run): nothing is due, the stamp is made. Time away between
    /// -kClockSetBackTolerance and 0 counts as 0 (an ordinary restart). Clock set back (time away
    /// below -kClockSetBackTolerance, logged): nothing is due, the boost is untouched and the stamp becomes the last moment
    /// known (stamp + onlineTime), so moving the clock back and forth gains nothing.
    /// When due, the payout of those seconds (OfflineAmount) is added to the payout not yet paid
    /// (OfflineReward, OfflineRewardSeconds), stored with the stamp: a crash while the window is
    /// open loses nothing, and the seconds paid for are never counted again.
    /// Flushes the settings store (stamp, counter, boost time and payout together).
    static bool ComputeOfflineTime();
    /// Seconds that count: the time away plus the part of it the speed boost covered.
    static double OfflineEffectiveSeconds(int64_t offlineSeconds, double boostAtReturn);
    /// The offline payout for `effectiveSeconds`: half the online rate of incomeSecond times the
    /// offline-income skill and the income multiplier in force.
    static BigValue OfflineAmount(double effectiveSeconds);
    /// The offline payout shown but not yet paid, as saved (0 when none; the save is its only
    /// copy), and the seconds away it pays for.
    static BigValue OfflineReward();
    static int64_t OfflineRewardSeconds();
    /// An offline payout is waiting to be paid (OfflineReward above 0).
    static bool HasOfflineReward() { return OfflineReward().Mantissa() > 0.0; }
    /// Stores the payout not yet paid (an amount of 0 clears it).
    static void SetOfflineReward(const BigValue& amount, int64_t seconds);
    /// The pending payout was paid: it is cleared, and its seconds count as time away paid.
    static void ClearOfflineReward();

    // [SECTION] Online counter
    /// Starts the counter from 0 now (ComputeOfflineTime does, with the new stamp).
    static void RestartOnlineTime();
    /// Once a frame. In the foreground: onlineTime = the value at the last (re)start plus the
    /// engine's unscaled time since then, in whole milliseconds, stored under "ONLINETIME" when it
    /// changed. In the background (`foreground` false) the counter holds still.
    static void TickOnlineTime(bool foreground);
    /// The stored counter in seconds, rounded to the millisecond ("ONLINETIME"; 0 when missing,
    /// not a number or below 0). Saves of every version hold seconds there.
    static double StoredOnlineTime();

    // [SECTION] Skills
    /// The saved level key of a kind: "equipmentId" + kind.
    static std::string SkillLevelKey(int kind);
    /// The step the skill window shows for `kind`: the lowest-level step not owned; when every
    /// step of the kind is owned, the owned step with the highest level; nullptr when the kind
    /// has no step.
    static const SkillStep* GetSkillStep(int kind);
    /// Recomputes every step's state from its kind's level key: with b = key + 1 (at least 1,
    /// since level 1 is owned from the start), level <= b owned, b + 1 next, higher unreachable.
    /// Writes the skill file when a state changed.
    static void RecomputeSkillStates();

    // [SECTION] Texts
    /// Unit suffix of a wheel reward type: "1" "h", "2" "", "3" "s", "4" "coins", others "".
    static std::string RewardTypeUnit(const std::string& rewardType);
};
