#pragma once
// Guide: the first-run guide layer. Speech bubbles (`npc`, by index) lead a new player through
// the first purchase and the first new building level, with a pointing hand and a dark mask.
// Progress lives only in the keys "NewPlayerStep1".."NewPlayerStep4" and "NewPlayer".
//
// The mask leaves a hole over the quick-buy panel while that panel is "raised" (drawn above
// the mask): the engine draws a canvas in tree order, so the raised panel is the part of the
// screen the mask does not cover, and presses there reach the panel.
#include <utility>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/ui/Signal.h"
#include "features/UIGuideNpc.h"

class Guide : public OrvaneHelper, public GuideBubbleOwner {
public:
    /// Bubbles by index (at least six: 0 to 5).
    std::vector<eng::GameObject*> npc;
    /// The pointing hand.
    eng::GameObject* guide = nullptr;
    /// The dark mask (its four parts surround the hole, when there is one).
    eng::GameObject* maskUI = nullptr;
    /// How far the mask reaches past its layer's edges (canvas units).
    static constexpr float kMaskOverscan = 120;
    /// Drawing order of the quick-buy panel: 2 above the mask, 0 in its place.
    int showBuildOrder = 0;

    /// The merge hint should show at once (the session sets its timer past the threshold).
    eng::Signal<> mergeHintWanted;

    void Awake() override;
    /// A layer going with its scene takes itself back, so that nothing reaches into a scene
    /// that is gone.
    void OnDestroy() override;
    void LateUpdate() override;

    /// First purchase: after it, bubble 2; before it, the panel above the mask with the hand.
    void GuideStep_1() override;
    /// First new building level: after it, the mask and bubble 3; before, the merge hint.
    void GuideStep_2() override;
    /// The merge explanation read: the mask and bubble 5; before, the merge hint.
    void GuideStep_3() override;

    void ShowNpc(int index, bool on) override;
    void HideAllNpc() override;
    void ShowMask(bool on) override;
    void HideHand() override { SetShown(guide, false); }
    void RunOnLayer(eng::Coroutine c) override { StartCoroutine(std::move(c)); }
    /// Raises the quick-buy panel above the mask (order 2) or puts it back (order 0).
    void RaisePanel(bool on);

    /// Two buildings of one level will stand on the plots once one of `level` is bought
    /// (0: none is being bought): a merge is possible.
    static bool PairAfterBuying(int level);
    /// The guide layer the scene handed in, while it is shown (the steps act only then).
    static Guide* Active();
    /// The scene hands its guide layer in when it builds it.
    static void HandIn(Guide* guide);

private:
    void PlaceMask();
    eng::GameObject* Part(int i) const;
};
