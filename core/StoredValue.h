#pragma once
// Checked reads of the numbers the game keeps in its settings. Every stored number the session
// uses is read through one of these once where it is read: a value that is missing gives the
// key's default quietly; text that is not a number, NaN, an infinite value or one outside the
// key's range gives the default with one warning naming the key and the stored text (the same
// key and text are reported once per run, however often they are read).
//
// The stored value itself is left as it is: it is replaced the next time the game stores the key.
#include <cstdint>
#include <string>

#include "core/BigValue.h"

class StoredValue {
public:
    // [SECTION] Bounds of what a sound save can hold
    /// A multiplier ("IncomeBuffNum", "SpeedBuffNum", "OffLineIncomeBuffNum") above this is absurd.
    static constexpr float kMaxMultiplier = 1000.0f;
    /// Experience ("Exp", "AllExp") above this is absurd; a merge gives a few thousand at most.
    static constexpr int kMaxExp = 1'000'000'000;
    /// The offline cap ("MaxOffLineTime", hours) above one year is absurd.
    static constexpr float kMaxOfflineHours = 24.0f * 366.0f;
    /// Seconds of income boost left ("BuffIncomeTime") above 30 days is absurd.
    static constexpr float kMaxBoostSeconds = 30.0f * 24.0f * 3600.0f;
    /// A skill level ("equipmentId" + kind) above this is absurd.
    static constexpr int kMaxSkillLevel = 1000;
    /// More plots ("BlockNum") than this is absurd.
    static constexpr int kMaxPlots = 1000;
    /// A counter of things the player did ("MergeCount", purchases of a level) above this is
    /// absurd; counters stop here, so that adding one never overflows.
    static constexpr int kMaxCount = 1'000'000'000;
    /// A stored time (seconds since 1970) after the year 9999 is absurd, and so is one before 1970.
    static constexpr int64_t kMaxStamp = 253'402'300'799;

    /// The int under `key`, or `def` when missing or outside lo..hi (or not a whole number).
    static int Int(const std::string& key, int lo, int hi, int def);
    /// The same with the key's own default (SaveStore::DefaultInt).
    static int Int(const std::string& key, int lo, int hi);
    /// The float under `key`, or `def` when missing, not finite or outside lo..hi.
    static float Float(const std::string& key, float lo, float hi, float def);
    /// The same with the key's own default (SaveStore::DefaultFloat).
    static float Float(const std::string& key, float lo, float hi);
    /// The 64-bit int under `key`, or `def` when missing or outside lo..hi.
    static int64_t Long(const std::string& key, int64_t lo, int64_t hi, int64_t def);

    /// An amount stored as the pair `name` (mantissa) and name + "Unit" (exponent). The pair is
    /// read as one: when either half is unreadable, negative, not finite, or the amount lies
    /// beyond exponent `maxExponent`, the whole amount is BigValue(defMantissa) (never the
    /// default mantissa at the stored exponent, which would be a thousand times too much).
    static BigValue Money(const std::string& name, double defMantissa, int maxExponent);

    /// Forgets which values were reported (tests).
    static void ResetWarnings();
};
