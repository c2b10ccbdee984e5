/*
 * Turns whatever the settings hold under kKey into a non-negative int64, trying an integer, then a
 * double, then text, and gives nothing for a value it would have to round or clip.
 */
#include "core/SaveGeneration.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/SaveStore.h"
#include "engine/SettingsStore.h"

int64_t SaveGeneration::Current() { return Stored(SaveStore::Store()).value_or(0); }

std::optional<int64_t> SaveGeneration::Stored(const eng::SettingsStore& store) {
    const std::optional<eng::SettingsStore::Value> v = store.Get(kKey);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&*v)) return *i >= 0 ? std::optional<int64_t>(*i) : std::nullopt;
    if (const auto* d = std::get_if<double>(&*v)) {
        // Only a whole number that an int64 holds exactly enough (2^63 is already beyond it).
        if (!std::isfinite(*d) || *d < 0 || *d != std::floor(*d) || *d >= 9223372036854775808.0) return std::nullopt;
        return static_cast<int64_t>(*d);
    }
    const std::string& text = std::get<std::string>(*v);
    // At most 19 digits keeps std::stoull from throwing, since 9999999999999999999 still fits 64
    // unsigned bits; it is above the int64 maximum 9223372036854775807, so the check after it is
    // still needed.
    if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const unsigned long long n = std::stoull(text);
    if (n > static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(n);
}
