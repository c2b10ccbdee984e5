#pragma once
// The game's calendar clock: whole seconds since 1970-01-01 00:00 *local* time (the UTC wall
// clock of the engine plus the local zone's offset at that moment), and local calendar days.
// Keys that hold such local stamps: "LoginTime", "DialAdsTime".
#include <cstdint>
#include <string>

class GameClock {
public:
    /// A local calendar date.
    struct Day {
        int year = 1970;
        int month = 1;  // 1..12
        int day = 1;    // 1..31
        friend bool operator==(const Day&, const Day&) = default;
    };

    /// Now, in whole seconds since 1970-01-01 00:00 local time.
    static int64_t NowLocalSeconds();
    /// Now, in whole seconds since 1970-01-01 00:00 UTC (the engine's wall clock).
    static int64_t NowUtcSeconds();
    /// Offset of local time from UTC (seconds, east positive) at the UTC moment `utcSeconds`.
    static int64_t UtcOffsetSeconds(int64_t utcSeconds);

    /// The calendar date of a local stamp (1970-01-01 00:00 local plus `localSeconds`).
    static Day LocalDay(int64_t localSeconds);
    /// Today's local date.
    static Day Today();
    /// True when `a` is a later calendar day than `b` (later year; same year and later month;
    /// same year and month and later day).
    static bool IsLaterDay(const Day& a, const Day& b);
    /// A key naming the date, "YYYY-MM-DD" (the same all day, different on every date).
    static std::string DayKey(const Day& day);
};
