#pragma once
// NewAnimalView: the HUD bar that shows how close the grid is to making the next new building
// level. Two buildings of one level make one of the next, so a building k levels below the
// highest level counts 50000 / 2^k; 100000 (100 %) is enough for one building of the next level.
#include <map>
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

class NewAnimalView : public OrvaneHelper {
public:
    static constexpr double kFull = 100000.0;
    static constexpr int kLevelsCounted = 11;  // k = 0..10
    /// Weight of a building k levels below the highest level: 50000 / 2^k.
    static double Weight(int k);

    eng::Image* m_cur = nullptr;
    eng::Image* m_next = nullptr;
    eng::Image* m_bar = nullptr;
    eng::Text* m_percent = nullptr;
    eng::GameObject* m_nextEffect = nullptr;

    /// Refreshes icons, bar, percentage and the effect from the grid.
    void UiUpdate();
    /// The progress g of the grid now (0..100000, capped).
    static double Progress();
    /// g / 1000 with two decimals and "%" ("75.00%").
    static std::string PercentText(double g);

    void Awake() override;

private:
    std::map<std::string, eng::GameObject*> widgets_;
};
