#pragma once
// Typed access to the game's saved settings, with the starting value of every key, so that a
// first run reads sensible values without any set-up.
#include <cstdint>
#include <string>

namespace eng {
class SettingsStore;
}

class SaveStore {
public:
    /// Uses `store` from now on (not owned); nullptr returns to a private in-memory store.
    static void Bind(eng::SettingsStore* store);
    /// The store in use (the bound one or the in-memory one).
    static eng::SettingsStore& Store();

    /// Stored int, or the key's default: "DialAdsCount" 3, "SoundEffect" 1, "SoundMusic" 1,
    /// "Level" 1, "GetMaxBuildLv" 1, "BlockNum" 4, "BoxLevel" 1, "UserRank" -1,
    /// "equipmentId1".."equipmentId5" -1, "SoundVolume", "MusicVolume" and "TextSize" 100 (percent),
    /// the empty key "" 20000, every other key 0.
    static int GetInt(const std::string& key);
    /// As above; a null key reads 0.
    static int GetInt(const char* key);
    /// Stored float, or 1 for "SpeedBuffNum", "IncomeBuffNum", "OffLineIncomeBuffNum",
    /// 2 for "MaxOffLineTime" (hours), else 0.
    static float GetFloat(const std::string& key);
    /// Stored double, or the caller's default.
    static double GetDouble(const std::string& key, double def);
    /// Stored double, or the key's own default: "Coins" 20000, every other key 0.
    static double GetDouble(const std::string& key);
    /// Stored 64-bit int, default 0.
    static int64_t GetLong(const std::string& key);
    /// Stored text, default "".
    static std::string GetString(const std::string& key);

    static void Set(const std::string& key, int value);
    static void Set(const std::string& key, float value);   // NaN/inf refused (warning)
    static void Set(const std::string& key, double value);  // NaN/inf refused (warning)
    static void Set(const std::string& key, int64_t value);
    static void Set(const std::string& key, const std::string& value);
    static void Set(const std::string& key, const char* value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    /// An explicit save: a save point at once (settings and changed record files together), or,
    /// when called during a frame, at the end of that frame. False (logged) on failure.
    static bool Save();

    /// The defaults used by the getters above, for callers that need them without a read.
    static int DefaultInt(const std::string& key);
    static float DefaultFloat(const std::string& key);
    static double DefaultDouble(const std::string& key);
};
