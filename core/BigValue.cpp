#include "core/BigValue.h"

#include <algorithm>
#include <cmath>

#include "core/SaveStore.h"
#include "engine/Log.h"

namespace {

// 1000^k for k = 0..7; every one is exact as a double (10^21 < 2^53 * 2^21).
constexpr double kPow1000[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21};
constexpr long long kExactSteps = 7;

bool nonFiniteWarned = false;

double NonFiniteToZero(double v) {
    if (std::isfinite(v)) return v;
    if (!nonFiniteWarned) {
        nonFiniteWarned = true;
        eng::Log::Warning("BigValue: a non-finite amount or factor was taken as 0");
    }
    return 0.0;
}

// m x 1000^k, in exact-power chunks so that the common small shifts round only once.
double Scale(double m, long long k) {
    while (k > 0) {
        const long long s = std::min(k, kExactSteps);
        m *= kPow1000[s];
        k -= s;
    }
    while (k < 0) {
        const long long s = std::min(-k, kExactSteps);
        m /= kPow1000[s];
        k += s;
    }
    return m;
}

std::vector<std::string>& UnitNames() {
    static std::vector<std::string> names;
    return names;
}

// The built-in unit name of `exponent` at p: "", "K", "M", "B", "T", then "aa".."zz", then three
// letters "aaa"... (five letters reach past kMaxExponent). Returns the end.
char* WriteBuiltInUnit(char* p, int exponent) {
    static constexpr char kFirst[] = {'\0', 'K', 'M', 'B', 'T'};
    if (exponent < 5) {
        if (exponent > 0) *p++ = kFirst[exponent];
        return p;
    }
    long long n = exponent - 5;
    int letters = 2;
    long long count = 26 * 26;
    while (n >= count) {
        n -= count;
        ++letters;
        count *= 26;
    }
    for (int i = letters - 1; i >= 0; --i) {
        p[i] = static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return p + letters;
}

// floor(x) for a display value (0 <= x < 10^7), forgiving the last few bits of rounding
// (0.29 * 100).
unsigned TruncateForDisplay(double x) { return static_cast<unsigned>(x * (1.0 + 1e-12)); }

// The decimal digits of v at p, no leading zeros ("0" for 0). Returns the end.
char* WriteDigits(char* p, unsigned v) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *p++ = digits[--n];
    return p;
}

// v (below 1000) as exactly three digits at p. Returns the end.
char* WriteThree(char* p, unsigned v) {
    p[0] = static_cast<char>('0' + v / 100);
    p[1] = static_cast<char>('0' + v / 10 % 10);
    p[2] = static_cast<char>('0' + v % 10);
    return p + 3;
}

struct NotationState {
    BigValue::Notation notation = BigValue::Notation::Units;
    std::vector<std::string> myriadNames;
};

NotationState& NotationSetting() {
    static NotationState n;
    return n;
}

// The hundredths of `x` (0 <= x < 10^5) written with `decimals` (0..2) digits after the point,
// trailing zeros dropped when `trim`. Returns the end.
char* WriteHundredths(char* p, unsigned hundredths, bool trim) {
    p = WriteDigits(p, hundredths / 100);
    const unsigned frac = hundredths % 100;
    if (trim && frac == 0) return p;
    *p++ = '.';
    *p++ = static_cast<char>('0' + frac / 10);
    if (!trim || frac % 10 != 0) *p++ = static_cast<char>('0' + frac % 10);
    return p;
}

// "e" and a non-negative decimal exponent at p. Returns the end.
char* WriteExponent(char* p, long long e) {
    *p++ = 'e';
    return WriteDigits(p, static_cast<unsigned>(e));
}

// The digits of `a` (1 <= a < 1000) before its point, less one: 0, 1 or 2.
int ExtraDigits(double a) { return a >= 100.0 ? 2 : a >= 10.0 ? 1 : 0; }

}  // namespace

namespace {
unsigned& TextRulesVersion() {
    static unsigned v = 0;
    return v;
}
}  // namespace

unsigned BigValue::TextVersion() { return TextRulesVersion(); }

void BigValue::SetNotation(Notation notation, std::vector<std::string> myriadNames) {
    ++TextRulesVersion();
    NotationSetting().notation = notation;
    NotationSetting().myriadNames = std::move(myriadNames);
}

BigValue::Notation BigValue::CurrentNotation() { return NotationSetting().notation; }

