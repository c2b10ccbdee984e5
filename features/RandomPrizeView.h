#pragma once
// RandomPrizeView: the surprise prize window: a character's speech and picture and an offer
// (coins worth an hour of income, two gift boxes or five diamonds) for watching a video.
// Every way of closing it ends the offer: the video handlers go and the HUD icon hides. The
// prize button shows only while a video can be watched; the won prize is said in the
// congratulation.
#include "core/BigValue.h"
#include "features/ComponentPell.h"
#include "features/RandomEventModel.h"
#include "services/AdService.h"

namespace eng {
class Button;
class Text;
class Image;
}  // namespace eng

class GameHelper;

class RandomPrizeView : public ComponentPell {
public:
    /// Every character picture under "chatu/" is drawn at this size.
    static constexpr float kPictureSize = 220.0f;
    static constexpr int kGiftBoxes = 2;
    static constexpr int kDiamonds = 5;

    eng::Button* ui_BtnClose = nullptr;
    eng::Text* ui_SpeakText = nullptr;
    eng::Text* ui_AdsPridetxt = nullptr;
    eng::Image* ui_AnimalImg = nullptr;
    eng::Button* ui_BtnGetPrize = nullptr;
    /// The coins of the current offer (an hour of income when it was filled).
    BigValue coinPrize;
    /// The event texts and the kind on offer: its controller's model, handed in when the
    /// controller binds the window (nullptr before: no kind is on offer).
    RandomEventModel* model = nullptr;
    /// The checks the prize pieces share (whether a window holds the prize back), handed in
    /// with the model (nullptr before: nothing holds it back).
    const GameHelper* helper = nullptr;

    std::span<const PellField> BindableFields() const override;

    /// Binds the fields and the two buttons (once).
    void StartStep();
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Shows the offer (dropped while another window is open) or hides it.
    void ShowView(bool show);
    void SetSpeakStr(const RandomEventText& record);
    void BtnCloseHandle();
    void BtnGetPrizeHandle();
    /// The video was watched: the window closes and the prize of the current kind is granted.
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// The video handlers are subscribed (the offer is open).
    bool listening() const { return ads_.active(); }

private:
    RandomPrizeKind OfferedKind() const;
    RewardedAdListener ads_;
    bool started_ = false;
};
