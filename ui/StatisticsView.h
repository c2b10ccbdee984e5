#pragma once
// StatisticsView: the Mayor panel's statistics page. Each row is a label and its number: total
// coins earned, merges, buildings bought and sold, the highest building, time played, time away
// that was paid for, boxes opened, videos watched and prizes won. The page fills itself each time
// it is shown (and on Show()), so it always agrees with the counters.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/OrvaneHelper.h"

class JsonWriter;

namespace eng {
class Text;
}

class StatisticsView : public OrvaneHelper {
public:
    /// One row: its label and its value as on show.
    struct Row {
        eng::Text* label = nullptr;
        eng::Text* value = nullptr;
    };
    /// The rows in the order of Labels(); the layout hands in each value's text.
    std::vector<Row> rows;

    /// The rows' label keys, in the page's order ("UiStatCoinsEarned", ...).
    static const std::vector<const char*>& Labels();
    /// Every row's value as the page writes it, in the order of Labels().
    static std::vector<std::string> Values();
    /// A span of time as the player reads it: "45 min", "3 h 12 min", past two days "4 d 6 h"
    /// (in the player's language; under a minute is "0 min").
    static std::string Duration(int64_t seconds);

    /// Writes every row's value.
    void Show();
    void OnEnable() override;
    /// The page's rows as on show, for the scenario dump: an array of {label, value}.
    void Dump(JsonWriter& j) const;
};