std::string BigValue::ToStringIn(Notation notation) const {
    char buf[48];
    char* p = buf;
    const double a = std::fabs(mantissa_);
    if (mantissa_ < 0.0) *p++ = '-';
    const int digits = ExtraDigits(a);
    const long long decimalExponent = 3LL * exponent_ + digits;  // of the leading digit
    if (notation == Notation::Myriad) {
        const auto& names = NotationSetting().myriadNames;
        const long long group = decimalExponent / 4;
        if (group <= static_cast<long long>(names.size())) {
            // a x 10^(3 exponent - 4 group), from 1 to 9999.99...: shifted by -3..3 decimal places.
            static constexpr double kPow10[] = {1e-3, 1e-2, 1e-1, 1.0, 1e1, 1e2, 1e3};
            const double m = a * kPow10[3LL * exponent_ - 4 * group + 3];
            const unsigned hundredths = std::min(TruncateForDisplay(m * 100.0), 999999u);
            p = m >= 1000.0 ? WriteDigits(p, hundredths / 100) : WriteHundredths(p, hundredths, true);
            std::string text(buf, p);
            return text += names[static_cast<size_t>(group - 1)];
        }
        notation = Notation::Scientific;
    }
    if (notation == Notation::Scientific) {
        static constexpr double kShift[] = {1.0, 0.1, 0.01};
        const unsigned hundredths = std::min(TruncateForDisplay(a * kShift[digits] * 100.0), 999u);
        p = WriteHundredths(p, hundredths, false);
        p = WriteExponent(p, decimalExponent);
    } else {
        const unsigned hundredths = std::min(TruncateForDisplay(a * 100.0), 99999u);
        p = WriteHundredths(p, hundredths, false);
        p = WriteExponent(p, 3LL * exponent_);
    }
    return std::string(buf, p);
}

BigValue BigValue::SettleFar(double m, long long e) {
    // One step down, as a difference leaves it (1M - 1 is 0.999999M, then 999.999K).
    if (const double a = std::fabs(m); a < 1.0 && a >= kInvStep && e > 0 && e <= kMaxExponent + 1) {
        m *= kStep;
        --e;
        if (std::fabs(m) >= 1.0 && std::fabs(m) < kStep) return Raw(m, static_cast<int>(e));
    }
    m = NonFiniteToZero(m);
    if (m == 0.0) return BigValue();
    if (e < 0) {  // exponents never go negative: fold the steps into the mantissa
        m = e < -120 ? 0.0 : Scale(m, e);  // 1000^-120 is below any double
        e = 0;
    }
    double a = std::fabs(m);
    if (a >= kStep || (a < 1.0 && e > 0)) {
        long long k = static_cast<long long>(std::floor(std::log10(a) / 3.0));
        if (e + k < 0) k = -e;  // amounts below 1 stay at exponent 0
        m = Scale(m, -k);
        e += k;
        // log10 may be one step off right at a power of 1000.
        while (std::fabs(m) >= kStep) {
            m /= kStep;
            ++e;
        }
        while (std::fabs(m) < 1.0 && e > 0) {
            m *= kStep;
            --e;
        }
    }
    if (m == 0.0) e = 0;  // underflow
    if (e > kMaxExponent) {
        e = kMaxExponent;
        m = std::copysign(kStep - kStep * 1e-15, m);
    }
    return Raw(m == 0.0 ? 0.0 : m, static_cast<int>(e));
}

double BigValue::ToDouble() const {
    if (exponent_ > 110) return std::copysign(HUGE_VAL, mantissa_);
    return Scale(mantissa_, exponent_);
}

BigValue BigValue::MultiplyFar(double factor) const {
    const BigValue f(factor);  // normalised: |mantissa| < 1000, so the product cannot overflow
    return Near(mantissa_ * f.mantissa_, static_cast<long long>(exponent_) + f.exponent_);
}

BigValue BigValue::AddFar(double sum, double a, double b, long long top) {
    // Cancellation leaves only rounding noise: call it exactly zero (see kTolerance). Two zeros
    // land here too.
    if (std::fabs(sum) <= kTolerance * std::max(std::fabs(a), std::fabs(b))) return BigValue();
    return Near(sum, top);
}

