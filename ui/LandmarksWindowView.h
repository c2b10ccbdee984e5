#pragma once
// LandmarksWindowView: the landmarks window ("LandmarksWindow"): what the road pays and how many
// citizens walk it, and one row per landmark with its name, what it gives, and either its price
// in path coins with a buy button or "Built". Opened from the exchange, the path-coin chip, the
// citizens chip and a tap on a landmark beside the road. A purchase short of path coins says so
// in the warning toast and changes nothing.
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class LandmarksWindowView : public OrvaneHelper {
public:
    /// One landmark's row (the scene makes one per landmark of the table, in table order).
    struct Row {
        int id = 0;
        eng::GameObject* root = nullptr;
        eng::Text* nameText = nullptr;
        eng::Text* effectText = nullptr;
        eng::Image* icon = nullptr;
        eng::Button* buyBtn = nullptr;
        eng::Image* buyImage = nullptr;  // orange while the path coins pay for it, else grey
        eng::Text* priceText = nullptr;
        eng::GameObject* builtMark = nullptr;
    };
    std::vector<Row> rows;
    /// "The road pays x1.25 · 8 citizens".
    eng::Text* roadText = nullptr;
    /// The path coins the player holds.
    eng::Text* heldText = nullptr;
    /// Icons of the two kinds of effect: a citizen, a coin stack.
    const char* citizenIcon = "Sprites/UI/Citizen";
    const char* payIcon = "Sprites/UI/CoinStack";

    /// What landmark `id` gives, as the row says it ("Road pays +25%", "+2 citizens on the road").
    static std::string EffectText(int id);
    /// The road line: pay factor and capacity.
    static std::string RoadText();

    /// The buy button of landmark `id`.
    void Buy(int id);
    /// Fills every row and the road line from the player's state.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    double shownPathCoins_ = -1;
};
