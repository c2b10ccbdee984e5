#pragma once
// RandomEventModel: the texts of the random prize events by kind, read from the text table
// ("Randomevents1".."8": speech=prize text=picture), and the kind now on offer.
#include <string>
#include <vector>

#include "features/RandomPrizeKind.h"

struct RandomEventText {
    std::string speakText;
    std::string prizeText;
    /// Picture name under "chatu/".
    std::string picture;
};

class RandomEventModel {
public:
    RandomEventModel();
    std::vector<RandomEventText> coinEvents;     // "Randomevents1".."4"
    std::vector<RandomEventText> diamondEvents;  // "Randomevents5", "6"
    std::vector<RandomEventText> boxEvents;      // "Randomevents7", "8"
    RandomPrizeKind kind = RandomPrizeKind::None;

    /// The list of `k` (empty for None).
    const std::vector<RandomEventText>& EventsOf(RandomPrizeKind k) const;
    /// "speech=prize=picture" split at "="; missing parts are empty.
    static RandomEventText Parse(const std::string& text);
};
