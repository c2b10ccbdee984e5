#pragma once
// The amount type of coins, diamonds, path coins, incomes and prices: a mantissa (double) and an
// exponent (int) where one exponent step is a factor of 1000, so amounts far beyond a double's
// integer range stay exact enough to compare and display.
//
// Normalisation (every constructor and operation returns a normalised value):
//  - zero is mantissa 0 at exponent 0 (never -0);
//  - otherwise 1 <= |mantissa| < 1000 and exponent >= 0, except that amounts below 1 stay at
//    exponent 0 with |mantissa| < 1 (exponents never go negative);
//  - the sign lives on the mantissa; negative amounts arise from subtraction;
//  - a NaN or infinite input (mantissa, factor or stored value) is taken as 0 and logged once
//    as a warning, so it never reaches a stored value;
//  - the exponent saturates at kMaxExponent.
// Inputs need not be normalised: BigValue(3600, 0), BigValue(3.6, 1) and BigValue(0.0036, 2)
// are the same amount and compare equal.
//
// Comparison treats two amounts as equal when they differ by less than kTolerance of the larger
// one (double rounding of a few operations stays far below it); subtraction rounds such
// differences to exactly 0, so a.AtLeast(b) holds exactly when a - b is not negative.
//
// The everyday operations (add, subtract, compare, multiply) are inline and align mantissas by a
// table of powers of 1000 indexed by the exponent difference: no division, logarithm or power
// unless a result is more than one step out of place (construction from a huge double, a
// difference that cancels more than three digits, a saturated exponent).
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstddef>
#include <string>
#include <vector>

class BigValue {
public:
    static constexpr double kStep = 1000.0;       // value of one exponent step
    static constexpr double kTolerance = 1e-12;   // relative difference treated as equal
    static constexpr int kMaxExponent = 1000000;  // exponents saturate here

    /// Zero.
    BigValue() = default;
    /// mantissa x 1000^exponent, normalised.
    BigValue(double mantissa, int exponent = 0)
        : BigValue(((std::fabs(mantissa) < kStep * kStep) & (exponent >= 0)) ? Near(mantissa, exponent)
                                                                             : SettleFar(mantissa, exponent)) {}

    double Mantissa() const { return mantissa_; }
    int Exponent() const { return exponent_; }
    bool IsZero() const { return mantissa_ == 0.0; }
    bool IsNegative() const { return mantissa_ < 0.0; }
    /// The amount as one double (infinite when it is beyond a double's range).
    double ToDouble() const;

    BigValue Add(const BigValue& other) const;
    BigValue Subtract(const BigValue& other) const { return Add(-other); }
    /// Multiplies by a plain factor (e.g. 3.6 for an hour of income at exponent + 1).
    BigValue Multiply(double factor) const;
    /// The product of two amounts (e.g. a price times a multiplier that is itself an amount).
    BigValue Multiply(const BigValue& other) const {
        return Near(mantissa_ * other.mantissa_, static_cast<long long>(exponent_) + other.exponent_);
    }
    /// True when this amount is at least `other` (the affordability test).
    bool AtLeast(const BigValue& other) const;
    /// -1, 0 or 1 as a is below, equal to (within kTolerance) or above b.
    static int Compare(const BigValue& a, const BigValue& b);

    BigValue operator-() const { return Raw(mantissa_ == 0.0 ? 0.0 : -mantissa_, exponent_); }
    BigValue& operator+=(const BigValue& o) { return *this = Add(o); }
    BigValue& operator-=(const BigValue& o) { return *this = Subtract(o); }
    BigValue& operator*=(double f) { return *this = Multiply(f); }
    BigValue& operator*=(const BigValue& o) { return *this = Multiply(o); }
    friend BigValue operator+(const BigValue& a, const BigValue& b) { return a.Add(b); }
    friend BigValue operator-(const BigValue& a, const BigValue& b) { return a.Subtract(b); }
    friend BigValue operator*(const BigValue& a, double f) { return a.Multiply(f); }
    friend BigValue operator*(double f, const BigValue& a) { return a.Multiply(f); }
    friend BigValue operator*(const BigValue& a, const BigValue& b) { return a.Multiply(b); }
    friend bool operator==(const BigValue& a, const BigValue& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const BigValue& a, const BigValue& b) {
        const int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }

