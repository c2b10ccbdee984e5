/*
 * Checks BigValue, an amount held as a double mantissa and an exponent counting steps of 1000, and
 * BigValueColumn, which sums many such amounts times one factor. Tables pin exact results for
 * arithmetic, ordering and text, while seeded and nested-loop tests compare the same operations
 * with plain double or long double arithmetic. Much rests on one rule: amounts within a small
 * relative tolerance are equal, and their difference is then zero. Notation, unit names, the
 * warn-once flag and the bound save store are shared by the whole process, so a test that changes
 * the notation, the names or the binding puts it back before it ends.
 */
#include "core/BigValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <iterator>
#include <random>

#include "CoreTestSupport.h"
#include "core/SaveStore.h"
#include "engine/SettingsStore.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The exponent must match exactly, so an unnormalised result fails even when its amount is right.
// The mantissa may differ by 1e-12 of the expected one; an expected 0 leaves no slack at all.
void ExpectValue(const BigValue& v, double mantissa, int exponent, const std::string& what) {
    EXPECT_EQ(v.Exponent(), exponent) << what;
    EXPECT_NEAR(v.Mantissa(), mantissa, std::fabs(mantissa) * 1e-12) << what;
}

// One row: the operation has already run when the table is built, and `mantissa` and `exponent`
// give the normalised form it must have. For example 3600 at 0 must read back as 3.6 at 1.
struct ArithCase {
    const char* what;
    BigValue result;
    double mantissa;
    int exponent;
};

TEST(BigValue, ArithmeticTable) {
    // Normalised means a mantissa from 1 up to but not including 1000 in size, except at exponent
    // 0, where fractions and zero live. So 999.5K + 500 is 1000K, which carries to 1 at 2, and
    // 9000 at 1 is 9M, which with 3.6M gives 12.6 at 2. The saturating product would need exponent
    // kMaxExponent + 8, so it stops at the largest amount instead of overflowing.
    const ArithCase cases[] = {
        // construction normalises whatever the input scale
        {"3600 at 0", BigValue(3600, 0), 3.6, 1},
        {"0.0036 at 2", BigValue(0.0036, 2), 3.6, 1},
        {"negative exponent folds into the mantissa", BigValue(5, -1), 0.005, 0},
        {"below 1 stays at exponent 0", BigValue(0.5, 0), 0.5, 0},
        {"0.5 at 3", BigValue(0.5, 3), 500, 2},
        {"huge mantissa", BigValue(1e30, 0), 1, 10},
        {"negative input", BigValue(-2500, 0), -2.5, 1},
        {"exact power of 1000", BigValue(1e9, 0), 1, 3},
        // carry
        {"999 + 1", BigValue(999) + BigValue(1), 1, 1},
        {"999.5K + 500", BigValue(999.5, 1) + BigValue(500), 1, 2},
        {"carry over two steps", BigValue(999.5, 2) + BigValue(500, 1), 1, 3},
        // borrow
        {"1M - 1", BigValue(1, 2) - BigValue(1), 999.999, 1},
        {"1K - 0.5", BigValue(1, 1) - BigValue(0.5), 999.5, 0},
        {"1B - 1", BigValue(1, 3) - BigValue(1), 999.999999, 2},
        // unequal mantissa scales
        {"9000 at 1 + 3.6 at 2", BigValue(9000, 1) + BigValue(3.6, 2), 12.6, 2},
        {"hour of income: 500K x 3.6 one step up", BigValue(500 * 3.6, 2), 1.8, 3},
        {"9000 at 0 - 3.6 at 1", BigValue(9000, 0) - BigValue(3.6, 1), 5.4, 1},
        // negative results
        {"1 - 1K", BigValue(1) - BigValue(1, 1), -999, 0},
        {"5M - 6M", BigValue(5, 2) - BigValue(6, 2), -1, 2},
        {"-1M + 1.5M", BigValue(-1, 2) + BigValue(1.5, 2), 500, 1},
        {"equal amounts written differently cancel", BigValue(3.6, 1) - BigValue(3600, 0), 0, 0},
        // multiplication
        {"500K x 4", BigValue(500, 1) * 4.0, 2, 2},
        {"1M x 0.001", BigValue(1, 2) * 0.001, 1, 1},
        {"1 x 1e30", BigValue(1) * 1e30, 1, 10},
        {"x 0", BigValue(7, 9) * 0.0, 0, 0},
        {"x -2", BigValue(600, 1) * -2.0, -1.2, 2},
        {"2 x 0.25", BigValue(2) * 0.25, 0.5, 0},
        // a negligible addend leaves the larger amount
        {"1e30 + 1", BigValue(1, 10) + BigValue(1), 1, 10},
        {"1 + 1e30", BigValue(1) + BigValue(1, 10), 1, 10},
        // the lower addend scaled by every step of the alignment table that still shows
        {"one step apart", BigValue(1, 2) + BigValue(250, 1), 1.25, 2},
        {"three steps apart", BigValue(1, 4) + BigValue(7, 1), 1.000000007, 4},
        {"four steps apart", BigValue(1, 4) + BigValue(250), 1.00000000025, 4},
        {"four steps apart, lower first", BigValue(250) + BigValue(1, 4), 1.00000000025, 4},
        {"seven steps apart", BigValue(1, 7) + BigValue(1), 1, 7},
        {"eight steps apart", BigValue(1, 8) + BigValue(999), 1, 8},
        // carries and borrows of negative amounts
        {"-999 - 1", BigValue(-999) - BigValue(1), -1, 1},
        {"-999.5K - 500", BigValue(-999.5, 1) - BigValue(500), -1, 2},
        {"-1M + 1", BigValue(-1, 2) + BigValue(1), -999.999, 1},
        {"500 - 999.5 stays below 1K", BigValue(500) - BigValue(999.5), -499.5, 0},
        {"cancellation over two steps", BigValue(1.000244140625, 3) - BigValue(1, 3), 244.140625, 1},
        {"zero plus zero", BigValue() + BigValue(0, 4), 0, 0},
        {"zero plus an amount", BigValue() + BigValue(-7, 3), -7, 3},
        // product of two amounts
        {"500K x 4", BigValue(500, 1) * BigValue(4), 2, 2},
        {"999B x 999T carries", BigValue(999, 3) * BigValue(999, 4), 998.001, 8},
        {"0.5 x 0.5 stays a fraction", BigValue(0.5) * BigValue(0.5), 0.25, 0},
        {"0.001 x 1B steps down", BigValue(0.001) * BigValue(1, 3), 1, 2},
        {"2 x -3K", BigValue(2) * BigValue(-3, 1), -6, 1},
        {"-2K x -3K", BigValue(-2, 1) * BigValue(-3, 1), 6, 2},
        {"zero x an amount", BigValue() * BigValue(5, 9), 0, 0},
        {"an amount x zero", BigValue(5, 9) * BigValue(), 0, 0},
        {"the product saturates", BigValue(5, BigValue::kMaxExponent - 1) * BigValue(1, 9), 999.999999999999,
         BigValue::kMaxExponent},
        // multiplication by a factor at the step edges
        {"999.5 x 2 carries", BigValue(999.5) * 2.0, 1.999, 1},
        {"1K x 0.5 steps down", BigValue(1, 1) * 0.5, 500, 0},
        {"x 3600 goes one step up", BigValue(2, 2) * 3600.0, 7.2, 3},
        {"x 0.000001 goes two steps down", BigValue(2, 2) * 0.000001, 2, 0},
    };
    // The rows use EXPECT checks, so one wrong row does not hide the ones after it.
    for (const auto& c : cases) ExpectValue(c.result, c.mantissa, c.exponent, c.what);
}

