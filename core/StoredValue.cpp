/*
 * Reads numbers from the settings store and replaces unusable ones with a default. Stored brings
 * integers, doubles and text to one optional double, where empty means missing and NaN means bad
 * text; the typed readers then check range and wholeness. A missing value returns the default
 * quietly, a bad one goes through Report first, which remembers what it has already logged in a
 * set shared by all readers.
 */
#include "core/StoredValue.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>
#include <variant>

#include "core/SaveStore.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}

// What is stored under `key` as a double: nullopt when missing; NaN when it is text that is
// not a number (so that every bad form takes the same path below).
std::optional<double> Stored(const std::string& key) {
    const auto v = SaveStore::Store().Get(key);
    if (!v) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&*v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&*v)) return *d;
    const std::string& s = std::get<std::string>(*v);
    double d = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The number must fill the whole text: "12" passes, while "12abc", " 12", an empty text and a
    // number too large for a double all become NaN.
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nan("");
    return d;
}

template <typename T>
std::string Text(T v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// One warning per key and stored text in a run.
void Report(const std::string& key, const std::string& problem, const std::string& fallback) {
    const std::string text = SaveStore::Store().GetString(key);
    // The key and text together form the entry, so a key whose stored text changes to another bad
    // one is reported again.
    if (!Reported().insert(key + "\n" + text).second) return;
    eng::Log::Warning("settings: stored \"" + key + "\" = '" + eng::Log::Quote(text) + "' " + problem + "; using " +
                      fallback);
}

// The finite test also turns away the NaN that Stored gives for bad text, so callers need no check
// of their own.
bool InRange(double d, double lo, double hi) { return std::isfinite(d) && d >= lo && d <= hi; }

}  // namespace

int StoredValue::Int(const std::string& key, int lo, int hi, int def) {
    const auto d = Stored(key);
    if (!d) return def;
    // 3.0 is accepted and 3.5 is not. The range test must come before the cast below, because
    // casting a double that does not fit an int is undefined.
    if (!InRange(*d, lo, hi) || std::trunc(*d) != *d) {
        Report(key, "is not a whole number from " + Text(lo) + " to " + Text(hi), "the default " + Text(def));
        return def;
    }
    return static_cast<int>(*d);
}

int StoredValue::Int(const std::string& key, int lo, int hi) { return Int(key, lo, hi, SaveStore::DefaultInt(key)); }

float StoredValue::Float(const std::string& key, float lo, float hi, float def) {
    const auto d = Stored(key);
    if (!d) return def;
    if (!InRange(*d, lo, hi)) {
        Report(key, "is not a number from " + Text(lo) + " to " + Text(hi), "the default " + Text(def));
        return def;
    }
    return static_cast<float>(*d);
}

float StoredValue::Float(const std::string& key, float lo, float hi) {
    return Float(key, lo, hi, SaveStore::DefaultFloat(key));
}

int64_t StoredValue::Long(const std::string& key, int64_t lo, int64_t hi, int64_t def) {
    const auto v = SaveStore::Store().Get(key);
    if (!v) return def;
    // Whole 64-bit numbers are read exactly (a double would round them).
    if (const auto* i = std::get_if<int64_t>(&*v); i && *i >= lo && *i <= hi) return *i;
    // Reached by doubles, text and integers outside the range, so a whole number stored as text is
    // still accepted.
    const auto d = Stored(key);
    if (!d || !InRange(*d, static_cast<double>(lo), static_cast<double>(hi)) || std::trunc(*d) != *d) {
        Report(key, "is not a whole number from " + Text(lo) + " to " + Text(hi), "the default " + Text(def));
        return def;
    }
    return static_cast<int64_t>(*d);
}

BigValue StoredValue::Money(const std::string& name, double defMantissa, int maxExponent) {
    const std::string unitKey = name + "Unit";
    const auto m = Stored(name);
    const auto e = Stored(unitKey);
    const BigValue def(defMantissa);
    const std::string fallback = "the default " + def.ToString() + " for the pair \"" + name + "\"/\"" + unitKey + "\"";
    if (m && !(std::isfinite(*m) && *m >= 0)) {
        Report(name, "is not an amount of 0 or more", fallback);
        return def;
    }
    // Any bad unit discards the mantissa too, even a good one: 5 with unit 1.5 gives the default
    // amount, not 5.
    if (e && !(InRange(*e, 0, maxExponent) && std::trunc(*e) == *e)) {
        Report(unitKey, "is not an exponent from 0 to " + Text(maxExponent), fallback);
        return def;
    }
    // A missing mantissa gives the default quietly even when a valid unit is stored; a missing
    // unit merely counts as exponent 0.
    if (!m) return def;
    const BigValue v(*m, e ? static_cast<int>(*e) : 0);
    // The limit is tested again on the exponent the built value reports, since the check above saw
    // only the stored unit.
    if (v.Exponent() > maxExponent) {
        Report(name, "at exponent " + Text(e ? *e : 0.0) + " is beyond the last unit (exponent " + Text(maxExponent) + ")",
               fallback);
        return def;
    }
    return v;
}

void StoredValue::ResetWarnings() { Reported().clear(); }
