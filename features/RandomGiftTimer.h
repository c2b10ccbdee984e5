#pragma once
// RandomGiftTimer: decides when a random prize is due. Switched on by the end of the guide;
// the first prize comes 300 s later, the second 300 s after the first, then one every 180 to
// 299 s. It lives in memory (a new scene starts it afresh, switched off) apart from its stage,
// stored by name under "RandowGiftTimeKey".
#include <cstdint>
#include <functional>
#include <string>

#include "features/RandomPrizeKind.h"
#include "features/Singleton.h"

class RandomPrizeController;

enum class RandowGiftTime {
    NONE_RandowGiftTime = 0,
    FIRST_RandowGiftTime = 1,
    SECOND_RandowGiftTime = 2,
    THIRD_RandowGiftTime = 3
};

class RandomGiftTimer : public Singleton<RandomGiftTimer> {
public:
    static constexpr const char* kStageKey = "RandowGiftTimeKey";

    RandowGiftTime stage = RandowGiftTime::NONE_RandowGiftTime;
    bool enabled = false;
    int64_t enabledAt = -1;
    int64_t lastGiftAt = -1;
    int firstDelay = 300;
    int secondDelay = 300;
    int minInterval = 180;
    int maxInterval = 300;
    int interval = -1;
    bool secondGiven = false;
    double lastTick = 0;
    /// Where a prize goes (when empty: the controller handed in opens it).
    std::function<void(RandomPrizeKind)> deliver;
    /// The random prize controller that opens a due prize, handed in by the scene once its
    /// window is bound (nullptr: a due prize goes nowhere).
    RandomPrizeController* prizes = nullptr;

    /// Back to the state of a new session: off, no prize given.
    void Reset();
    /// On: prizes start counting from now.
    void SetEnabled(bool on);
    /// Once per frame: the clock's local seconds and the game time.
    void Tick();
    void Tick(int64_t nowSeconds, double gameTime);

    static std::string StageName(RandowGiftTime s);

private:
    void GivePrize(int forStage);
};
