#pragma once
// SpeedUpWindowView: the speed-up window (`SpeedUpWindow`). Three hours of double production
// speed for a video or 15 diamonds, up to twelve hours in store; two bars show the time left and
// what one more grant would make it.
#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class SpeedUpWindowView : public OrvaneHelper {
public:
    static constexpr float kMaxTime = 43200.0f;  // 12 h in store at most
    static constexpr float kGrant = 10800.0f;    // 3 h per grant
    /// The diamond purchase needs at least this much room left below the cap.
    static constexpr float kBuyRoom = 90.0f;
    static constexpr float kBarWidth = 440.0f, kBarHeight = 30.0f;

    eng::Text* title = nullptr;
    eng::Text* time = nullptr;
    eng::Text* explain = nullptr;
    eng::Text* price = nullptr;
    eng::Image* progress = nullptr;
    eng::Image* progress2 = nullptr;
    eng::GameObject* effectBtn = nullptr;
    BigValue priceNumber{15, 0};

    /// Widths of the two bars for `seconds` of boost left.
    static float ProgressWidth(float seconds);
    static float PreviewWidth(float seconds);

    /// The video button.
    void BtnFreeCallBack();
    /// The diamond button.
    void BtnBuyCallBack();
    /// One grant: three more hours, capped at twelve.
    void GetReward();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    RewardedAdListener ads_;
};
