/*
 * Passes typed reads and writes on to one settings store and supplies the starting value of keys
 * that hold nothing yet. The store is picked anew through Store() on each access, so a Bind()
 * takes effect at the next call for all callers. Getters hand the default along with the key; the
 * float and double setters check their value first.
 */
#include "core/SaveStore.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

eng::SettingsStore* bound = nullptr;

// Created on first use and kept until the program ends, so values set while nothing is bound are
// still there when Bind(nullptr) returns to it.
eng::SettingsStore& MemoryStore() {
    static eng::SettingsStore store;  // never opened: memory only
    return store;
}

struct IntDefault {
    std::string_view key;
    int value;
};

constexpr IntDefault kIntDefaults[] = {
    {"DialAdsCount", 3},  {"SoundEffect", 1},   {"SoundMusic", 1},    {"Level", 1},
    {"GetMaxBuildLv", 1}, {"BlockNum", 4},      {"BoxLevel", 1},      {"UserRank", -1},
    {"equipmentId1", -1}, {"equipmentId2", -1}, {"equipmentId3", -1}, {"equipmentId4", -1},
    {"equipmentId5", -1}, {"SoundVolume", 100}, {"MusicVolume", 100}, {"TextSize", 100},
    {"", 20000},
};

// One check serves both setters, because widening a float to double is exact and keeps NaN and
// infinity.
bool Finite(double v, const std::string& key) {
    if (std::isfinite(v)) return true;
    // Writing it would corrupt the save; the old value stays.
    eng::Log::Warning("settings: refused a non-finite value for key '" + key + "'; the stored value is kept");
    return false;
}

}  // namespace

// Only the pointer is swapped and no value is carried over. The store must outlive its use here,
// or be unbound with nullptr first.
void SaveStore::Bind(eng::SettingsStore* store) { bound = store; }

eng::SettingsStore& SaveStore::Store() { return bound ? *bound : MemoryStore(); }

// Defaults depend on the getter as well as the key: an unset "Level" reads 1 through GetInt but 0
// through GetLong.
int SaveStore::DefaultInt(const std::string& key) {
    for (const auto& d : kIntDefaults)
        if (d.key == key) return d.value;
    return 0;
}

float SaveStore::DefaultFloat(const std::string& key) {
    if (key == "SpeedBuffNum" || key == "IncomeBuffNum" || key == "OffLineIncomeBuffNum") return 1.0f;
    if (key == "MaxOffLineTime") return 2.0f;
    return 0.0f;
}

double SaveStore::DefaultDouble(const std::string& key) { return key == "Coins" ? 20000.0 : 0.0; }

int SaveStore::GetInt(const std::string& key) { return Store().GetInt(key, DefaultInt(key)); }

// Building a std::string from a null pointer is undefined, so null is answered before the store is
// asked.
int SaveStore::GetInt(const char* key) { return key ? GetInt(std::string(key)) : 0; }

float SaveStore::GetFloat(const std::string& key) { return Store().GetFloat(key, DefaultFloat(key)); }

double SaveStore::GetDouble(const std::string& key, double def) { return Store().GetDouble(key, def); }

double SaveStore::GetDouble(const std::string& key) { return Store().GetDouble(key, DefaultDouble(key)); }

int64_t SaveStore::GetLong(const std::string& key) { return Store().GetLong(key, 0); }

std::string SaveStore::GetString(const std::string& key) { return Store().GetString(key, ""); }

void SaveStore::Set(const std::string& key, int value) { Store().SetInt(key, value); }

void SaveStore::Set(const std::string& key, float value) {
    if (Finite(value, key)) Store().SetFloat(key, value);
}

void SaveStore::Set(const std::string& key, double value) {
    if (Finite(value, key)) Store().SetDouble(key, value);
}

void SaveStore::Set(const std::string& key, int64_t value) { Store().SetLong(key, value); }

void SaveStore::Set(const std::string& key, const std::string& value) { Store().SetString(key, value); }

void SaveStore::Set(const std::string& key, const char* value) { Store().SetString(key, value ? value : ""); }

bool SaveStore::HasKey(const std::string& key) { return Store().HasKey(key); }

void SaveStore::DeleteKey(const std::string& key) { Store().DeleteKey(key); }

// SaveStore::Save is defined with the save point it runs (core/SavePoint.cpp), so that the
// store needs nothing of the save point.
