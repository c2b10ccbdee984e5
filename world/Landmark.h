#pragma once
// Landmarks: the sights a player buys with path coins to stand beside the promenade. Each one
// raises what a citizen pays at the end of the road ("PayBonus", a share added to the pay) or
// how many citizens walk it at once ("ExtraCitizens"). The list and prices are the table
// "LandmarkInfo" (rows "Landmark1" ...); the names are the texts "Landmark<id>".
//
// What the player owns is the setting "Landmarks": the ids bought, each preceded by a comma
// (",1,3"), the form of the owed gift boxes. A purchase changes it and the path coins in the
// same frame, so the save point writes both in one commit: a crash keeps both or neither.
#include <string>
#include <vector>

#include "core/BigValue.h"

struct LandmarkInfo {
    int id = 0;
    BigValue price;         // path coins
    double payBonus = 0;    // share added to a citizen's pay (0.25: +25 %)
    int extraCitizens = 0;  // more citizens on the road at once
};

class Landmarks {
public:
    static constexpr const char* kTable = "LandmarkInfo";
    static constexpr const char* kSavedKey = "Landmarks";
    /// Bounds of the table's cells: a bonus above this, or more citizens, is a mistake.
    static constexpr double kMaxPayBonus = 10;
    static constexpr int kMaxExtraCitizens = 50;

    /// Every landmark of the table, in table order. A row whose cells are unsound (a price
    /// below 0, a bonus or a citizen count out of bounds, an id used twice) is left out with an
    /// error naming the table, row and column.
    static const std::vector<LandmarkInfo>& All();
    /// The landmark `id`, or nullptr.
    static const LandmarkInfo* Find(int id);
    /// The ids bought, in the order bought. A saved part that is not a landmark of the table
    /// is left out with a warning naming the setting (once per saved text).
    static std::vector<int> Owned();
    static bool IsOwned(int id);

    enum class BuyResult { Bought, AlreadyOwned, TooFewPathCoins, Unknown };
    /// Buys `id` with path coins: the coins go (Wallet) and the landmark is owned, in memory,
    /// for the frame's save point. Refused, changing nothing, when unknown, owned or short.
    static BuyResult Buy(int id);

    /// What the landmarks owned make of a citizen's pay: 1 + the sum of their bonuses.
    static double PayFactor();
    /// How many more citizens the landmarks owned let on the road.
    static int ExtraCitizens();

    /// The text key of a landmark's name.
    static std::string NameKey(int id) { return "Landmark" + std::to_string(id); }
    /// The text form of the saved setting ({1, 3} -> ",1,3").
    static std::string ToText(const std::vector<int>& ids);
};
