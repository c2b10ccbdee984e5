#pragma once
// MoreLayerView: the small tabbed panel (`MoreLayerWindow`); each tab button shows its panel.
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
class Image;
}

class MoreLayerView : public OrvaneHelper {
public:
    /// The panels, one per tab.
    std::vector<eng::GameObject*> Menus;
    /// The tab buttons' faces, one per panel: the open one is lit.
    std::vector<eng::Image*> Tabs;

    /// Shows exactly panel `index` and lights its tab (an index outside the panels hides them all).
    void SetMenuActive(int index);

    void OnEnable() override;
    void OnDisable() override;
};
