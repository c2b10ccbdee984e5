/*
 * Holds a paid purchase until it is settled as one of two buildings. OnEnable resets the offer and
 * listens for the video, while InitData brings in the purchase and starts the icons. The diamond
 * button and a finished video both end in GetNextLvBuilding; any other closing ends in OnDisable,
 * which delivers the building first bought. Both ends share `isUpgradeTaken`, which keeps one
 * purchase from being delivered twice.
 */
#include "ui/BuildFreeUpView.h"

#include "core/BuildRecord.h"
#include "core/Localization.h"
#include "core/Placement.h"
#include "core/PlayerState.h"
#include "core/Wallet.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"
#include "world/BlocksManager.h"

int BuildFreeUpView::RollFreeUpgrade(int level, int payKind) { return BlocksManager::RollFreeUpgrade(level, payKind); }

void BuildFreeUpView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        SetShown(canvas->RandomPrizeWindow, false);
        // OnDisable clears this again, unless the shop is still open.
        canvas->isOnShop = true;
    }
    if (buyBtn) buyBtn->interactable = true;
    isUpgradeTaken = false;
    // The callbacks capture `this`, so they are bound only while the offer is enabled; OnDisable
    // unbinds them.
    ads_.Subscribe([this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdSkipped(); });
    Services::sound().Play(SoundEffect::AnimalFreeUp);
    SetText(m_priceText, priceDiamond.ToString());
}

// `record` is kept as a pointer, not copied, so it must stay valid until the offer closes.
void BuildFreeUpView::InitData(int level, int up, int buyCount, BuildRecord* record, const BigValue& price, int payKind) {
    buildLv = level;
    upLv = up;
    buyNum = buyCount;
    buildModel = record;
    priceBigNumber = price;
    payType = payKind;
    SetText(curText, LocalText("Building" + std::to_string(level)));
    SetText(m_curText, Localization::Format("UiFreeUpBought", level));
    SetText(nextText, LocalText("Building" + std::to_string(level + up)));
    SetText(m_nextText, Localization::Format("UiFreeUpOffered", level + up));
    // Clears the icons and stops a sequence still waiting, so a second call cannot end with icons
    // of the earlier purchase.
    DestroyIcons();
    if (iconsSequence_) StopCoroutine(iconsSequence_);
    iconsSequence_ = StartCoroutine(MakeIcons());
}

// The bought building appears after 0.5 s and the offered one at 0.7 s: level 5 with 2 levels
// offered shows 5, then 7.
eng::Coroutine BuildFreeUpView::MakeIcons() {
    co_await eng::WaitSeconds(0.5);
    cur = MakeIcon({-120, -90, -200}, buildLv, 180);
    co_await eng::WaitSeconds(0.2);
    // Made second: drawn above the first.
    next = MakeIcon({-120, 180, -200}, buildLv + upLv, 200);
    // Forgets the finished run, so that InitData and OnDisable do not try to stop it.
    iconsSequence_ = {};
}

// Uses the icon prefab when there is one, else builds a plain image, so the offer has its pictures
// either way.
eng::GameObject* BuildFreeUpView::MakeIcon(eng::Vec3 pos, int level, float size) {
    eng::GameObject* parent = m_animalParent ? m_animalParent : gameObject();
    auto& engine = eng::Engine::Get();
    eng::GameObject* icon = engine.HasResource(placement::kBuildIcon) ? engine.Instantiate(placement::kBuildIcon, parent) : nullptr;
    if (!icon) {
        icon = eng::RectTransform::Create(parent, "BICON", eng::AnchorPreset::MiddleCenter, {pos.x, pos.y}, {size, size})->gameObject();
        icon->AddComponent<eng::Image>()->raycastTarget = false;
    }
    if (auto* rt = icon->GetComponent<eng::RectTransform>()) rt->anchoredPosition = {pos.x, pos.y};
    icon->transform.localPosition = pos;
    icon->transform.localScale = {0.75f, 0.75f, 0.75f};
    if (eng::Image* picture = icon->GetComponentInChildren<eng::Image>(true)) {
        if (auto* prt = picture->rectTransform()) prt->sizeDelta = {size, size};
        if (CanvasManager* canvas = canvasManager()) picture->sprite = canvas->GetAnimalSprite(level);
    }
    return icon;
}

