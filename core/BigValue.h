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
#include <compare>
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
    BigValue(double mantissa, int exponent = 0);

    double Mantissa() const { return mantissa_; }
    int Exponent() const { return exponent_; }
    bool IsZero() const { return mantissa_ == 0.0; }
    bool IsNegative() const { return mantissa_ < 0.0; }
    /// The amount as one double (infinite when it is beyond a double's range).
    double ToDouble() const;

    BigValue Add(const BigValue& other) const;
    BigValue Subtract(const BigValue& other) const;
    /// Multiplies by a plain factor (e.g. 3.6 for an hour of income at exponent + 1).
    BigValue Multiply(double factor) const;
    /// True when this amount is at least `other` (the affordability test).
    bool AtLeast(const BigValue& other) const { return Compare(*this, other) >= 0; }
    /// -1, 0 or 1 as a is below, equal to (within kTolerance) or above b.
    static int Compare(const BigValue& a, const BigValue& b);

    BigValue operator-() const;
    BigValue& operator+=(const BigValue& o) { return *this = Add(o); }
    BigValue& operator-=(const BigValue& o) { return *this = Subtract(o); }
    BigValue& operator*=(double f) { return *this = Multiply(f); }
    friend BigValue operator+(const BigValue& a, const BigValue& b) { return a.Add(b); }
    friend BigValue operator-(const BigValue& a, const BigValue& b) { return a.Subtract(b); }
    friend BigValue operator*(const BigValue& a, double f) { return a.Multiply(f); }
    friend BigValue operator*(double f, const BigValue& a) { return a.Multiply(f); }
    friend bool operator==(const BigValue& a, const BigValue& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const BigValue& a, const BigValue& b) {
        const int c = Compare(a, b);
        return c < 0 ? std::weak_ordering::less : c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent;
    }

    /// Display text:
    ///  - below 1,000: the amount truncated to two decimals, trailing zeros dropped
    ///    ("0", "999", "12.5", "0.25");
    ///  - 1,000 to 999,999: the whole amount with thousands separators ("1,000", "999,999");
    ///  - from 1,000,000: the mantissa truncated to two decimals and the unit of the exponent
    ///    ("1.23M", "45.60B", "999.99aa");
    ///  - negative amounts get a leading "-"; anything that shows as zero is "0".
    /// Truncation (not rounding) means a balance never shows more than the player has.
    std::string ToString() const;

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
    double mantissa_ = 0.0;
    int exponent_ = 0;
    void Normalise(long long exponent);
};
