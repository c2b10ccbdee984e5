// Costs of the amount type, side by side with the node driver in bench/js/.
//
// Both sides run the same operations on the same inputs: `bench_bigvalue --cases=FILE` writes the
// seeded inputs together with the results this side computes, and the node driver reads that
// file, checks its own results against them and times the same loops: each operation over a set
// of 1024 inputs into an array of results (the production tick: one tick of 100 buildings). The batched tick keeps the buildings'
// coins in a BigValueColumn, built once as buildings change rarely; the node side has no such
// helper and adds building by building, as the one-by-one tick here does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/BigValue.h"

namespace {

constexpr size_t kCount = 1024;      // inputs per set (a power of two: the index wraps with a mask)
constexpr size_t kBuildings = 100;   // buildings in the production tick
constexpr double kIncomeBoost = 2.0;  // the income multiplier of the tick

struct Cases {
    std::vector<BigValue> mixedA, mixedB;  // exponents 0..12 independently: most pairs far apart
    std::vector<BigValue> nearA, nearB;    // exponents equal or one step apart
    std::vector<double> factors;           // plain factors for a multiplication
    std::vector<BigValue> texts;           // amounts to write as text: fractions, thousands, units, negatives
    std::vector<BigValue> buildings;       // one cycle's coins of each building
    BigValue coins;                        // the balance the tick pays into
};

const Cases& Inputs() {
    static const Cases cases = [] {
        Cases c;
        std::mt19937_64 rng(20240611);
        std::uniform_real_distribution<double> mant(1.0, 1000.0);
        std::uniform_int_distribution<int> exp12(0, 12);
        std::uniform_int_distribution<int> coin(0, 1);
        std::uniform_real_distribution<double> factor(0.5, 10.0);
        std::uniform_int_distribution<int> kind(0, 7);
        std::uniform_int_distribution<int> unitExp(2, 40);
        std::uniform_real_distribution<double> below1000(0.0, 1000.0);
        for (size_t i = 0; i < kCount; ++i) {
            c.mixedA.emplace_back(mant(rng), exp12(rng));
            c.mixedB.emplace_back(mant(rng), exp12(rng));
            const int e = exp12(rng);
            const int step = coin(rng);
            const bool aHigher = coin(rng) == 1;
            c.nearA.emplace_back(mant(rng), aHigher ? e + step : e);
            c.nearB.emplace_back(mant(rng), aHigher ? e : e + step);
            c.factors.push_back(factor(rng));
            const int k = kind(rng);
            BigValue t = k == 0   ? BigValue(below1000(rng))       // below 1,000: up to two decimals
                         : k == 1 ? BigValue(mant(rng), 1)        // thousands with separators
                                  : BigValue(mant(rng), unitExp(rng));  // a unit suffix
            if (kind(rng) == 0) t = -t;
            c.texts.push_back(t);
        }
        std::uniform_int_distribution<int> exp6(0, 6);
        for (size_t i = 0; i < kBuildings; ++i) c.buildings.emplace_back(mant(rng), exp6(rng));
        c.coins = BigValue(12.5, 6);
        return c;
    }();
    return cases;
}

// The tick as the buildings pay today: one amount per building, added to the balance in turn.
BigValue TickOneByOne(const Cases& c) {
    BigValue coins = c.coins;
    for (const BigValue& v : c.buildings) coins += BigValue(v.Mantissa() * kIncomeBoost, v.Exponent());
    return coins;
}

// One iteration runs the operation over a whole input set into an output array (ns per
// operation = time per iteration / the "ops" counter).
template <typename Out, typename Op>
void OverSet(benchmark::State& state, Op op) {
    std::vector<Out> out(kCount);
    for (auto _ : state) {
        for (size_t i = 0; i < kCount; ++i) out[i] = op(i);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["ops"] = kCount;
}

void BM_AddMixed(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<BigValue>(state, [&](size_t i) { return c.mixedA[i] + c.mixedB[i]; });
}
BENCHMARK(BM_AddMixed);

void BM_AddNear(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<BigValue>(state, [&](size_t i) { return c.nearA[i] + c.nearB[i]; });
}
BENCHMARK(BM_AddNear);

void BM_MultiplyFactor(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<BigValue>(state, [&](size_t i) { return c.mixedA[i] * c.factors[i]; });
}
BENCHMARK(BM_MultiplyFactor);

void BM_MultiplyAmounts(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<BigValue>(state, [&](size_t i) { return c.mixedA[i] * c.mixedB[i]; });
}
BENCHMARK(BM_MultiplyAmounts);

// A comparison's result is a bool, kept as one, as on the node side (a char is a store that
// may alias anything).
struct Flag {
    bool value;
};

void BM_CompareMixed(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<Flag>(state, [&](size_t i) { return Flag{c.mixedA[i].AtLeast(c.mixedB[i])}; });
}
BENCHMARK(BM_CompareMixed);

void BM_CompareNear(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<Flag>(state, [&](size_t i) { return Flag{c.nearA[i].AtLeast(c.nearB[i])}; });
}
BENCHMARK(BM_CompareNear);

void BM_Text(benchmark::State& state) {
    const Cases& c = Inputs();
    OverSet<std::string>(state, [&](size_t i) { return c.texts[i].ToString(); });
}
BENCHMARK(BM_Text);

// The same amounts in each notation the settings offer (0 letters, 1 scientific, 2 engineering,
// 3 myriads with Chinese names): what a player's choice costs each counter.
void BM_TextInNotation(benchmark::State& state) {
    const Cases& c = Inputs();
    const auto notation = static_cast<BigValue::Notation>(state.range(0));
    BigValue::SetNotation(notation, {"万", "亿", "兆", "京", "垓", "秭", "穰", "沟", "涧", "正", "载", "极"});
    OverSet<std::string>(state, [&](size_t i) { return c.texts[i].ToString(); });
    BigValue::SetNotation(BigValue::Notation::Units);
}
BENCHMARK(BM_TextInNotation)->DenseRange(0, 3);

void BM_TickOneByOne(benchmark::State& state) {
    const Cases& c = Inputs();
    for (auto _ : state) {
        BigValue coins = TickOneByOne(c);
        benchmark::DoNotOptimize(coins);
    }
    state.counters["ops"] = 1;
}
BENCHMARK(BM_TickOneByOne);

// The tick with the buildings' coins kept in a column: one vectorised sum, one add.
BigValueColumn BuildingColumn(const Cases& c) {
    BigValueColumn column;
    for (const BigValue& v : c.buildings) column.Push(v);
    return column;
}

void BM_TickBatched(benchmark::State& state) {
    const Cases& c = Inputs();
    const BigValueColumn column = BuildingColumn(c);
    for (auto _ : state) {
        BigValue coins = c.coins + column.SumTimes(kIncomeBoost);
        benchmark::DoNotOptimize(coins);
    }
    state.counters["ops"] = 1;
}
BENCHMARK(BM_TickBatched);

// [SECTION] The shared case file

void Put(std::string& out, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
}

void Put(std::string& out, const BigValue& v) {
    out += '[';
    Put(out, v.Mantissa());
    out += ',' + std::to_string(v.Exponent()) + ']';
}

template <typename T, typename F>
void PutList(std::string& out, const char* name, const std::vector<T>& items, F put) {
    out += std::string("\"") + name + "\":[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ',';
        put(out, items[i]);
    }
    out += "],\n";
}

template <typename F>
std::vector<BigValue> Each(const std::vector<BigValue>& a, const std::vector<BigValue>& b, F op) {
    std::vector<BigValue> out;
    for (size_t i = 0; i < a.size(); ++i) out.push_back(op(a[i], b[i]));
    return out;
}

std::vector<int> AtLeastEach(const std::vector<BigValue>& a, const std::vector<BigValue>& b) {
    std::vector<int> out;
    for (size_t i = 0; i < a.size(); ++i) out.push_back(a[i].AtLeast(b[i]) ? 1 : 0);
    return out;
}

bool WriteCases(const char* path) {
    const Cases& c = Inputs();
    auto amount = [](std::string& o, const BigValue& v) { Put(o, v); };
    auto number = [](std::string& o, double v) { Put(o, v); };
    auto flag = [](std::string& o, int v) { o += v ? "1" : "0"; };
    auto text = [](std::string& o, const std::string& s) { o += '"' + s + '"'; };
    std::string out = "{\n";
    PutList(out, "mixedA", c.mixedA, amount);
    PutList(out, "mixedB", c.mixedB, amount);
    PutList(out, "nearA", c.nearA, amount);
    PutList(out, "nearB", c.nearB, amount);
    PutList(out, "factors", c.factors, number);
    PutList(out, "texts", c.texts, amount);
    PutList(out, "buildings", c.buildings, amount);
    out += "\"coins\":";
    Put(out, c.coins);
    out += ",\n\"incomeBoost\":";
    Put(out, kIncomeBoost);
    out += ",\n";
    auto plus = [](const BigValue& a, const BigValue& b) { return a + b; };
    PutList(out, "addMixed", Each(c.mixedA, c.mixedB, plus), amount);
    PutList(out, "addNear", Each(c.nearA, c.nearB, plus), amount);
    std::vector<BigValue> scaled;
    for (size_t i = 0; i < kCount; ++i) scaled.push_back(c.mixedA[i] * c.factors[i]);
    PutList(out, "multiplyFactor", scaled, amount);
    auto times = [](const BigValue& a, const BigValue& b) { return a * b; };
    PutList(out, "multiplyAmounts", Each(c.mixedA, c.mixedB, times), amount);
    PutList(out, "compareMixed", AtLeastEach(c.mixedA, c.mixedB), flag);
    PutList(out, "compareNear", AtLeastEach(c.nearA, c.nearB), flag);
    std::vector<std::string> texts;
    for (const BigValue& v : c.texts) texts.push_back(v.ToString());
    PutList(out, "text", texts, text);
    out += "\"tick\":";
    Put(out, TickOneByOne(c));
    out += ",\n\"tickBatched\":";
    Put(out, c.coins + BuildingColumn(c).SumTimes(kIncomeBoost));
    out += "\n}\n";
    FILE* f = std::fopen(path, "w");
    if (!f) {
        std::fprintf(stderr, "bench_bigvalue: cannot write the case file %s\n", path);
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--cases=", 8) == 0) return WriteCases(argv[i] + 8) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
