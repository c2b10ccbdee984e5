#pragma once
// ShopItemView: one entry of the building shop's list, bound to the purchase record of one
// building level. It shows the building, its income per second and how often it was bought,
// and a buy button whose price and currency follow how far the level lies from the highest
// level the shop sells: coins up to it (growing with each coin purchase, less the cut-price
// skill after the first), diamonds one and two levels above it, the unlock hint beyond. Once a
// minute of play one level can be had free for a video; a coin purchase may first offer a
// lucky upgrade.
#include <array>
#include <string>

#include "core/BigValue.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"
#include "engine/Math.h"
#include "services/AdService.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
struct BuildRecord;

class ShopItemView : public OrvaneHelper {
public:
    /// Payment kinds (as the plots take them).
    static constexpr int kCoins = 0, kDiamonds = 1, kFree = 2;
    /// Button face of a level that is not sold yet.
    static constexpr int kLockedFace = 3;
    /// Levels from unlockLv + kLockedFrom on show the unlock hint and cannot be bought.
    static constexpr int kLockedFrom = 3;

    // [SECTION] Scene references
    eng::Text* buildNameText = nullptr;
    eng::Text* discountText = nullptr;
    eng::Text* buyBtnText = nullptr;
    eng::GameObject* questionMarkImage = nullptr;
    eng::Text* secGoldText = nullptr;
    eng::Image* icon = nullptr;
    /// Currency icon by payment kind 0..2.
    std::array<std::string, 3> priceTypeSprites{};
    std::array<eng::Color, 3> priceTypeColors{};
    /// Button face by payment kind 0..2, and kLockedFace.
    std::array<std::string, 4> btnSprites{};
    /// Tint of each face (drawn as a tinted panel where the face has no picture).
    std::array<eng::Color, 4> btnColors{};
    eng::Text* m_boughtCount = nullptr;
    eng::Text* m_levelText = nullptr;
    eng::Text* m_infoText = nullptr;
    eng::Image* priceImg = nullptr;
    eng::GameObject* grayImg = nullptr;
    eng::Button* buyBtn = nullptr;
    eng::GameObject* discountIcon = nullptr;

    // [SECTION] State
    /// The price shown on the button.
    BigValue priceBigNumber;
    /// The record of the level (the player state's), its level and its "BuildInfo" row.
    BuildRecord* buildRecord = nullptr;
    int buildLv = 0;
    const ConfigTables::Row* buildRow = nullptr;
    /// The "FreeBuildInfo" row of the highest building level reached.
    const ConfigTables::Row* freeRow = nullptr;
    int payType = kCoins;
    /// Coin purchases of the level (from the record, raised by each coin purchase made here).
    int coinBuyCount = 0;
    /// Levels the lucky-upgrade roll of the last press added (0: none).
    int freeUpLv = 0;
    /// Waiting for the rewarded video of the free building.
    bool isAdPending = false;
    /// The level lies 3 or 4 levels above unlockLv: never repriced.
    bool isLocked = false;

    // [SECTION] Operations
    /// Binds the entry to a BuildRecord (any other record is logged and ignored).
    void InitModelData(const ModelData& data) override;
    /// The coin price of the level now.
    BigValue CoinPrice() const;
    /// Recomputes the coin price, enables the button, writes the price and the bought count.
    void RefreshCoinPrice();
    /// The buy button.
    void BuyBuildCallBack();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    void FixedUpdate() override;
    void OnDisable() override;

private:
    void ShowFace();
    void ShowBoughtCount();
    RewardedAdListener ads_;
};