// `expected` is the sign of a against b: 1 when a is more, -1 when it is less, 0 when they count
// as equal.
struct CompareCase {
    const char* what;
    BigValue a, b;
    int expected;
};

TEST(BigValue, ComparisonTable) {
    // The rows close to equality bracket the tolerance: a relative gap of 1e-13 counts as equal,
    // one of 1e-11 does not. The pairs one step apart show that a higher exponent alone does not
    // decide: 1 at 5 and 999.9999999999995 at 4 differ by only 5e-16 of their size.
    const CompareCase cases[] = {
        {"3.6K written two ways", BigValue(3.6, 1), BigValue(3600, 0), 0},
        {"1K written two ways", BigValue(1, 1), BigValue(1000, 0), 0},
        {"3.6K from two steps up", BigValue(0.0036, 2), BigValue(3.6, 1), 0},
        {"0.1 + 0.2 is 0.3", BigValue(0.1) + BigValue(0.2), BigValue(0.3), 0},
        {"rounding noise is equal", BigValue(1.0000000000001, 5), BigValue(1, 5), 0},
        {"one millionth more is more", BigValue(1.000001, 5), BigValue(1, 5), 1},
        {"higher exponent wins", BigValue(1, 2), BigValue(999.999, 1), 1},
        {"999 below 1K", BigValue(999), BigValue(1, 1), -1},
        {"negative below positive", BigValue(-1, 2), BigValue(1), -1},
        {"-1M below -1K", BigValue(-1, 2), BigValue(-1, 1), -1},
        {"zero above a small negative", BigValue(), BigValue(-0.001), 1},
        {"zero equals zero written at an exponent", BigValue(0, 7), BigValue(), 0},
        {"fraction below 1", BigValue(0.25), BigValue(0.5), -1},
        // one step apart with the higher mantissa right at 1: the tolerance still applies
        {"1 at 5 equals 999.9999999999995 at 4", BigValue(1, 5), BigValue(999.9999999999995, 4), 0},
        {"-1 at 5 equals -999.9999999999995 at 4", BigValue(-1, 5), BigValue(-999.9999999999995, 4), 0},
        {"1 at 5 above 999.99999999 at 4", BigValue(1, 5), BigValue(999.99999999, 4), 1},
        {"1.00001 at 5 above 999.99 at 4", BigValue(1.00001, 5), BigValue(999.99, 4), 1},
        {"1K equals 999.9999999999995", BigValue(1, 1), BigValue(999.9999999999995), 0},
        // signs at different exponents
        {"-5B below -5M", BigValue(-5, 3), BigValue(-5, 2), -1},
        {"-2K below 3", BigValue(-2, 1), BigValue(3), -1},
        {"2K above -3", BigValue(2, 1), BigValue(-3), 1},
        {"zero above -1B", BigValue(), BigValue(-1, 3), 1},
        {"zero below 1B", BigValue(), BigValue(1, 3), -1},
        {"just beyond the tolerance is more", BigValue(1.00000000001, 5), BigValue(1, 5), 1},
    };
    // Each row is also compared with its sides swapped, where the answer must flip sign, and the
    // operators and AtLeast must tell the same story as Compare. The subtraction check matters for
    // near-equal rows: -1 at 5 minus -999.9999999999995 at 4 is a hair below zero in exact
    // arithmetic, yet must not come out negative.
    for (const auto& c : cases) {
        EXPECT_EQ(BigValue::Compare(c.a, c.b), c.expected) << c.what;
        EXPECT_EQ(BigValue::Compare(c.b, c.a), -c.expected) << c.what << " (reversed)";
        EXPECT_EQ(c.a.AtLeast(c.b), c.expected >= 0) << c.what;
        EXPECT_EQ(c.a == c.b, c.expected == 0) << c.what;
        EXPECT_EQ(c.a < c.b, c.expected < 0) << c.what;
        // the affordability test agrees with what is left after paying
        EXPECT_EQ(c.a.AtLeast(c.b), !(c.a - c.b).IsNegative()) << c.what;
    }
}

