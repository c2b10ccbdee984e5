#pragma once
// BuildFreeUpView: the lucky-upgrade offer (`buildingFreeUp`). After a coin purchase the roll
// may offer to turn the building into one a few levels higher, for 10 diamonds or a video;
// the coins are paid either way. Closing the offer without taking it delivers the building
// that was paid for.
#include "core/BigValue.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
struct BuildRecord;

class BuildFreeUpView : public OrvaneHelper {
public:
    // [SECTION] Scene references
    eng::Text* curText = nullptr;
    eng::Text* nextText = nullptr;
    eng::Text* m_priceText = nullptr;
    eng::Button* buyBtn = nullptr;
    /// The shop window (closed when the offer is taken).
    eng::GameObject* shop = nullptr;
    eng::GameObject* m_animalParent = nullptr;
    eng::Text* m_curText = nullptr;
    eng::Text* m_nextText = nullptr;
    /// The two building icons, made while the offer shows.
    eng::GameObject* cur = nullptr;
    eng::GameObject* next = nullptr;

    // [SECTION] The purchase handed over
    int buildLv = 0;
    int upLv = 0;
    int buyNum = 0;
    int payType = 0;
    BuildRecord* buildModel = nullptr;
    BigValue priceBigNumber;
    /// The price of taking the offer with diamonds.
    BigValue priceDiamond{10, 0};
    bool isUpgradeTaken = false;

    /// The lucky-upgrade roll of a purchase: the levels the offer adds, 0 for none (the shop and
    /// the quick-buy button share the one roll of the plots).
    static int RollFreeUpgrade(int level, int payType);

    /// Takes over a purchase of `level` (paid `price` by `payType`) with `up` levels offered.
    void InitData(int level, int up, int buyCount, BuildRecord* record, const BigValue& price, int payKind);
    /// The diamond button.
    void BtnBuyCallBack();
    /// The video button.
    void AdBtnClicked();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// Buys the upgraded building with the purchase's price, closes the shop and the offer.
    void GetNextLvBuilding();

    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Coroutine MakeIcons();
    eng::GameObject* MakeIcon(eng::Vec3 pos, int level, float size);
    void DestroyIcons();
    RewardedAdListener ads_;
    eng::CoroutineId iconsSequence_{};
};
