#include "ui/ShopItemView.h"

#include <cmath>

#include "core/BuildRecord.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/BoostTexts.h"
#include "ui/BuildFreeUpView.h"
#include "ui/CanvasManager.h"
#include "world/BlocksManager.h"

namespace {

void ShowObj(eng::Component* c, bool on) {
    if (c) OrvaneHelper::SetShown(c->gameObject(), on);
}

}  // namespace

void ShopItemView::InitModelData(const ModelData& data) {
    const auto* record = dynamic_cast<const BuildRecord*>(&data);
    if (!record) {
        eng::Log::Error("shop entry: the record to show is not a building record");
        return;
    }
    // A fresh entry: no video waited for, paid in coins, the rows of its level.
    if (isAdPending) ads_.Unsubscribe();
    isAdPending = false;
    payType = kCoins;
    isLocked = false;
    freeUpLv = 0;
    const int level = record->BuildLv;
    buildRecord = PlayerState::BuildRecordOf(level);
    buildRow = PlayerState::BuildRow(level);
    freeRow = ConfigTables::GetRow("FreeBuildInfo", "FreeBuild" + std::to_string(PlayerState::maxBuildLv));
    // The animal and its name.
    if (buyBtn) buyBtn->interactable = true;
    CanvasManager* canvas = canvasManager();
    if (icon) icon->sprite = canvas ? canvas->GetAnimalSprite(level) : "";
    SetText(buildNameText, LocalText("Building" + std::to_string(level)));
    SetText(m_levelText, std::to_string(level));
    // How often it was bought.
    buildLv = level;
    coinBuyCount = record->CoinBuyCount;
    ShowBoughtCount();
    // The price: coins up to the highest level sold (or free after a video), diamonds a few
    // levels above, locked beyond; a level never reached shows a question mark.
    priceBigNumber = BigValue();
    if (PlayerState::maxBuildLv < level) {
        SetShown(questionMarkImage, true);
        ShowObj(icon, false);
        SetText(buildNameText, "??????");
        SetText(buyBtnText, "");
    } else {
        ShowObj(icon, true);
        SetShown(questionMarkImage, false);
        const int d = level - PlayerState::unlockLv;
        if (d <= 0) {
            priceBigNumber = CoinPrice();
            if (Services::ads().IsRewardedReady() && PlayerState::isExitFree == 1 &&
                ConfigTables::RowInt(freeRow, "FreeBuildLv", 0) == level) {
                payType = kFree;
                SetText(buyBtnText, LocalText("Free"));
            } else {
                SetText(buyBtnText, CanvasManager::PriceText(priceBigNumber));
            }
        } else if (d < kLockedFrom) {
            payType = kDiamonds;
            priceBigNumber = BigValue(ConfigTables::RowDouble(buildRow, "DimondPrice", 0), 0);
            SetText(buyBtnText, priceBigNumber.ToString());
        } else if (d < 5) {
            isLocked = true;
        }
    }
    // The discount badge: only on a coin price the cut lowers (not on diamonds, a free offer or
    // a level not sold yet).
    const float cut = PlayerState::cutPriceBuffNum;
    SetShown(discountIcon,
             cut > 0 && payType == kCoins && level <= PlayerState::unlockLv && level <= PlayerState::maxBuildLv);
    SetText(discountText, Localization::Format("UiDiscountBadge", boost_texts::FloatText(cut * 100.0f)));
    ShowFace();
    // The income per second of one building of the level.
    const BigValue perSecond(ConfigTables::RowDouble(buildRow, "ProfitSec", 0), ConfigTables::RowInt(buildRow, "Units", 0));
    SetText(secGoldText, perSecond.ToString() + LocalText("PerSecond"));
}

void ShopItemView::ShowFace() {
    eng::Image* face = buyBtn ? buyBtn->gameObject()->GetComponent<eng::Image>() : nullptr;
    if (buildLv < PlayerState::unlockLv + kLockedFrom) {
        ShowObj(buyBtnText, true);
        ShowObj(priceImg, true);
        if (priceImg) {
            priceImg->sprite = priceTypeSprites[static_cast<size_t>(payType)];
            priceImg->color = priceTypeColors[static_cast<size_t>(payType)];
        }
        if (face) {
            face->sprite = btnSprites[static_cast<size_t>(payType)];
            face->color = btnColors[static_cast<size_t>(payType)];
        }
        ShowObj(m_infoText, false);
        SetShown(grayImg, false);
    } else {
        ShowObj(buyBtnText, false);
        ShowObj(priceImg, false);
        ShowObj(m_infoText, true);
        SetText(m_infoText, "Lv." + ConfigTables::RowText(buildRow, "UnlockNeedLv", "") + LocalText("LevelUpGet"));
        if (face) {
            face->sprite = btnSprites[kLockedFace];
            face->color = btnColors[kLockedFace];
        }
        SetShown(grayImg, true);
    }
}