// Within a double's range the results must match plain double arithmetic.
TEST(BigValue, MatchesDoubleArithmeticOnRandomAmounts) {
    // A fixed seed makes a failing pair come up again on the next run.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> tens(-2, 40);
    std::uniform_real_distribution<double> factor(0.001, 5000.0);
    // Amounts run from 0.01 to about 1e41, far inside a double's range, so x and y can serve as
    // the reference. They are positive, which lets x + y be the error scale of the sum.
    auto amount = [&] { return mant(rng) * std::pow(10.0, tens(rng)); };
    for (int i = 0; i < 5000; ++i) {
        const double x = amount(), y = amount(), f = factor(rng);
        const BigValue a(x), b(y);
        // error relative to the operands (a difference may cancel most digits)
        auto near = [](double got, double want, double scale) { return std::fabs(got - want) <= 1e-13 * scale; };
        ASSERT_TRUE(near((a + b).ToDouble(), x + y, x + y)) << x << " + " << y;
        ASSERT_TRUE(near((a * f).ToDouble(), x * f, x * f)) << x << " * " << f;
        // Nearly equal pairs are left out: BigValue treats amounts within its tolerance as equal,
        // so a - b may be zero and AtLeast true where plain doubles still see a difference.
        if (std::fabs(x - y) > 1e-9 * std::max(x, y)) {
            ASSERT_TRUE(near((a - b).ToDouble(), x - y, std::max(x, y))) << x << " - " << y;
            ASSERT_EQ(a.AtLeast(b), x >= y) << x << " vs " << y;
        }
        // every result is normalised
        for (const BigValue& r : {a + b, a - b, a * f}) {
            const double m = std::fabs(r.Mantissa());
            ASSERT_GE(r.Exponent(), 0);
            ASSERT_LT(m, 1000.0);
            // Exponent 0 has no lower step to move to, so a result below 1 is normal there. An
            // amount of 0.01 times 0.001 stays as 0.00001 at 0.
            if (r.Exponent() > 0) {
                ASSERT_GE(m, 1.0) << r.Mantissa() << " at " << r.Exponent();
            }
        }
    }
}

// Compare, AtLeast and the sign of the difference agree on amounts right around the edges of a
// step, where the comparison takes its shortcuts.
TEST(BigValue, ComparisonAgreesWithSubtractionAtStepEdges) {
    // Values at both ends of a step, some one representable double away from the edge, and offsets
    // from 1 on the scale where equality gives way to order. 0.5 is there to be renormalised: at
    // exponent 2 it becomes 500 at 1, so the real gap between two amounts can differ from `step`.
    const double mantissas[] = {1.0,
                                std::nextafter(1.0, 2.0),
                                1.0 + 5e-13,
                                1.0 + 2e-12,
                                1.0 + 1e-9,
                                999.9999999999995,
                                std::nextafter(1000.0, 0.0),
                                999.999999999,
                                500.0,
                                0.5};
    int checked = 0;
    for (double ma : mantissas)
        for (double mb : mantissas)
            for (int ea = 0; ea <= 3; ++ea)
                for (int step = -2; step <= 2; ++step)
                    for (double sa : {1.0, -1.0})
                        for (double sb : {1.0, -1.0}) {
                            const int eb = ea + step;
                            // A negative exponent is folded into the mantissa at exponent 0, so
                            // such a pair would not be the intended number of steps apart.
                            if (eb < 0) continue;
                            const BigValue a(sa * ma, ea), b(sb * mb, eb);
                            const BigValue d = a - b;
                            // Zero is asked for first because a difference within the tolerance
                            // cancels to zero, which has to match a Compare result of 0.
                            const int sign = d.IsZero() ? 0 : d.IsNegative() ? -1 : 1;
                            // Built from the normalised parts, not from the loop variables, so a
                            // failure shows the form that was really compared.
                            const std::string what = std::to_string(a.Mantissa()) + " at " + std::to_string(a.Exponent()) +
                                                     " vs " + std::to_string(b.Mantissa()) + " at " +
                                                     std::to_string(b.Exponent());
                            ASSERT_EQ(BigValue::Compare(a, b), sign) << what;
                            ASSERT_EQ(BigValue::Compare(b, a), -sign) << what;
                            ASSERT_EQ(a.AtLeast(b), sign >= 0) << what;
                            ++checked;
                        }
    // Guards against loops that skip their work. Of the 20 combinations of exponent and step, 3
    // give a negative exponent; the other 17, times 100 mantissa pairs and 4 sign pairs, make 6800
    // checks.
    EXPECT_GT(checked, 1000);
}

