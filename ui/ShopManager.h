#pragma once
// ShopManager: the building shop window (`store`). It fills the list of every building level
// when the shop is opened, rebuilds it when the cut-price skill changed since, scrolls to the
// free offer when one is ready, and empties the list when the shop is closed. A second tab
// sells coin packs for diamonds.
#include "core/OrvaneHelper.h"

class UIScrollRect;

class ShopManager : public OrvaneHelper {
public:
    /// The list object (carries UIScrollRect).
    eng::GameObject* buildScrollView = nullptr;
    /// The page of coin packs (the second tab), hidden while the list shows.
    eng::GameObject* boostsPage = nullptr;
    /// The list holds entries for this opening.
    bool isListFilled = false;
    /// The cut-price multiplier when the list was filled.
    float listDiscount = 0;
    /// Set once the shop has been shown.
    bool wasShown = false;

    /// Opening from the HUD: the list is filled afresh (the start index is not used).
    void SetBuildList(int start = 0);
    /// The build tab: fills the list when needed, then scrolls to the free offer.
    void BuildBtnCallBack();
    /// The coin-pack tab.
    void BoostsBtnCallBack();
    /// Scrolls the list to the level of the free offer when one is ready.
    void ScrollToFreeOffer();
    /// The close button: empties the list and hides the shop.
    void CloseCallBack();
    UIScrollRect* list() const;

    void OnEnable() override;
    void OnDisable() override;
};
