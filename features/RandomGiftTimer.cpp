/*
 * Decides when a random prize falls due and which kind it is. Tick runs a small state machine: the
 * first stage waits from the moment of switching on, and the next one handles the second prize and
 * all later ones by the time since the last. GivePrize moves the stage on at the first prize,
 * draws the kind and hands it to the callback or the controller.
 */
#include "features/RandomGiftTimer.h"

#include "core/GameClock.h"
#include "core/SaveStore.h"
#include "engine/Time.h"
#include "features/GameHelper.h"
#include "features/RandomPrizeController.h"

std::string RandomGiftTimer::StageName(RandowGiftTime s) {
    switch (s) {
        case RandowGiftTime::NONE_RandowGiftTime: return "NONE_RandowGiftTime";
        case RandowGiftTime::FIRST_RandowGiftTime: return "FIRST_RandowGiftTime";
        case RandowGiftTime::SECOND_RandowGiftTime: return "SECOND_RandowGiftTime";
        case RandowGiftTime::THIRD_RandowGiftTime: return "THIRD_RandowGiftTime";
    }
    return "";
}

void RandomGiftTimer::Reset() {
    stage = RandowGiftTime::NONE_RandowGiftTime;
    enabled = false;
    enabledAt = -1;
    lastGiftAt = -1;
    interval = -1;
    secondGiven = false;
    lastTick = 0;
}

// Switching on again restarts the first wait, as it is measured from enabledAt.
void RandomGiftTimer::SetEnabled(bool on) {
    enabled = on;
    if (on) enabledAt = GameClock::NowLocalSeconds();
}

void RandomGiftTimer::Tick() { Tick(GameClock::NowLocalSeconds(), eng::Time::time()); }

void RandomGiftTimer::Tick(int64_t now, double gameTime) {
    // Called every frame, but the work is done only when more than one second of game time has
    // passed.
    if (gameTime - lastTick <= 1.0) return;
    lastTick = gameTime;
    switch (stage) {
        case RandowGiftTime::NONE_RandowGiftTime:
            if (enabled && now - enabledAt >= firstDelay) {
                GivePrize(1);
                SaveStore::Set(kStageKey, StageName(RandowGiftTime::FIRST_RandowGiftTime));
                lastGiftAt = now;
            }
            break;
        case RandowGiftTime::FIRST_RandowGiftTime:
            // Switched on at 1000, the first prize comes at 1300 and the second at 1600; with an
            // interval of 200 the next follows at 1800.
            if (now - lastGiftAt >= secondDelay && !secondGiven) {
                GivePrize(2);
                lastGiftAt = now;
                interval = GameHelper::RandomRange(minInterval, maxInterval);
                secondGiven = true;
            }
            // Not met in the tick that gave the second prize, since lastGiftAt has just become
            // now.
            if (secondGiven && now - lastGiftAt >= interval) {
                GivePrize(3);
                lastGiftAt = now;
                interval = GameHelper::RandomRange(minInterval, maxInterval);
            }
            break;
        default: break;
    }
}

void RandomGiftTimer::GivePrize(int forStage) {
    if (forStage == 1 && stage == RandowGiftTime::NONE_RandowGiftTime) {
        SaveStore::Set(kStageKey, StageName(RandowGiftTime::FIRST_RandowGiftTime));
        if (SaveStore::GetInt("NewPlayer") == 1)
            SaveStore::Set(kStageKey, StageName(RandowGiftTime::FIRST_RandowGiftTime));
        const std::string stored = SaveStore::GetString(kStageKey);
        stage = RandowGiftTime::NONE_RandowGiftTime;
        for (RandowGiftTime s : {RandowGiftTime::FIRST_RandowGiftTime, RandowGiftTime::SECOND_RandowGiftTime,
                                 RandowGiftTime::THIRD_RandowGiftTime})
            if (stored == StageName(s)) stage = s;
    }
    if (forStage != 1 && stage == RandowGiftTime::NONE_RandowGiftTime) return;
    // The draw is 0 to 99: below 50 gives coins, 50 to 89 gift boxes, and 90 or more diamonds.
    const int r = GameHelper::RandomRange(0, 100);
    const RandomPrizeKind kind = r >= 90  ? RandomPrizeKind::FiveDiamond
                                 : r < 50 ? RandomPrizeKind::OneHourCoin
                                          : RandomPrizeKind::TwoGiftBox;
    if (deliver) {
        deliver(kind);
        return;
    }
    if (!prizes) return;
    // The kind must be set first, because ShowPrize picks its text by it.
    prizes->model().kind = kind;
    prizes->ShowPrize();
}
