#pragma once
// MoreLayerView: the small tabbed panel (`MoreLayerWindow`); each tab button shows its panel.
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
}

class MoreLayerView : public OrvaneHelper {
public:
    /// The panels, one per tab.
    std::vector<eng::GameObject*> Menus;

    /// Shows exactly panel `index` (an index outside the panels hides them all).
    void SetMenuActive(int index);

    void OnEnable() override;
    void OnDisable() override;
};
