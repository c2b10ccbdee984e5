/*
 * Loads the numbered event texts into one list per prize kind and splits each into speech, prize
 * text and picture.
 */
#include "features/RandomEventModel.h"

#include "core/Localization.h"

// "Hi=Coins" fills the first two parts and leaves the picture empty; in "a=b=c=d" the "d" is
// dropped.
RandomEventText RandomEventModel::Parse(const std::string& text) {
    RandomEventText out;
    std::string* parts[] = {&out.speakText, &out.prizeText, &out.picture};
    size_t start = 0;
    for (std::string* part : parts) {
        const size_t end = text.find('=', start);
        *part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

RandomEventModel::RandomEventModel() {
    auto load = [](std::vector<RandomEventText>& list, int from, int to) {
        for (int i = from; i <= to; ++i) list.push_back(Parse(LocalText("Randomevents" + std::to_string(i))));
    };
    load(coinEvents, 1, 4);
    load(diamondEvents, 5, 6);
    load(boxEvents, 7, 8);
}

const std::vector<RandomEventText>& RandomEventModel::EventsOf(RandomPrizeKind k) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const std::vector<RandomEventText> kNone;
    switch (k) {
        case RandomPrizeKind::OneHourCoin: return coinEvents;
        case RandomPrizeKind::TwoGiftBox: return boxEvents;
        case RandomPrizeKind::FiveDiamond: return diamondEvents;
        default: return kNone;
    }
}