// Add, Compare and AtLeast against the plain definition (both amounts at the higher exponent in
// long double, equal within kTolerance of the larger), on pairs the aligned fast paths could get
// wrong: gaps at and past the end of the alignment table, the highest exponent, zero, signs, and
// near-equal pairs one and two steps apart.
TEST(BigValue, AddAndCompareMatchThePlainDefinitionAtTheEdges) {
    constexpr int kTop = BigValue::kMaxExponent;
    // Two amounts as written, before normalising; the loops below add the signs. Some are
    // deliberately out of form: 999999.999999 at 0 turns into 999.999999999 at 1, and 1999 at 4
    // into 1.999 at 5.
    struct Pair {
        double ma;
        int ea;
        double mb;
        int eb;
    };
    const Pair pairs[] = {
        {1.0, 8, 999.0, 0},
        {1.0, 9, 999.0, 0},
        {5.0, 7, 5.0, 0},
        {1.0, 9, 999.0, 1},
        {999.0, 30, 1.0, 22},
        {1.0, kTop, 999.0, kTop - 8},
        {999.0, kTop, 999.0, kTop},
        {500.0, kTop, 500.0, kTop},
        {1.0, kTop, 999.999, kTop - 1},
        {1.5, kTop - 1, 0.0, 0},
        {0.0, 0, 0.0, 0},
        {0.0, 0, 0.25, 0},
        {0.25, 0, 0.5, 0},
        {1.0, 1, 999.999999999, 0},
        {1.0, 2, 999999.999999, 0},
        {1.0, 2, 999.999999999999, 1},
        {2.0, 5, 1999.0, 4},
        {123.456, 3, 123.456, 3},
    };
    for (const Pair& p : pairs)
        for (double sa : {1.0, -1.0})
            for (double sb : {1.0, -1.0}) {
                const BigValue a(sa * p.ma, p.ea), b(sb * p.mb, p.eb);
                // Taken from the normalised amounts. Both are then scaled relative to this
                // exponent, so the factor is 1 for the higher and below 1 for a lower one. Scaling
                // to absolute amounts would overflow at kTop.
                const int top = std::max(a.Exponent(), b.Exponent());
                const long double x = a.Mantissa() * std::pow(1000.0L, a.Exponent() - top);
                const long double y = b.Mantissa() * std::pow(1000.0L, b.Exponent() - top);
                const long double larger = std::max(std::fabs(x), std::fabs(y));
                const long double tolerance = BigValue::kTolerance * larger;
                // Both comparisons are strict, so a gap of exactly the tolerance is equal. Two
                // zeros give a tolerance of 0 and a gap of 0, which is also equal.
                const int want = x - y > tolerance ? 1 : x - y < -tolerance ? -1 : 0;
                const std::string what = std::to_string(a.Mantissa()) + " at " + std::to_string(a.Exponent()) + " vs " +
                                         std::to_string(b.Mantissa()) + " at " + std::to_string(b.Exponent());
                ASSERT_EQ(BigValue::Compare(a, b), want) << what;
                ASSERT_EQ(BigValue::Compare(b, a), -want) << what;
                ASSERT_EQ(a.AtLeast(b), want >= 0) << what;
                ASSERT_EQ(b.AtLeast(a), want <= 0) << what;
                // The sum at the higher exponent, with the carry the exponent can still take.
                const BigValue sum = a + b;
                const long double s = x + y;
                // Opposite amounts such as 123.456 at 3 and -123.456 at 3 must cancel to a true
                // zero, not to leftover noise. The pair ends here because a zero result may miss
                // the exact sum by up to the tolerance, more than the accuracy check below
                // accepts.
                if (std::fabs(s) <= BigValue::kTolerance * larger) {
                    ASSERT_TRUE(sum.IsZero()) << what;
                    continue;
                }
                ASSERT_LE(sum.Exponent(), kTop) << what;
                ASSERT_GE(std::fabs(sum.Mantissa()), sum.Exponent() > 0 ? 1.0 : 0.0) << what;
                ASSERT_LT(std::fabs(sum.Mantissa()), 1000.0) << what;
                // Brings the sum back to the scale of x and y, since a borrow or carry may have
                // moved its exponent. 1 at kTop minus 999.999 at kTop - 1 leaves 0.000001 at kTop,
                // held as 1 at kTop - 2, and the factor 1000^-2 undoes that.
                const long double got = sum.Mantissa() * std::pow(1000.0L, sum.Exponent() - top);
                // At the highest exponent there is nowhere left to carry, so 500 + 500 or 999 +
                // 999 must stop just under 1000. The last factor restates the limit at scale
                // `top`, which may lie one step below kTop when the sum itself carried up to it.
                if (sum.Exponent() == kTop && std::fabs(s) >= 1000.0L * std::pow(1000.0L, kTop - top)) {
                    ASSERT_NEAR(std::fabs(sum.Mantissa()), 999.999999999999, 1e-9) << what;  // saturated
                } else {
                    ASSERT_LE(std::fabs(got - s), 1e-13L * larger)
                        << what << ": sum " << sum.Mantissa() << " at " << sum.Exponent();
                }
                // Also covers saturated sums, whose size alone was checked above: two large
                // negative amounts must stop at the negative end.
                ASSERT_EQ(sum.IsNegative(), s < 0) << what;
            }
}

