// The amount reader: a fuzzed pair of stored texts (mantissa, then unit, split at the first
// newline) is read as an amount the way the game reads its coins, and the amounts made from it
// keep the normal form through the everyday operations and the display text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "core/BigValue.h"
#include "core/SaveStore.h"
#include "core/StoredValue.h"
#include "engine/SettingsStore.h"

namespace {

// The normal form every amount keeps (core/BigValue.h).
void CheckNormal(const BigValue& v) {
    const double m = std::fabs(v.Mantissa());
    if (!std::isfinite(v.Mantissa()) || v.Exponent() < 0 || v.Exponent() > BigValue::kMaxExponent) __builtin_trap();
    if (v.IsZero() && v.Exponent() != 0) __builtin_trap();
    if (!v.IsZero() && v.Exponent() > 0 && !(m >= 1.0 && m < BigValue::kStep)) __builtin_trap();
    if (v.Exponent() == 0 && !(m < BigValue::kStep)) __builtin_trap();
    const std::string text = v.ToString();
    if (text.empty() || text.size() > 40) __builtin_trap();
}

// The stored text `text` under `key`, as a number when it reads as one (as the settings keep it).
void Store(eng::SettingsStore& store, const std::string& key, const std::string& text, uint8_t kind) {
    switch (kind % 3) {
        case 0: store.SetString(key, text); break;
        case 1: {
            double d = 0;
            std::memcpy(&d, text.data(), std::min(sizeof d, text.size()));
            store.SetDouble(key, d);
            break;
        }
        default: {
            int64_t i = 0;
            std::memcpy(&i, text.data(), std::min(sizeof i, text.size()));
            store.SetLong(key, i);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    if (size < 1) return 0;
    static eng::SettingsStore store;  // memory only
    SaveStore::Bind(&store);
    store.DeleteAll();
    StoredValue::ResetWarnings();
    const uint8_t kinds = data[0];
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t cut = rest.find('\n');
    Store(store, "Coins", rest.substr(0, cut), kinds);
    if (cut != std::string::npos) Store(store, "CoinsUnit", rest.substr(cut + 1), kinds / 3);

    const BigValue read = StoredValue::Money("Coins", 20, 200);
    CheckNormal(read);
    const BigValue loaded = BigValue::Load("Coins", 20);
    CheckNormal(loaded);
    const double factor = store.GetDouble("Coins", 1.5);
    CheckNormal(read + loaded);
    CheckNormal(read - loaded);
    CheckNormal(loaded * factor);
    CheckNormal(read * loaded);
    CheckNormal(BigValue(factor, store.GetInt("CoinsUnit")));
    // a >= b exactly when a - b is not negative.
    if (read.AtLeast(loaded) != !(read - loaded).IsNegative()) __builtin_trap();
    read.Store("Copy");
    if (StoredValue::Money("Copy", 0, 200) != read) __builtin_trap();  // an amount read back is the same
    SaveStore::Bind(nullptr);
    return 0;
}
