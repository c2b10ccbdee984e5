#pragma once
// UIGuideNpc: one speech bubble of the guide. Its two tap targets (the character and its
// message) take taps once its entry animation has played; a tap runs the bubble's step.
#include "core/OrvaneHelper.h"
#include "engine/ui/Signal.h"

/// What a bubble asks of the guide layer it belongs to (the layer implements it).
class GuideBubbleOwner {
public:
    virtual ~GuideBubbleOwner() = default;
    virtual void ShowNpc(int index, bool on) = 0;
    virtual void HideAllNpc() = 0;
    virtual void ShowMask(bool on) = 0;
    /// Hides the pointing hand.
    virtual void HideHand() = 0;
    virtual void GuideStep_1() = 0;
    virtual void GuideStep_2() = 0;
    virtual void GuideStep_3() = 0;
    /// Runs `c` on the layer, which stays shown while the bubble goes.
    virtual void RunOnLayer(eng::Coroutine c) = 0;
};

class UIGuideNpc : public OrvaneHelper {
public:
    static constexpr float kStepDelay = 0.8f;
    static constexpr float kEntrySeconds = 0.35f;
    static constexpr float kDismissSeconds = 0.3f;

    eng::GameObject* npcBtn = nullptr;
    eng::GameObject* messageBtn = nullptr;
    /// The bubble plays an entry animation before it accepts taps.
    bool isShowAnimation = true;
    /// Its place in Guide::npc.
    int index = 0;
    GuideBubbleOwner* owner = nullptr;
    /// Told at the guide's last step: the guide is over (the random prizes may start).
    eng::Signal<> guideEnded;

    void OnEnable() override;

    /// Bound to both tap targets.
    void NpcClicked(int index);
    /// Both tap targets on (end of the entry animation).
    void SetClickedEnable();
    /// Both tap targets set to the opposite of isShowAnimation.
    void SetClickedUnEnable();
    /// Whether the tap targets take taps now.
    bool clickable() const;

    void GuideStep_1();
    void GuideStep_2();
    void GuideStep_3();
    /// The guide is finished: keys set, random prizes switched on, everything hidden.
    void GuideStep_4();

private:
    void SetTargets(bool on);
    void Dismiss();
};
