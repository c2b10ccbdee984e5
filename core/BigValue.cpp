#include "core/BigValue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/SaveStore.h"
#include "engine/Log.h"

namespace {

// 1000^k for k = 0..7; every one is exact as a double (10^21 < 2^53 * 2^21).
constexpr double kPow1000[] = {1.0, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18, 1e21};
constexpr long long kExactSteps = 7;
// Beyond this many steps the smaller operand is below a double's precision of the larger.
constexpr long long kNegligibleSteps = 7;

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

std::string BuiltInUnit(int exponent) {
    static const char* const kFirst[] = {"", "K", "M", "B", "T"};
    if (exponent < 5) return kFirst[std::max(exponent, 0)];
    long long n = exponent - 5;
    int letters = 2;
    long long count = 26 * 26;
    while (n >= count) {
        n -= count;
        ++letters;
        count *= 26;
    }
    std::string s(static_cast<size_t>(letters), 'a');
    for (int i = letters - 1; i >= 0; --i) {
        s[static_cast<size_t>(i)] = static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return s;
}

// floor(x) for a display value, forgiving the last few bits of rounding (0.29 * 100).
long long TruncateForDisplay(double x) { return static_cast<long long>(std::floor(x * (1.0 + 1e-12))); }

std::string WithSeparators(long long whole) {
    std::string digits = std::to_string(whole);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

BigValue::BigValue(double mantissa, int exponent) : mantissa_(NonFiniteToZero(mantissa)) { Normalise(exponent); }

void BigValue::Normalise(long long e) {
    double m = mantissa_;
    if (m == 0.0) {
        mantissa_ = 0.0;
        exponent_ = 0;
        return;
    }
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
    mantissa_ = m == 0.0 ? 0.0 : m;
    exponent_ = static_cast<int>(e);
}

double BigValue::ToDouble() const {
    if (exponent_ > 110) return std::copysign(HUGE_VAL, mantissa_);
    return Scale(mantissa_, exponent_);
}

BigValue BigValue::Add(const BigValue& other) const {
    if (other.mantissa_ == 0.0) return *this;
    if (mantissa_ == 0.0) return other;
    const BigValue& hi = exponent_ >= other.exponent_ ? *this : other;
    const BigValue& lo = exponent_ >= other.exponent_ ? other : *this;
    const long long diff = static_cast<long long>(hi.exponent_) - lo.exponent_;
    if (diff > kNegligibleSteps) return hi;
    const double loAligned = Scale(lo.mantissa_, -diff);
    const double sum = hi.mantissa_ + loAligned;
    // Cancellation leaves only rounding noise: call it exactly zero (see kTolerance).
    if (std::fabs(sum) <= kTolerance * std::max(std::fabs(hi.mantissa_), std::fabs(loAligned))) return BigValue();
    BigValue r;
    r.mantissa_ = sum;
    r.Normalise(hi.exponent_);
    return r;
}

BigValue BigValue::Subtract(const BigValue& other) const { return Add(-other); }

BigValue BigValue::Multiply(double factor) const {
    const BigValue f(factor);  // normalised: |mantissa| < 1000, so the product cannot overflow
    if (f.IsZero() || IsZero()) return BigValue();
    BigValue r;
    r.mantissa_ = mantissa_ * f.mantissa_;
    r.Normalise(static_cast<long long>(exponent_) + f.exponent_);
    return r;
}

int BigValue::Compare(const BigValue& a, const BigValue& b) {
    if (a.exponent_ == b.exponent_ && a.mantissa_ == b.mantissa_) return 0;
    const BigValue d = a.Subtract(b);
    return d.mantissa_ > 0.0 ? 1 : d.mantissa_ < 0.0 ? -1 : 0;
}

BigValue BigValue::operator-() const {
    BigValue r = *this;
    if (r.mantissa_ != 0.0) r.mantissa_ = -r.mantissa_;
    return r;
}

std::string BigValue::ToString() const {
    const double a = std::fabs(mantissa_);
    std::string text;
    if (exponent_ == 0) {
        const long long hundredths = TruncateForDisplay(a * 100.0);
        if (hundredths == 0) return "0";
        text = std::to_string(hundredths / 100);
        const long long frac = hundredths % 100;
        if (frac != 0) {
            char buf[8];
            std::snprintf(buf, sizeof buf, ".%02lld", frac);
            text += buf;
            if (text.back() == '0') text.pop_back();
        }
    } else if (exponent_ == 1) {
        text = WithSeparators(std::min(TruncateForDisplay(a * kStep), 999999LL));
    } else {
        const long long hundredths = std::min(TruncateForDisplay(a * 100.0), 99999LL);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld.%02lld", hundredths / 100, hundredths % 100);
        text = buf + UnitName(exponent_);
    }
    return mantissa_ < 0.0 ? "-" + text : text;
}

void BigValue::SetUnitNames(std::vector<std::string> names) { UnitNames() = std::move(names); }

std::string BigValue::UnitName(int exponent) {
    const auto& names = UnitNames();
    if (exponent >= 0 && static_cast<size_t>(exponent) < names.size()) return names[static_cast<size_t>(exponent)];
    return BuiltInUnit(exponent);
}

BigValue BigValue::Load(const std::string& name, double defMantissa) {
    return BigValue(SaveStore::GetDouble(name, defMantissa), SaveStore::GetInt(name + "Unit"));
}

void BigValue::Store(const std::string& name) const {
    SaveStore::Set(name, mantissa_);
    SaveStore::Set(name + "Unit", exponent_);
}

void BigValue::ResetNonFiniteWarning() { nonFiniteWarned = false; }
