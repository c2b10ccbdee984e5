/*
 * Serves all draws from one static Mersenne Twister, which Gen() seeds from the system on first
 * use unless Seed() replaces that seed.
 */
#include "core/GameRandom.h"

#include <random>

namespace {

struct Generator {
    std::mt19937 engine;
    unsigned seed = 0;
    bool seeded = false;
};

Generator& Gen() {
    static Generator g;
    if (!g.seeded) {
        std::random_device device;
        g.seed = device();
        g.engine.seed(g.seed);
        g.seeded = true;
    }
    return g;
}

}  // namespace

void GameRandom::Seed(unsigned seed) {
    Generator& g = Gen();
    g.seed = seed;
    g.engine.seed(seed);
}

unsigned GameRandom::CurrentSeed() { return Gen().seed; }

int GameRandom::Range(int lo, int hiInclusive) {
    // No draw is used up here, so the sequence stays where it was.
    if (hiInclusive <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiInclusive) - lo) + 1;  // 2 .. 2^32
    // Rejection sampling: take the draws below the largest multiple of span (no modulo bias).
    const uint64_t range = uint64_t{1} << 32;
    // For a span of 6, range % span is 4: limit is 4294967292 and the top four draws are repeated.
    const uint64_t limit = range - range % span;
    std::mt19937& e = Gen().engine;
    uint64_t x;
    do {
        x = e();
    } while (x >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(x % span));
}

double GameRandom::Value01() {
    std::mt19937& e = Gen().engine;
    // 53 random bits: 27 from the first draw, 26 from the second.
    const uint64_t a = e() >> 5;
    const uint64_t b = e() >> 6;
    // The divisor is 2^53, so the largest result is 1 - 2^-53, still below 1.
    return static_cast<double>((a << 26) | b) * (1.0 / 9007199254740992.0);
}
