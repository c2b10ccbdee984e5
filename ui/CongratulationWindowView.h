#pragma once
// CongratulationWindowView: the reward congratulation window (root `congratulationView`).
// While shown it holds the UI layer; on hiding it releases it, calls the close callback of this
// showing, then the scene's hide action (the moment the game may ask for a rating).
#include <functional>
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class CongratulationWindowView : public OrvaneHelper {
public:
    eng::Image* icon = nullptr;
    /// The description.
    eng::Text* des = nullptr;
    eng::GameObject* commonReward = nullptr;
    eng::GameObject* frameIcon = nullptr;
    /// Extra line shown with the income-boost description.
    eng::GameObject* text2 = nullptr;
    /// Called with 1 when the window hides (if set).
    std::function<void(int)> closeCallback;
    /// Bound by the scene: runs with 1 at every hide, after the close callback.
    std::function<void(int)> disableAction;
    /// 3 = diamonds (the diamond effect runs on close); 0 when shown.
    int rewardKind = 0;

    /// Fills the window: icon sprite, text, icon size, frame, close callback.
    void InitWithIcon(const std::string& iconSprite, const std::string& text, float width, float height, bool framed,
                      std::function<void(int)> onClose);

    /// Shows the window (when hidden) and fills it. Shown already (two rewards in one moment):
    /// the new reward's text replaces the old and both close callbacks run when it closes.
    void Celebrate(const std::string& iconSprite, const std::string& text, float width, float height, bool framed,
                   std::function<void(int)> onClose);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