void ShopItemView::ShowBoughtCount() {
    SetText(m_boughtCount, LocalText("BoughtCount") + std::to_string(buildRecord ? buildRecord->CoinBuyCount : coinBuyCount));
}

BigValue ShopItemView::CoinPrice() const {
    // The same cut and the same rounding as the quick-buy button's price.
    return BlocksManager::CoinPrice(buildRow, coinBuyCount, CanvasManager::CutPriceShare());
}

void ShopItemView::RefreshCoinPrice() {
    // The record counts every coin purchase of the level, also those the lucky-upgrade offer
    // delivers when it is declined.
    if (buildRecord) coinBuyCount = buildRecord->CoinBuyCount;
    priceBigNumber = CoinPrice();
    if (buyBtn) buyBtn->interactable = true;
    SetText(buyBtnText, CanvasManager::PriceText(priceBigNumber));
    ShowBoughtCount();
}

void ShopItemView::BuyBuildCallBack() {
    // Not sold yet; a level never reached has no price either.
    if (buildLv >= PlayerState::unlockLv + kLockedFrom || buildLv > PlayerState::maxBuildLv || !buildRecord) return;
    BlocksManager* plots = blocksManager();
    CanvasManager* canvas = canvasManager();
    // The roll for a higher building offered instead.
    freeUpLv = BuildFreeUpView::RollFreeUpgrade(buildLv, payType);
    // A full grid refuses.
    if (plots && plots->FirstEmptyIndex() < 0) {
        if (canvas) canvas->ShowWarning(LocalText("WarningNoMoreBlock"));
    } else if (freeUpLv > 0 && PlayerState::coins.AtLeast(priceBigNumber) && canvas && canvas->buildingFreeUp) {
        // The offer takes the purchase over (only when the coins cover it: the offer's
        // diamonds must never buy nothing).
        SetShown(canvas->buildingFreeUp, true);
        if (auto* offer = canvas->buildingFreeUp->GetComponent<BuildFreeUpView>())
            offer->InitData(buildLv, freeUpLv, coinBuyCount, buildRecord, priceBigNumber, payType);
    } else if (payType == kFree) {
        // The free building, after its video.
        if (!isAdPending) {
            isAdPending = true;
            ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
        }
        if (canvas) canvas->ShowRewardAd("ShopItem", ads_);
    } else if (plots) {
        // A plain purchase.
        coinBuyCount += plots->CreatBuildingByCoin(priceBigNumber, *buildRecord, buildLv, payType) ? 1 : 0;
    }
    // The next coin price (each purchase raises it).
    if (payType == kCoins) RefreshCoinPrice();
}

void ShopItemView::OnRewardedAdCompleted() {
    Services::SetVideoShowing(false);
    isAdPending = false;
    PlayerState::SetIsExitFree(0);
    ads_.Unsubscribe();
    if (BlocksManager* plots = blocksManager(); plots && buildRecord)
        coinBuyCount += plots->CreatBuildingByCoin(priceBigNumber, *buildRecord, buildLv, kFree) ? 1 : 0;
    payType = kCoins;
    ShowFace();
    RefreshCoinPrice();
}

void ShopItemView::OnRewardedAdSkipped() {
    Services::SetVideoShowing(false);
    isAdPending = false;
    ads_.Unsubscribe();
}

void ShopItemView::FixedUpdate() {
    if (buyBtn && !buyBtn->interactable && icon && icon->gameObject()->activeSelf() && !isLocked) RefreshCoinPrice();
    // A purchase made elsewhere (the declined upgrade offer over this entry) raised the price.
    else if (payType == kCoins && buildRecord && buildRecord->CoinBuyCount != coinBuyCount &&
             buildLv <= PlayerState::unlockLv && buildLv <= PlayerState::maxBuildLv)
        RefreshCoinPrice();
}

void ShopItemView::OnDisable() {
    if (!isAdPending) return;
    ads_.Unsubscribe();
    isAdPending = false;
}
