#pragma once
// SkillUpWindow: the skill window (`m_skillUpWindow`) with its five skills; it follows every
// change of the coins while it is shown.
#include <vector>

#include "core/OrvaneHelper.h"

class SkillUpItem;

class SkillUpWindow : public OrvaneHelper {
public:
    eng::GameObject* m_closeBtn = nullptr;
    std::vector<SkillUpItem*> m_skillItems;

    /// Refreshes each entry's affordability fill while the window is shown.
    void UiUpdatePriceProgress();
    /// The close button.
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int coinsListener_ = 0;
};
