/*
 * Turns the game's counters into display strings and writes them to the rows by position. Labels,
 * Values and rows are tied together only by their order, so a new statistic needs the same place
 * in each. Show computes the values afresh, while Dump reads back what the text widgets hold.
 */
#include "ui/StatisticsView.h"

#include <algorithm>

#include "core/JsonWriter.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/Statistics.h"
#include "engine/ui/Text.h"

const std::vector<const char*>& StatisticsView::Labels() {
    static const std::vector<const char*> labels = {
        "UiStatCoinsEarned", "UiStatMerges",   "UiStatBought",      "UiStatSold",          "UiStatBestBuilding",
        "UiStatTimePlayed",  "UiStatAwayPaid", "UiStatBoxesOpened", "UiStatVideosWatched", "UiStatPrizesWon",
    };
    return labels;
}

// Leftover seconds are cut, not rounded: 11520 s is 192 min, so 3 hours 12 minutes; 367200 s is
// 102 h, so 4 days 6 hours. Negative input counts as 0.
std::string StatisticsView::Duration(int64_t seconds) {
    const int64_t minutes = std::max<int64_t>(seconds, 0) / 60;
    const int64_t hours = minutes / 60, days = hours / 24;
    // Past two days the minutes no longer matter to anyone; hours and minutes read best below.
    if (days >= 2) return Localization::Format("UiDurationDaysHours", days, hours % 24);
    if (hours >= 1) return Localization::Format("UiDurationHoursMinutes", hours, minutes % 60);
    return Localization::Format("UiDurationMinutes", minutes);
}

std::vector<std::string> StatisticsView::Values() {
    using C = Statistics::Counter;
    auto count = [](C c) { return std::to_string(Statistics::Get(c)); };
    // The highest building by its level and its name, as the album names it.
    const int best = PlayerState::maxBuildLv;
    // Level 7 gives "Lv.7" and the text of key "Building7"; without a positive level the row shows
    // dashes.
    const std::string bestText =
        best > 0 ? "Lv." + std::to_string(best) + " " + LocalText("Building" + std::to_string(best)) : "--";
    return {
        PlayerState::incomeAll.ToString(),
        count(C::Merges),
        count(C::Bought),
        count(C::Sold),
        bestText,
        Duration(Statistics::SecondsPlayed(PlayerState::onlineTime)),
        Duration(Statistics::Get(C::AwaySecondsPaid)),
        count(C::BoxesOpened),
        count(C::VideosWatched),
        count(C::PrizesWon),
    };
}

void StatisticsView::Show() {
    const std::vector<std::string> values = Values();
    // Stops at the shorter list, so a layout with fewer rows leaves the last values out.
    for (size_t i = 0; i < rows.size() && i < values.size(); ++i) eng::SetText(rows[i].value, values[i]);
}

void StatisticsView::OnEnable() { Show(); }

void StatisticsView::Dump(JsonWriter& j) const {
    j.BeginArray();
    for (const Row& r : rows) {
        j.BeginObject();
        // A row without a text widget still yields its object, with an empty string.
        j.Key("label").String(r.label ? r.label->text : "");
        j.Key("value").String(r.value ? r.value->text : "");
        j.EndObject();
    }
    j.EndArray();
}