std::string BigValue::ToString() const {
    // Written digit by digit into one buffer; the text fits the string's own storage unless a
    // unit name from the table is long.
    if (const Notation n = NotationSetting().notation; n != Notation::Units) [[unlikely]] {
        // Small amounts read the same in every notation; the myriads begin at ten thousand.
        const bool large = exponent_ >= 2 || (n == Notation::Myriad && exponent_ == 1 && std::fabs(mantissa_) >= 10.0 &&
                                              TruncateForDisplay(std::fabs(mantissa_) * kStep) >= 10000);
        if (large && (n != Notation::Myriad || !NotationSetting().myriadNames.empty())) return ToStringIn(n);
    }
    char buf[32];
    char* p = buf;
    const double a = std::fabs(mantissa_);
    if (mantissa_ < 0.0) *p++ = '-';
    if (exponent_ == 0) {
        const unsigned hundredths = TruncateForDisplay(a * 100.0);
        if (hundredths == 0) return "0";
        p = WriteDigits(p, hundredths / 100);
        const unsigned frac = hundredths % 100;
        if (frac != 0 && hundredths < 100) {
            *p++ = '.';
            *p++ = static_cast<char>('0' + frac / 10);
            if (frac % 10 != 0) *p++ = static_cast<char>('0' + frac % 10);
        }
    } else if (exponent_ == 1) {
        const unsigned whole = std::min(TruncateForDisplay(a * kStep), 999999u);
        if (whole >= 1000) {
            p = WriteDigits(p, whole / 1000);
            *p++ = ',';
            p = WriteThree(p, whole % 1000);
        } else {
            p = WriteDigits(p, whole);
        }
    } else {
        const unsigned hundredths = std::min(TruncateForDisplay(a * 100.0), 99999u);
        p = WriteDigits(p, hundredths / 100);
        *p++ = '.';
        *p++ = static_cast<char>('0' + hundredths % 100 / 10);
        *p++ = static_cast<char>('0' + hundredths % 10);
        const auto& names = UnitNames();
        if (static_cast<size_t>(exponent_) < names.size()) {
            std::string text(buf, p);
            return text += names[static_cast<size_t>(exponent_)];
        }
        p = WriteBuiltInUnit(p, exponent_);
    }
    return std::string(buf, p);
}

void BigValue::SetUnitNames(std::vector<std::string> names) {
    ++TextRulesVersion();
    UnitNames() = std::move(names);
}

std::string BigValue::UnitName(int exponent) {
    const auto& names = UnitNames();
    if (exponent >= 0 && static_cast<size_t>(exponent) < names.size()) return names[static_cast<size_t>(exponent)];
    char buf[8];
    return std::string(buf, WriteBuiltInUnit(buf, exponent));
}

BigValue BigValue::Load(const std::string& name, double defMantissa) {
    return BigValue(SaveStore::GetDouble(name, defMantissa), SaveStore::GetInt(name + "Unit"));
}

void BigValue::Store(const std::string& name) const {
    SaveStore::Set(name, mantissa_);
    SaveStore::Set(name + "Unit", exponent_);
}

void BigValue::ResetNonFiniteWarning() { nonFiniteWarned = false; }

// [SECTION] BigValueColumn

void BigValueColumn::Push(const BigValue& v) {
    values_.push_back(v);
    if (aligned_ && v.exponent_ <= top_) {
        scaled_.push_back(v.mantissa_ * BigValue::kAlign[std::min(top_ - v.exponent_, 8)]);
    } else {
        aligned_ = false;
    }
}

void BigValueColumn::Set(size_t i, const BigValue& v) {
    // Still aligned unless the new amount is above the shared exponent or the old one held it.
    if (aligned_ && v.exponent_ <= top_ && values_[i].exponent_ < top_) {
        scaled_[i] = v.mantissa_ * BigValue::kAlign[std::min(top_ - v.exponent_, 8)];
    } else {
        aligned_ = false;
    }
    values_[i] = v;
}

void BigValueColumn::Clear() {
    values_.clear();
    scaled_.clear();
    aligned_ = true;
    top_ = 0;
}

void BigValueColumn::Align() const {
    top_ = 0;
    for (const BigValue& v : values_) top_ = std::max(top_, v.exponent_);
    scaled_.resize(values_.size());
    for (size_t i = 0; i < values_.size(); ++i)
        scaled_[i] = values_[i].mantissa_ * BigValue::kAlign[std::min(top_ - values_[i].exponent_, 8)];
    aligned_ = true;
}

BigValue BigValueColumn::SumTimes(double factor) const {
    if (!aligned_) Align();
    // Four running sums of the plain doubles, each in its own lane.
    const double* s = scaled_.data();
    const size_t n = scaled_.size();
    double sum[4] = {}, size[4] = {};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (size_t j = 0; j < 4; ++j) {
            sum[j] += s[i + j];
            size[j] += std::fabs(s[i + j]);
        }
    }
    for (; i < n; ++i) {
        sum[0] += s[i];
        size[0] += std::fabs(s[i]);
    }
    const double total = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    const double magnitude = (size[0] + size[1]) + (size[2] + size[3]);
    // Amounts of opposite signs that cancel most of each other: the dropped small ones may matter,
    // so add them in turn as a caller would.
    if (std::fabs(total) < 0.5 * magnitude) {
        BigValue r;
        for (const BigValue& v : values_) r += v * factor;
        return r;
    }
    return BigValue(total, top_) * factor;
}
