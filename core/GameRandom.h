#pragma once
// The game's one source of randomness. Every draw of the game (gift-box levels, wheel
// segments, prize amounts, upgrade rolls) goes through it, so that a run seeded with the same
// number replays the same draws. The mapping from generator output to numbers is our own, so
// the same seed gives the same draws with every standard library.
#include <cstdint>

class GameRandom {
public:
    /// Restarts the sequence from `seed`. Without a call the sequence starts from a seed taken
    /// from the system at first use.
    static void Seed(unsigned seed);
    /// A uniform whole number from lo to hiInclusive (both included); lo when hiInclusive < lo.
    static int Range(int lo, int hiInclusive);
    /// A uniform number in [0, 1).
    static double Value01();
    /// The seed of the current sequence (for logs and bug reports).
    static unsigned CurrentSeed();
};