// Compare and AtLeast against the plain definition on many seeded pairs up to ten steps apart,
// with mantissas at a step's edges, fractions, zero and both signs: the comparison scales the
// lower amount by 1e-3 one step apart and counts it as 0 from two steps on, which must order
// every such pair as the exact alignment does.
TEST(BigValue, ComparisonsMatchThePlainDefinitionOnSeededPairsUpToTenStepsApart) {
    std::mt19937_64 rng(77);
    const double edges[] = {1.0, std::nextafter(1.0, 2.0), 999.999999999, std::nextafter(1000.0, 0.0), 500.0};
    std::uniform_real_distribution<double> mant(1.0, 1000.0), frac(0.0, 1.0);
    std::uniform_int_distribution<int> exp(0, 10), kind(0, 5);
    // Draws one amount at exponent e. At exponent 0, one draw in six is a fraction and one in six
    // is zero; at any exponent one in six takes a mantissa from `edges`, and the rest are uniform.
    // Fractions are kept to exponent 0 because higher up they would be normalised to a lower
    // exponent and change the gap being tested.
    auto draw = [&](int e) {
        const int k = kind(rng);
        if (e == 0 && k == 0) return BigValue(frac(rng), 0);
        if (e == 0 && k == 1) return BigValue();
        const double m = k == 2 ? edges[rng() % std::size(edges)] : mant(rng);
        return BigValue(rng() % 2 ? m : -m, e);
    };
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        const BigValue a = draw(exp(rng));
        // Half the pairs near each other: the same amount within a few tolerances, or one step apart.
        BigValue b = draw(exp(rng));
        if (i % 2 == 0) {
            // The nudge is a multiple of 0.75 tolerances from -3 to 3, up to 2.25 tolerances
            // either way. One multiple stays within the tolerance and must compare equal; two make
            // 1.5 tolerances and must not.
            const double nudge = 1.0 + (static_cast<int>(rng() % 7) - 3) * BigValue::kTolerance * 0.75;
            // Every fourth pair writes b one exponent lower with a mantissa 1000 times as large,
            // so it also goes through normalising. When a is 1 at some exponent and the nudge is
            // downwards, b ends up just under 1000 one step below, where the tolerance has to
            // reach across the step.
            b = BigValue(a.Mantissa() * nudge * (i % 4 == 0 ? 1000.0 : 1.0), a.Exponent() - (i % 4 == 0 ? 1 : 0));
        }
        const int top = std::max(a.Exponent(), b.Exponent());
        const long double x = a.Mantissa() * std::pow(1000.0L, a.Exponent() - top);
        const long double y = b.Mantissa() * std::pow(1000.0L, b.Exponent() - top);
        // A pair of zeros has a tolerance of 0 and is still checked, because the skip below needs
        // a distance strictly less than 0.
        const long double tolerance = BigValue::kTolerance * std::max(std::fabs(x), std::fabs(y));
        // Pairs within a rounding of the tolerance's edge may go either way in doubles.
        if (std::fabs(std::fabs(x - y) - tolerance) < 1e-15L * std::max(std::fabs(x), std::fabs(y))) continue;
        const int want = x - y > tolerance ? 1 : x - y < -tolerance ? -1 : 0;
        ASSERT_EQ(BigValue::Compare(a, b), want) << a.Mantissa() << "e" << a.Exponent() << " vs " << b.Mantissa() << "e"
                                                 << b.Exponent();
        ASSERT_EQ(a.AtLeast(b), want >= 0) << a.Mantissa() << "e" << a.Exponent() << " vs " << b.Mantissa() << "e"
                                           << b.Exponent();
        ++checked;
    }
    // Fewer than 10000 of the 200000 pairs may be skipped, so the rounding exemption cannot
    // quietly empty the test.
    EXPECT_GT(checked, 190000);
}

// Values right at the edges of a step come out normalised and keep their amount.
TEST(BigValue, NormalisesValuesAtStepEdges) {
    // Includes mantissas that must move up or down a step: 1e6 at 5 becomes 1 at 7 and 0.001 at 5
    // becomes 1 at 4, while 0.001 at 0 has to stay where it is.
    const double edges[] = {1.0,
                            std::nextafter(1.0, 0.0),
                            std::nextafter(1.0, 2.0),
                            1000.0,
                            std::nextafter(1000.0, 0.0),
                            std::nextafter(1000.0, 2000.0),
                            1e6,
                            std::nextafter(1e6, 0.0),
                            std::nextafter(1e6, 2e6),
                            1e-3,
                            std::nextafter(1e-3, 0.0),
                            1999.999,
                            123456.789};
    for (double m : edges)
        for (int e : {0, 1, 5})
            for (double sign : {1.0, -1.0}) {
                const BigValue v(sign * m, e);
                const double a = std::fabs(v.Mantissa());
                ASSERT_GE(v.Exponent(), 0) << m << " at " << e;
                ASSERT_LT(a, 1000.0) << m << " at " << e;
                if (v.Exponent() > 0) {
                    ASSERT_GE(a, 1.0) << m << " at " << e;
                }
                const double want = sign * m * std::pow(1000.0, e);
                // 1e-15 of the amount is only a few units of double rounding, so moving between
                // steps may not cost visible precision. The largest amount here is about 1e21, so
                // the plain double reference cannot overflow.
                ASSERT_NEAR(v.ToDouble(), want, std::fabs(want) * 1e-15) << m << " at " << e;
                // exact powers of 1000 stay exact
                if (m == 1000.0 || m == 1e6) {
                    // Compared without slack: a mantissa that came out a hair under 1 would belong
                    // one step lower.
                    ASSERT_EQ(a, 1.0) << m << " at " << e;
                }
            }
}

