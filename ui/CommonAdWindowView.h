#pragma once
// CommonAdWindowView: the reward window the flying balloon opens (`CommonAdsWindow`). The
// player pays 10 diamonds or watches a video for the balloon's offer: 8 gift boxes of one
// level (offer 0) or 60 s more of the income boost (offer 1).
#include <coroutine>
#include <vector>

#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "engine/Coroutine.h"
#include "services/AdService.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class CommonAdWindowView : public OrvaneHelper {
public:
    /// Gift boxes of offer 0, all of one level.
    static constexpr int kBoxCount = 8;
    /// Seconds of income boost that offer 1 adds (income_boost::kFactor while it runs).
    static constexpr float kBoostSeconds = 60.0f;

    /// One object per offer type (index = type); the current one is shown.
    std::vector<eng::GameObject*> types;
    /// Shows the diamond price.
    eng::Text* price = nullptr;
    int type = 0;
    BigValue offerPrice{10, 0};

    /// Shows offer `type` (the balloon opens the window with 0) and its price.
    void SetData(int type);
    /// The diamond button: pays 10 diamonds for the offer, or warns "NotEnoughDiamond".
    void BtnBuyCallBack();
    /// The video button (place "UFO").
    void ShowRewardedAd();
    /// Grants the offer, then hides the window one frame later.
    void GrantOffer();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Coroutine HideNextFrame();
    RewardedAdListener ads_;
};