    /// Display text:
    ///  - 1 to 999: the whole amount, truncated ("1", "34", "999"): a payout or price reads
    ///    as whole coins, not "34.71";
    ///  - below 1: truncated to two decimals, trailing zeros dropped ("0", "0.5", "0.25"), so
    ///    that a small amount does not read as nothing;
    ///  - 1,000 to 999,999: the whole amount with thousands separators ("1,000", "999,999");
    ///  - from 1,000,000: the mantissa truncated to two decimals and the unit of the exponent
    ///    ("1.23M", "45.60B", "999.99aa");
    ///  - negative amounts get a leading "-"; anything that shows as zero is "0".
    /// Truncation (not rounding) means a balance never shows more than the player has.
    /// That is the unit-letter notation; the others (SetNotation) change the large amounts:
    ///  - Scientific, from 1,000,000: "1.23e6", "4.56e45" (one digit before the point);
    ///  - Engineering, from 1,000,000: "1.23e6", "45.60e9", "999.99e303" (exponents of three);
    ///  - Myriad, from 10,000: groups of ten thousand with the language's names ("1.23万",
    ///    "45.6亿", "1234兆"), two decimals at most, trailing zeros dropped; amounts past the
    ///    last name are scientific.
    std::string ToString() const;

    /// How ToString() writes large amounts.
    enum class Notation { Units, Scientific, Engineering, Myriad };
    /// Chooses the notation for every ToString(); `myriadNames` are the names of 10^4, 10^8,
    /// 10^12... (Myriad without names writes unit letters).
    static void SetNotation(Notation notation, std::vector<std::string> myriadNames = {});
    static Notation CurrentNotation();
    /// Changes whenever the notation or the unit names change: a text written from an amount
    /// needs writing again only when the amount or this number changed.
    static unsigned TextVersion();

    /// Unit suffixes by exponent (index 0 is normally ""), from the "UnitInfo" table. Exponents
    /// past the end of the list use the built-in names.
    static void SetUnitNames(std::vector<std::string> names);
    /// The suffix of `exponent`. Built-in names: "", "K", "M", "B", "T", then "aa".."az", "ba"..
    /// "zz", then three letters "aaa"...
    static std::string UnitName(int exponent);

    /// Reads the pair of settings `name` (mantissa, default `defMantissa`) and name + "Unit"
    /// (exponent, default 0).
    static BigValue Load(const std::string& name, double defMantissa);
    /// Writes the pair of settings `name` and name + "Unit" (not flushed).
    void Store(const std::string& name) const;

    /// The non-finite warning is logged once per run; tests call this to see it again.
    static void ResetNonFiniteWarning();

private:
    friend class BigValueColumn;
    // 1000^-k for k = 0..7, then 0: an addend more than 7 steps below the other is below a
    // double's precision of it.
    static constexpr double kAlign[9] = {1.0, 1e-3, 1e-6, 1e-9, 1e-12, 1e-15, 1e-18, 1e-21, 0.0};
    static constexpr double kInvStep = 1e-3;
    static constexpr double kCarry[2] = {1.0, kInvStep};  // by the carry of a sum: none or one step

    double mantissa_ = 0.0;
    int exponent_ = 0;

    static BigValue Raw(double mantissa, int exponent) {
        BigValue v;
        v.mantissa_ = mantissa;
        v.exponent_ = exponent;
        return v;
    }
    static int Sign(double m) { return (m > 0.0) - (m < 0.0); }
    // What a comparison scales each side's mantissa by, from the exponent difference a - b.
    static double FactorOfA(int gap) { return gap >= 0 ? 1.0 : gap == -1 ? kInvStep : 0.0; }
    static double FactorOfB(int gap) { return gap <= 0 ? 1.0 : gap == 1 ? kInvStep : 0.0; }
    // m x 1000^e normalised, for |m| < 1000^2 and e >= 0 (a sum or product of normalised
    // mantissas): one step up by a multiplication, a value already in place as it is; anything
    // else (a step down, zero, a fraction, a saturated exponent) takes the long way. Values pass
    // in registers throughout.
    static BigValue Near(double m, long long e) {
        const bool up = std::fabs(m) >= kStep;
        m *= up ? kInvStep : 1.0;
        e += up;
        const double b = std::fabs(m);
        if ((b >= 1.0) & (b < kStep) & (e <= kMaxExponent)) [[likely]]
            return Raw(m, static_cast<int>(e));
        return SettleFar(m, e);
    }
    static BigValue SettleFar(double m, long long exponent);
    // ToString() of a large amount in a notation other than the unit letters.
    std::string ToStringIn(Notation notation) const;
    // Add() of two aligned mantissas `a` and `b` (sum `sum` at exponent `top`) whose sum is not
    // simply in place: cancellation to zero, a step down, fractions, saturation.
    static BigValue AddFar(double sum, double a, double b, long long top);
    BigValue MultiplyFar(double factor) const;
};