struct TextCase {
    BigValue value;
    const char* text;
};

// Below a million an amount is written as a whole number with commas, and below 1 with up to two
// decimals and no trailing zeros. From a million on it has two fixed decimals and a unit name.
// Digits are cut, not rounded, so 999.995M reads 999.99M.
TEST(BigValue, TextTable) {
    // Letters start at exponent 5 with aa: 30 is 25 places on, az, and 31 is ba. Two letters give
    // 26 x 26 = 676 names, so 5 + 675 is zz and 5 + 676 is aaa; three give 17576 more. Cutting
    // must still forgive binary noise: 0.29 times 100 is slightly under 29 in doubles, yet reads
    // 0.29. A negative amount too small to show loses its minus sign.
    const TextCase cases[] = {
        {BigValue(), "0"},
        {BigValue(999), "999"},
        {BigValue(1000), "1,000"},
        {BigValue(1234567), "1.23M"},
        {BigValue(999999), "999,999"},
        {BigValue(999999.99), "999,999"},
        {BigValue(20000), "20,000"},
        {BigValue(12.5), "12"},
        {BigValue(0.25), "0.25"},
        {BigValue(0.29), "0.29"},
        {BigValue(0.001), "0"},
        {BigValue(-0.001), "0"},
        {BigValue(1.23, 2), "1.23M"},
        {BigValue(999.999, 2), "999.99M"},
        {BigValue(45.6, 3), "45.60B"},
        {BigValue(1, 4), "1.00T"},
        {BigValue(1, 5), "1.00aa"},
        {BigValue(1, 6), "1.00ab"},
        {BigValue(7.5, 30), "7.50az"},
        {BigValue(1, 31), "1.00ba"},
        {BigValue(1, 5 + 675), "1.00zz"},
        {BigValue(1, 5 + 676), "1.00aaa"},
        {BigValue(-1500), "-1,500"},
        {BigValue(-2.5, 2), "-2.50M"},
        {BigValue(1000) - BigValue(0.001), "999"},
        // truncation, never rounding, at each form
        {BigValue(1.005), "1"},
        {BigValue(2.675), "2"},
        {BigValue(34.71), "34"},
        {BigValue(0.675), "0.67"},
        {BigValue(0.07), "0.07"},
        {BigValue(0.1) + BigValue(0.2), "0.3"},
        {BigValue(10.1), "10"},
        {BigValue(100.05), "100"},
        {BigValue(999.999), "999"},
        {BigValue(-0.5), "-0.5"},
        {BigValue(1000.9), "1,000"},
        {BigValue(1001), "1,001"},
        {BigValue(10010), "10,010"},
        {BigValue(100000), "100,000"},
        {BigValue(-999999.5), "-999,999"},
        {BigValue(999.995, 2), "999.99M"},
        {BigValue(1.005, 3), "1.00B"},
        {BigValue(10.1, 2), "10.10M"},
        {BigValue(100, 4), "100.00T"},
        {BigValue(0.29, 3), "290.00M"},
        // unit names where the letters grow
        {BigValue(1, 5 + 676 + 17575), "1.00zzz"},
        {BigValue(1, 5 + 676 + 17576), "1.00aaaa"},
        {BigValue(1, BigValue::kMaxExponent) * 1000.0, "999.99bdwhj"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.ToString(), c.text) << c.value.Mantissa() << " at " << c.value.Exponent();
}

struct NotationCase {
    BigValue::Notation notation;
    BigValue value;
    const char* text;
};

// Prints the notation's name in a failing case.
const char* NotationName(BigValue::Notation n) {
    switch (n) {
        case BigValue::Notation::Units: return "units";
        case BigValue::Notation::Scientific: return "scientific";
        case BigValue::Notation::Engineering: return "engineering";
        case BigValue::Notation::Myriad: return "myriad";
    }
    // Reached only for a value outside the named notations; it keeps the function returning a
    // string.
    return "?";
}

TEST(BigValue, EachNotationWritesATableOfAmounts) {
    using enum BigValue::Notation;
    // Each name stands for 10000 times the one before it, starting at ten thousand. The names are
    // passed in with the notation, so the text depends on the caller's list.
    const std::vector<std::string> myriads = {"万", "亿", "兆", "京"};
    // The power of ten is three times the exponent plus the digits moved: 45.6 at 3 is 45.6e9,
    // written 4.56e10. The saturated amount gives 3 x 1000000 + 2. In myriads 12345678 is
    // 1234.5678 of the first name and keeps only the four whole digits.
    const NotationCase cases[] = {
        // small amounts read alike in every notation
        {Scientific, BigValue(12.5), "12"},
        {Scientific, BigValue(999999), "999,999"},
        {Engineering, BigValue(20000), "20,000"},
        {Myriad, BigValue(9999), "9,999"},
        {Myriad, BigValue(9999.99), "9,999"},
        {Myriad, BigValue(0.25), "0.25"},
        // scientific: one digit before the point, two after, truncated
        {Scientific, BigValue(1234567), "1.23e6"},
        {Scientific, BigValue(45.6, 3), "4.56e10"},
        {Scientific, BigValue(999.999, 2), "9.99e8"},
        {Scientific, BigValue(1, 15), "1.00e45"},
        {Scientific, BigValue(-2.5, 2), "-2.50e6"},
        {Scientific, BigValue(1, BigValue::kMaxExponent) * 1000.0, "9.99e3000002"},
        // engineering: exponents of three, as the unit letters group
        {Engineering, BigValue(1234567), "1.23e6"},
        {Engineering, BigValue(45.6, 3), "45.60e9"},
        {Engineering, BigValue(999.999, 101), "999.99e303"},
        {Engineering, BigValue(-12, 4), "-12.00e12"},
        // myriads: from ten thousand, trailing zeros dropped, four whole digits without decimals
        {Myriad, BigValue(10000), "1万"},
        {Myriad, BigValue(12345), "1.23万"},
        {Myriad, BigValue(999999), "99.99万"},
        {Myriad, BigValue(1234567), "123.45万"},
        {Myriad, BigValue(12345678), "1234万"},
        {Myriad, BigValue(1, 3), "10亿"},
        {Myriad, BigValue(4.56, 4), "4.56兆"},
        {Myriad, BigValue(-2.5, 2), "-250万"},
        {Myriad, BigValue(99.99, 6), "9999京"},
        // past the last name: scientific
        {Myriad, BigValue(1, 7), "1.00e21"},
        // the unit letters stay as they were
        {Units, BigValue(1234567), "1.23M"},
    };
    for (const auto& c : cases) {
        // The notation is a static setting that ToString reads, so it must be set before each
        // row's text is made.
        BigValue::SetNotation(c.notation, myriads);
        EXPECT_EQ(c.value.ToString(), c.text)
            << NotationName(c.notation) << ": " << c.value.Mantissa() << " at " << c.value.Exponent();
    }
    // Myriads without names (a language that does not count in them) write unit letters.
    BigValue::SetNotation(Myriad);
    EXPECT_EQ(BigValue(1234567).ToString(), "1.23M");
    // Later tests expect unit letters, so the shared notation has to be put back.
    BigValue::SetNotation(Units);
}

TEST(BigValue, UnitNamesFromTableWithBuiltInBeyond) {
    // The table is indexed by exponent, so exponent 0 needs its empty entry. Exponent 3 lies past
    // the end and falls back to the built-in B.
    BigValue::SetUnitNames({"", "k", "mi"});
    EXPECT_EQ(BigValue(2, 2).ToString(), "2.00mi");
    EXPECT_EQ(BigValue(2, 3).ToString(), "2.00B");
    EXPECT_EQ(BigValue::UnitName(1), "k");
    // An empty table brings back all the built-in names; left set, the custom ones would leak into
    // the text of later tests.
    BigValue::SetUnitNames({});
    EXPECT_EQ(BigValue(2, 2).ToString(), "2.00M");
}

TEST(BigValue, NonFiniteOperandIsZeroAndWarnsOnce) {
    coretest::LogCapture log;
    // The warning is given once per process until reset, so an earlier test could already have
    // used it up.
    BigValue::ResetNonFiniteWarning();
    EXPECT_TRUE(BigValue(kNaN, 3).IsZero());
    EXPECT_TRUE(BigValue(kInf).IsZero());
    EXPECT_TRUE((BigValue(5, 1) * kNaN).IsZero());
    EXPECT_TRUE((BigValue(5, 1) * -kInf).IsZero());
    // The NaN amount was turned into zero when it was built, so adding it changes nothing.
    EXPECT_EQ(BigValue(5, 1) + BigValue(kNaN), BigValue(5, 1));
    // Five non-finite inputs have gone in by now, and they share a single log line.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"non-finite"}), 1);

    eng::SettingsStore store;
    // The store is a local object, so it is bound only for this test and unbound at the end,
    // before it is destroyed.
    SaveStore::Bind(&store);
    (BigValue(5, 1) * kNaN).Store("Coins");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetDouble("Coins", -1), 0.0);
    // a corrupted stored mantissa loads as 0, not as NaN
    store.SetDouble("Diamond", kNaN);
    const BigValue loaded = BigValue::Load("Diamond", 0);
    EXPECT_TRUE(loaded.IsZero());
    EXPECT_TRUE(std::isfinite(loaded.Mantissa()));
    SaveStore::Bind(nullptr);
}

