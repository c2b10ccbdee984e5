#pragma once
// The save point: the one place where the game's state reaches the disk.
//
// Game code changes state in memory only: settings through SaveStore, records through the
// record files (RecordFile::SaveRow / Write mark a file changed). At the end of every frame the
// engine calls Run(false); when something changed, one save point writes all of it:
//
//   1. each changed record file is encrypted and stamped with the new generation G;
//   2. one SQLite transaction writes the changed settings, "SaveGeneration" = G and the
//      encrypted text of each changed record file (the "documents" table); the commit is
//      synced to disk. This commit is the moment the frame's state is saved;
//   3. each changed record file is replaced on disk (written beside, renamed over).
//
// A crash before the commit leaves the previous save point whole (database and files of
// generation G-1). A crash after it leaves the database at G, and each record file at G or
// older: the next start (SaveRecovery) writes the database's copy over any file that differs.
// So every start finds one state the game really had.
//
// Settings that only accrue every frame (coins from production, the online counter, boost
// timers) do not call for a save of their own: they are saved with the next other change, or
// one second after the last save point at the latest. Anything else (a purchase, a merge, a
// level, a record file) is saved at the end of the frame that changed it. Pause, quit and the
// termination signals run a save point at once (Run(true)). A backup set is made every few
// minutes of play and at quit (SaveBackups). Once a second at most the log of commits is
// copied into the database file (a checkpoint), so a lost or damaged log loses at most that.
// The generation only grows (it stays at its largest value rather than wrap around); start-up
// continues it above every generation the profile holds. docs/saving.md has the whole picture.
#include <cstdint>
#include <optional>
#include <string>

#include "core/SaveGeneration.h"

class SavePoint {
public:
    /// The settings key of the generation of the last save point.
    static constexpr const char* kGenerationKey = SaveGeneration::kKey;
    /// The settings key of the wall-clock time (UTC seconds) of the last save point.
    static constexpr const char* kTimeKey = SaveGeneration::kTimeKey;
    /// Accruing changes wait at most this long (seconds of real time).
    static constexpr double kAccrualDelay = 1.0;
    /// The log of committed save points is copied into the database file at most this often.
    static constexpr double kCheckpointInterval = 1.0;
    /// After a failed write the next try waits this long.
    static constexpr double kRetryDelay = 1.0;

    /// Writes what changed: at once when `force` or when anything but accruing settings
    /// changed, else once kAccrualDelay has passed since the last save point. True when
    /// everything is on disk (or nothing needed writing).
    static bool Run(bool force);
    /// Asks for a save point at the end of this frame even if only accruing keys changed.
    static void Request();
    /// The generation of the last save point (SaveGeneration::Current).
    static int64_t Generation() { return SaveGeneration::Current(); }
    /// The generation stored in `store`, when it is one (SaveGeneration::Stored).
    static std::optional<int64_t> StoredGeneration(const eng::SettingsStore& store) {
        return SaveGeneration::Stored(store);
    }
    /// The last save point could not write, and the next one is being retried every second.
    static bool Failing();
    /// ... because the disk is full (the game tells the player; saving resumes by itself when
    /// there is room again).
    static bool DiskFull();
    /// Keys that only accrue (see above).
    static bool IsAccruing(const std::string& key);
    /// Forgets timing state (a new boot).
    static void Reset();
    /// Number of save points that wrote something, and of record files written (for tests and
    /// benchmarks).
    static int64_t WriteCount();
    static int64_t FileWriteCount();
    /// Real time spent writing, in nanoseconds (for benchmarks).
    static int64_t WriteNanoseconds();
    /// The part of it this thread spent computing (not waiting for the disk), in nanoseconds.
    static int64_t WriteCpuNanoseconds();
};
