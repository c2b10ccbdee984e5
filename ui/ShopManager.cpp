/*
 * Drives the shop window: the tab buttons switch between the building list and the coin packs, and
 * OnEnable and OnDisable report the window to the canvas and SessionState. isListFilled and
 * listDiscount decide whether BuildBtnCallBack rebuilds the list or just shows it again.
 */
#include "ui/ShopManager.h"

#include "core/ConfigTables.h"
#include "core/PlayerState.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"
#include "ui/UIScrollRect.h"

UIScrollRect* ShopManager::list() const { return buildScrollView ? buildScrollView->GetComponent<UIScrollRect>() : nullptr; }

void ShopManager::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (!canvas) return;
    canvas->isOnShop = true;
    SessionState::WindowShown(this);
    // Only the first showing hides the prize window.
    if (!wasShown) SetShown(canvas->RandomPrizeWindow, false);
    wasShown = true;
}

void ShopManager::OnDisable() {
    // Still active: the scene itself is going away.
    if (gameObject()->activeInHierarchy()) return;
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isOnShop = false;
        SessionState::WindowHidden(this);
    }
}

void ShopManager::SetBuildList(int /*start*/) {
    // Matched first, so the comparison in BuildBtnCallBack finds no change; clearing the flag
    // alone forces the refill.
    listDiscount = PlayerState::cutPriceBuffNum;
    isListFilled = false;
    BuildBtnCallBack();
}

void ShopManager::BuildBtnCallBack() {
    Services::sound().Play(SoundEffect::UIClick);
    UIScrollRect* scroll = list();
    if (PlayerState::cutPriceBuffNum != listDiscount) {
        isListFilled = false;
        listDiscount = PlayerState::cutPriceBuffNum;
        if (scroll) scroll->CleanAllItem();
    }
    SetShown(boostsPage, false);
    if (!isListFilled && scroll) {
        isListFilled = true;
        SetShown(buildScrollView, true);
        scroll->dataList.clear();
        // Addresses, not copies: the records must stay in place while the list uses them.
        for (const BuildRecord& r : PlayerState::buildRecords) scroll->dataList.push_back(&r);
        scroll->SetScrollOffset(0);
        scroll->SetData(0);
    }
    // Needed for a filled list too, since the coin-pack tab hid it.
    SetShown(buildScrollView, true);
    ScrollToFreeOffer();
}

void ShopManager::BoostsBtnCallBack() {
    Services::sound().Play(SoundEffect::UIClick);
    SetShown(buildScrollView, false);
    SetShown(boostsPage, true);
}

void ShopManager::ScrollToFreeOffer() {
    if (PlayerState::isExitFree != 1 || !Services::ads().IsRewardedReady()) return;
    const int level = ConfigTables::RowInt("FreeBuildInfo", "FreeBuild" + std::to_string(PlayerState::maxBuildLv), "FreeBuildLv", 0);
    // 0 is the fallback when no free level is found; level 12 asks for index 7.
    if (level > 0)
        if (UIScrollRect* scroll = list()) scroll->ShowIndex(level - 5, 0);
}

void ShopManager::CloseCallBack() {
    if (UIScrollRect* scroll = list()) scroll->CleanAllItem();
    isListFilled = false;
    SetShown(gameObject(), false);
}