inline BigValue BigValue::Add(const BigValue& other) const {
    // Both mantissas are scaled to the higher exponent: the higher one by exactly 1, the lower one
    // by 1000^-difference (0 beyond 7 steps). No branch on which one is higher.
    const int top = std::max(exponent_, other.exponent_);
    const unsigned mine = static_cast<unsigned>(top - exponent_);
    const unsigned theirs = static_cast<unsigned>(top - other.exponent_);
    const double a = mantissa_ * kAlign[std::min(mine, 8u)];
    const double b = other.mantissa_ * kAlign[std::min(theirs, 8u)];
    const double sum = a + b;
    // A sum of at least 1 is in place or one carry from it: both mantissas are below 1000, so
    // such a sum is far above the cancellation tolerance (at most 1e-9 here) and at most one
    // step up. The carry is a multiplication chosen by a table, not a branch. Anything else
    // (cancellation, a step down, fractions, the highest exponent) takes the long way.
    const double size = std::fabs(sum);
    const bool up = size >= kStep;
    if ((size >= 1.0) & (top < kMaxExponent)) [[likely]]
        return Raw(sum * kCarry[up], top + up);
    return AddFar(sum, a, b, top);
}

inline BigValue BigValue::Multiply(double factor) const {
    // A factor of 1000 or more (or a non-finite one) is normalised first.
    if (!(std::fabs(factor) < kStep)) return MultiplyFar(factor);
    return Near(mantissa_ * factor, exponent_);
}

// Both comparisons are the sign of the difference as Add computes it (the lower mantissa aligned
// by 1e-3 one step apart, a difference within kTolerance of the larger one called zero), so
// AtLeast always agrees with a - b, also one step apart where 1 at exponent e meets 999.99... at
// e - 1. Two or more steps apart the lower one counts as 0: it is below 1e-3 of the higher one,
// whose mantissa is at least 1 there, so the higher one's sign decides by far more than the
// tolerance, as it did with the exact factor. The factors come from the exponent difference
// itself (no clamp, no table load); GCC picks them by its sign and value with branches, which
// amounts near each other predict well, and on pairs that defeat the predictor this is as fast
// as the table was.
inline int BigValue::Compare(const BigValue& a, const BigValue& b) {
    const int gap = a.exponent_ - b.exponent_;
    const double x = a.mantissa_ * FactorOfA(gap);
    const double y = b.mantissa_ * FactorOfB(gap);
    const double d = x - y;
    const double tolerance = kTolerance * std::max(std::fabs(x), std::fabs(y));
    return (d > tolerance) - (d < -tolerance);
}

inline bool BigValue::AtLeast(const BigValue& other) const {
    const int gap = exponent_ - other.exponent_;
    const double x = mantissa_ * FactorOfA(gap);
    const double y = other.mantissa_ * FactorOfB(gap);
    return !(x - y < -kTolerance * std::max(std::fabs(x), std::fabs(y)));
}

/// Many amounts that change seldom and are summed often, such as the coins of one cycle of every
/// building. Each amount is also kept as a plain double in steps of one shared exponent (the
/// largest), so a sum is one pass over an array of doubles that the compiler vectorises; the
/// alignment is redone only when the largest exponent changes.
class BigValueColumn {
public:
    size_t Size() const { return values_.size(); }
    /// The amount at `i` as it was given.
    const BigValue& operator[](size_t i) const { return values_[i]; }
    /// Appends an amount.
    void Push(const BigValue& v);
    /// Replaces the amount at `i` (below Size()).
    void Set(size_t i, const BigValue& v);
    /// Removes every amount.
    void Clear();
    /// The sum of every amount times `factor`: the same amount (within BigValue::kTolerance) as
    /// adding each amount times `factor` in turn; zero for an empty column or a non-finite factor.
    BigValue SumTimes(double factor = 1.0) const;

private:
    std::vector<BigValue> values_;
    mutable std::vector<double> scaled_;  // values_[i] in units of 1000^top_, when aligned_
    mutable int top_ = 0;
    mutable bool aligned_ = true;
    void Align() const;
};