// [SECTION] BigValueColumn

BigValue OneByOne(const std::vector<BigValue>& amounts, double factor) {
    BigValue sum;
    for (const BigValue& v : amounts) sum += v * factor;
    return sum;
}

TEST(BigValueColumn, SumMatchesAddingOneByOne) {
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> mant(1.0, 1000.0);
    std::uniform_int_distribution<int> spread(0, 12);  // wider than the alignment table
    // The factors leave amounts in place, carry them up a step or, with 1e-7, push them several
    // steps down and into fractions.
    const double factors[] = {1.0, 2.0, 0.5, 3.6, 3600.0, 1e-7, 999.99};
    for (int round = 0; round < 200; ++round) {
        const int n = round % 37;  // empty, short tails and longer columns
        std::vector<BigValue> amounts;
        BigValueColumn column;
        for (int i = 0; i < n; ++i) {
            amounts.emplace_back(mant(rng), spread(rng));
            column.Push(amounts.back());
        }
        for (double f : factors) {
            // The equality here is BigValue's own, with its tolerance, so the column may add in
            // another order and round differently.
            const BigValue want = OneByOne(amounts, f), got = column.SumTimes(f);
            ASSERT_EQ(got, want) << n << " amounts x " << f << ": " << got.Mantissa() << " at " << got.Exponent()
                                 << ", one by one " << want.Mantissa() << " at " << want.Exponent();
        }
    }
}

