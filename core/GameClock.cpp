/*
 * Chains the engine's wall clock, the zone offset and a date breakdown into local dates and their
 * keys: Today() runs all three steps.
 */
#include "core/GameClock.h"

#include <time.h>

#include <cstdio>

#include "engine/Application.h"
#include "engine/Platform.h"

int64_t GameClock::NowUtcSeconds() { return eng::Application::WallClockSeconds(); }

int64_t GameClock::UtcOffsetSeconds(int64_t utcSeconds) { return eng::Platform::Time().UtcOffsetSeconds(utcSeconds); }

int64_t GameClock::NowLocalSeconds() {
    // Read once, so the offset is the one in force at the very instant it is added to.
    const int64_t utc = NowUtcSeconds();
    return utc + UtcOffsetSeconds(utc);
}

GameClock::Day GameClock::LocalDay(int64_t localSeconds) {
    // A local stamp already carries the zone offset: its UTC breakdown is the local date.
    const time_t t = static_cast<time_t>(localSeconds);
    struct tm parts {};
    // gmtime_r fails when the year does not fit in tm; the result is then the default Day,
    // 1970-01-01.
    if (!gmtime_r(&t, &parts)) return Day{};
    return Day{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

GameClock::Day GameClock::Today() { return LocalDay(NowLocalSeconds()); }

bool GameClock::IsLaterDay(const Day& a, const Day& b) {
    if (a.year != b.year) return a.year > b.year;
    if (a.month != b.month) return a.month > b.month;
    return a.day > b.day;
}

std::string GameClock::DayKey(const Day& day) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", day.year, day.month, day.day);
    return buf;
}