// Goes through the addresses of both members so that they end up null; a repeated call then does
// nothing.
void BuildFreeUpView::DestroyIcons() {
    for (eng::GameObject** icon : {&cur, &next}) {
        if (*icon) gameObject()->scene().Destroy(*icon);
        *icon = nullptr;
    }
}

void BuildFreeUpView::BtnBuyCallBack() {
    if (PlayerState::diamonds.AtLeast(priceDiamond)) {
        Services::sound().Play(SoundEffect::PayCash);
        // Paid straight to the wallet: the upgrade is never handed over without the diamonds,
        // whatever the interface around the offer is.
        Wallet::UpdateDiamond(Wallet::Sign::Subtract, priceDiamond);
        GetNextLvBuilding();
        return;
    }
    Services::sound().Play(SoundEffect::UIClick);
    if (CanvasManager* canvas = canvasManager()) canvas->ShowWarning(LocalText("NotEnoughDiamond"));
}

// Nothing is granted here: the upgrade comes through the listener once the video is completed.
void BuildFreeUpView::AdBtnClicked() {
    if (CanvasManager* canvas = canvasManager()) canvas->ShowRewardAd("BuildFreeUp", ads_);
}

void BuildFreeUpView::OnRewardedAdCompleted() {
    GetNextLvBuilding();
    Services::SetVideoShowing(false);
}

void BuildFreeUpView::OnRewardedAdSkipped() { Services::SetVideoShowing(false); }

void BuildFreeUpView::GetNextLvBuilding() {
    if (isUpgradeTaken) return;
    if (buyBtn) buyBtn->interactable = false;
    Services::sound().Play(SoundEffect::RewardClaim);
    const int level = buildLv + upLv;
    BuildRecord* upRecord = PlayerState::BuildRecordOf(level);
    // The higher building is made for the price of the original purchase, and `buyNum` goes up
    // only when the plots report success.
    if (BlocksManager* plots = blocksManager(); plots && upRecord)
        buyNum += plots->CreatBuildingByCoin(priceBigNumber, *upRecord, level, payType) ? 1 : 0;
    if (ShopManager* s = shop ? shop->GetComponent<ShopManager>() : nullptr) s->CloseCallBack();
    SetShown(shop, false);
    // Must be set before the offer is hidden: hiding it runs OnDisable, which would otherwise
    // deliver the first building as well.
    isUpgradeTaken = true;
    SetShown(gameObject(), false);
}

// The listener and the coroutine are released however the object goes away; the shop flag, the
// icons and the delivery are handled only on a real closing.
void BuildFreeUpView::OnDisable() {
    ads_.Unsubscribe();
    if (iconsSequence_) StopCoroutine(iconsSequence_);
    iconsSequence_ = {};
    // Still active: the scene itself is going away, not the offer closing.
    if (gameObject()->activeInHierarchy()) return;
    CanvasManager* canvas = canvasManager();
    // The shop holds the flag while it stays open under the offer.
    if (canvas && !(canvas->store && canvas->store->activeSelf())) canvas->isOnShop = false;
    DestroyIcons();
    if (!isUpgradeTaken && buildModel) {
        isUpgradeTaken = true;  // delivered once, however the offer closes
        if (BlocksManager* plots = blocksManager())
            buyNum += plots->CreatBuildingByCoin(priceBigNumber, *buildModel, buildLv, payType) ? 1 : 0;
    }
    // Drops the finished purchase, so opening and closing again without a new InitData delivers
    // nothing.
    buildModel = nullptr;
}
