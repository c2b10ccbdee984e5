#pragma once
// The save generation: the number of the save point that wrote the save, kept in the settings
// (and stamped on every record file it wrote). The save point (SavePoint) counts it up; the
// backups (SaveBackups) and start-up (SaveRecovery) read it to tell which save is newest.
#include <cstdint>
#include <optional>

namespace eng {
class SettingsStore;
}

struct SaveGeneration {
    /// The settings key of the generation of the last save point.
    static constexpr const char* kKey = "SaveGeneration";
    /// The settings key of the wall-clock time (UTC seconds) of the last save point.
    static constexpr const char* kTimeKey = "SaveTime";

    /// The generation of the last save point (0 before the first, or when the stored one is not
    /// a generation; start-up then sets it from what else the profile holds).
    static int64_t Current();
    /// The generation stored in `store`, when it is one: a whole number from 0 up, stored as a
    /// number or as its text. Anything else (text, a fraction, NaN, a negative number) is none.
    static std::optional<int64_t> Stored(const eng::SettingsStore& store);
};
