/*
 * Formats numbers and times and compares BigValue amounts, catching non-finite floats, zero
 * divisors and exponents too far apart.
 */
#include "ui/BoostTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace boost_texts {

std::string FloatText(float v) {
    if (!std::isfinite(v)) return "0";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    std::string s = buf;
    return s == "-0" ? "0" : s;
}

std::string ClockText(float seconds) {
    const long long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds) : 0;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return buf;
}

double Ratio(const BigValue& a, const BigValue& b) {
    if (b.IsZero()) return a.IsZero() || a.IsNegative() ? 0.0 : 1e9;
    // One exponent step is a factor of 1000: mantissa 5 over 10, one step apart, gives 500.
    const int de = a.Exponent() - b.Exponent();
    if (de > 4) return 1e9;
    if (de < -4) return 0.0;
    return a.Mantissa() / b.Mantissa() * std::pow(1000.0, de);
}

float AffordFill(const BigValue& have, const BigValue& price, float floor) {
    if (BigValue::Compare(have, price) > 0) return 1.0f;
    const double r = std::max(0.0, Ratio(have, price));
    // With floor 0.1, half the price gives 0.55; exactly the price stops at 0.96.
    return static_cast<float>(std::min(0.96, floor + (1.0 - floor) * r));
}

}  // namespace boost_texts