// One column is changed step by step, so whatever it keeps between calls must follow Push, Set and
// Clear. The sums are worked by hand: 3B is 0.003T, so (0.003 + 5) x 0.5 = 2.5015T, and adding 9T
// to 5.003T gives 14.003T.
TEST(BigValueColumn, KeepsTheSumRightAsAmountsChange) {
    BigValueColumn column;
    EXPECT_TRUE(column.SumTimes(2.0).IsZero());
    column.Push(BigValue(1, 9));
    column.Push(BigValue(1));
    ExpectValue(column.SumTimes(), 1, 9, "1e27 + 1");
    column.Set(0, BigValue(1));  // the largest amount leaves: the rest, far below it, are not lost
    ExpectValue(column.SumTimes(), 2, 0, "1 + 1");
    column.Set(1, BigValue(5, 4));  // a new largest
    ExpectValue(column.SumTimes(), 5.000000000001, 4, "1 + 5T");
    column.Set(0, BigValue(3, 3));  // below the largest
    ExpectValue(column.SumTimes(0.5), 2.5015, 4, "(3B + 5T) x 0.5");
    column.Push(BigValue(9, 4));
    ExpectValue(column.SumTimes(), 14.003, 4, "3B + 5T + 9T");
    EXPECT_EQ(column.Size(), 3u);
    EXPECT_EQ(column[1], BigValue(5, 4));
    column.Clear();
    EXPECT_EQ(column.Size(), 0u);
    EXPECT_TRUE(column.SumTimes().IsZero());
    // After sums in the trillions, a far smaller amount must come back whole, so nothing of the
    // old scale may survive Clear.
    column.Push(BigValue(7, 1));
    ExpectValue(column.SumTimes(), 7, 1, "after clearing");
}

// Aligned to the largest amount, 3 is far below what a double can hold beside 5e30, so a sum made
// only at that scale would lose it. Once the large amounts cancel, the 3 is the whole answer.
TEST(BigValueColumn, AmountsThatCancelKeepTheSmallOnes) {
    BigValueColumn column;
    for (const BigValue& v : {BigValue(5, 10), BigValue(-5, 10), BigValue(3)}) column.Push(v);
    ExpectValue(column.SumTimes(), 3, 0, "5e30 - 5e30 + 3");
    ExpectValue(column.SumTimes(-2.0), -6, 0, "negative factor");
}

TEST(BigValueColumn, ZeroOrNonFiniteFactorSumsToZero) {
    coretest::LogCapture log;
    BigValue::ResetNonFiniteWarning();
    BigValueColumn column;
    column.Push(BigValue(4, 2));
    // An ordinary zero factor gives zero without a warning; only the NaN and the infinity count as
    // non-finite, and together they log one line.
    EXPECT_TRUE(column.SumTimes(0.0).IsZero());
    EXPECT_TRUE(column.SumTimes(kNaN).IsZero());
    EXPECT_TRUE(column.SumTimes(kInf).IsZero());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning, {"non-finite"}), 1);
}

// The mantissa goes under the given key and the exponent under the same key with "Unit" added, so
// the two must be written and read together. Values already in normal form come back exactly.
TEST(BigValue, StoresAsMantissaAndUnitKeys) {
    eng::SettingsStore store;
    SaveStore::Bind(&store);
    BigValue(12.5, 7).Store("Coins");
    EXPECT_EQ(store.GetDouble("Coins"), 12.5);
    EXPECT_EQ(store.GetInt("CoinsUnit"), 7);
    EXPECT_EQ(BigValue::Load("Coins", 20000), BigValue(12.5, 7));
    // missing keys: the caller's mantissa default at exponent 0, normalised
    ExpectValue(BigValue::Load("IncomeAll", 20000), 20, 1, "default");
    // an unnormalised pair written by hand reads normalised
    store.SetDouble("PathCoins", 4500);
    store.SetInt("PathCoinsUnit", 2);
    // 4500 at 2 is 4.5 at 3: loading normalises the pair instead of trusting what was stored.
    ExpectValue(BigValue::Load("PathCoins", 0), 4.5, 3, "hand-written");
    // Unbound while the local store still exists, so no later load or store can reach a destroyed
    // object.
    SaveStore::Bind(nullptr);
}

}  // namespace
