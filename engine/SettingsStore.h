#pragma once
// Typed key-value settings store: values live in memory and are flushed to an SQLite
// database in one transaction on Flush() (the game calls it on save, pause and quit).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
public:
    using Value = std::variant<int64_t, double, std::string>;

    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// Opens (creating if needed) the database at `path` and loads every value into memory.
    /// Returns false and logs the reason when the file cannot be opened or read; the store
    /// then works in memory only. An empty path means memory only.
    bool Open(const std::string& path);
    /// Writes every changed value to the database in one transaction; false (logged) on failure.
    bool Flush();
    /// Drops all unflushed changes and reloads from the database (what a crash would leave).
    void DiscardUnflushed();

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    void SetInt(const std::string& key, int v) { SetLong(key, v); }
    void SetLong(const std::string& key, int64_t v);
    void SetFloat(const std::string& key, float v) { SetDouble(key, v); }
    void SetDouble(const std::string& key, double v);
    void SetString(const std::string& key, const std::string& v);

    /// Typed reads: a stored number of the other numeric kind converts; text that is not a
    /// number, or a missing key, gives `def`.
    int GetInt(const std::string& key, int def = 0) const;
    int64_t GetLong(const std::string& key, int64_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    double GetDouble(const std::string& key, double def = 0.0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;

    std::optional<Value> Get(const std::string& key) const;
    const std::map<std::string, Value>& All() const { return values_; }
    const std::string& Path() const { return path_; }

private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
    std::map<std::string, Value> values_;
    std::map<std::string, bool> dirty_;  // key -> true: write, false: delete
    bool clearAll_ = false;
    void Load();
};

}  // namespace eng
