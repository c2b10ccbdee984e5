/*
 * Drives one guide bubble from its entry through the tap to its exit. OnEnable resets the look and
 * either opens the targets at once or waits for the entry tween; NpcClicked then picks the action
 * by bubble number and closes the targets again. The guide layer behind `owner` does the showing
 * and hiding of other bubbles and runs the delayed steps, so `owner` must be set before a tap for
 * the guide to advance.
 */
#include "features/UIGuideNpc.h"

#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/CanvasManager.h"

namespace {

void SetTarget(eng::GameObject* obj, bool on) {
    // A missing object or one without a Button is skipped, so a bubble may have just one target.
    if (auto* b = obj ? obj->GetComponent<eng::Button>() : nullptr) b->interactable = on;
}

/// Runs `fn` `seconds` later on `host` (it keeps running while the bubble itself hides).
eng::Coroutine Later(float seconds, std::function<void()> fn) {
    // `fn` is taken by value, so it lives in the coroutine frame across the wait.
    co_await eng::WaitSeconds(seconds);
    fn();
}

}  // namespace

void UIGuideNpc::SetTargets(bool on) {
    SetTarget(npcBtn, on);
    SetTarget(messageBtn, on);
}

bool UIGuideNpc::clickable() const {
    // Only the character's button is read; SetTargets switches both together, so it stands for the
    // pair.
    auto* b = npcBtn ? npcBtn->GetComponent<eng::Button>() : nullptr;
    return b && b->interactable;
}

void UIGuideNpc::SetClickedEnable() { SetTargets(true); }

// A bubble without an entry animation therefore becomes tappable here, not blocked.
void UIGuideNpc::SetClickedUnEnable() { SetTargets(!isShowAnimation); }

void UIGuideNpc::OnEnable() {
    SetTargets(!isShowAnimation);
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) {
        a->SetBool("isShowAnimation", isShowAnimation);
        a->SetBool("isDismiss", false);
    }
    auto& tweens = eng::Engine::Get().tweens();
    // A dismiss tween left from the last showing would otherwise go on shrinking the bubble and
    // hide it at its end.
    tweens.KillAll(gameObject());
    if (auto* group = gameObject()->GetComponent<eng::CanvasGroup>()) group->alpha = 1;
    if (!isShowAnimation) {
        gameObject()->transform.localScale = {1, 1, 1};
        return;
    }
    // Entry: the bubble pops up, then takes taps.
    gameObject()->transform.localScale = {0.6f, 0.6f, 1};
    tweens.DoScale(gameObject(), {1, 1, 1}, kEntrySeconds, eng::Ease::OutBack)
        .SetTarget(gameObject())
        .OnComplete([this] { SetClickedEnable(); });
}

void UIGuideNpc::Dismiss() {
    if (auto* a = gameObject()->GetComponent<eng::Animator>()) a->SetBool("isDismiss", true);
    eng::GameObject* self = gameObject();
    auto& tweens = eng::Engine::Get().tweens();
    // Stops an entry tween still running, whose end would turn the targets back on.
    tweens.KillAll(self);
    tweens.DoScale(self, {0.2f, 0.2f, 1}, kDismissSeconds, eng::Ease::InCubic).SetTarget(self).OnComplete([self] {
        self->SetActive(false);
    });
}

// `which` is the bubble's number, not the step's: 4 leads to GuideStep_3 and 5 to GuideStep_4.
// Bubble 0 only gives way to bubble 1, and bubble 3 acts at once without the dismiss tween.
void UIGuideNpc::NpcClicked(int which) {
    switch (which) {
        case 0:
            if (owner) {
                owner->ShowNpc(0, false);
                owner->ShowNpc(1, true);
            }
            break;
        case 1:
        case 2:
        case 4:
        case 5: {
            // The step follows the dismiss; it runs on the guide layer, which stays shown.
            auto step = [this, which] {
                if (which == 1)
                    GuideStep_1();
                else if (which == 2)
                    GuideStep_2();
                else if (which == 4)
                    GuideStep_3();
                else
                    GuideStep_4();
            };
            // The delay of 0.8 s outlasts the 0.3 s dismiss, so the step starts about half a
            // second after the bubble is hidden. `step` holds `this`, so the bubble object has to
            // exist until then.
            if (owner) owner->RunOnLayer(Later(kStepDelay, step));
            Dismiss();
            break;
        }
        case 3:
            if (owner) owner->ShowNpc(3, false);
            SaveStore::Set("NewPlayerStep3", 1);
            if (owner) owner->GuideStep_3();
            break;
        default: break;
    }
    // Closes the targets after a tap so that a second one cannot start the step again; the next
    // OnEnable sets them afresh.
    SetTargets(false);
}

void UIGuideNpc::GuideStep_1() {
    if (owner) owner->GuideStep_1();
}

void UIGuideNpc::GuideStep_2() {
    if (owner) owner->GuideStep_2();
}

void UIGuideNpc::GuideStep_3() {
    if (owner) owner->GuideStep_3();
}

void UIGuideNpc::GuideStep_4() {
    // Both keys are written before the signal, so its listeners already see the guide as finished.
    SaveStore::Set("NewPlayerStep4", 1);
    SaveStore::Set("NewPlayer", 1);
    guideEnded.Invoke();
    if (owner) {
        owner->HideAllNpc();
        owner->ShowMask(false);
        owner->HideHand();
    }
    SetShown(gameObject(), false);
    // Offline earnings that waited for the guide's end (time away during the guide).
    if (CanvasManager* cm = canvasManager(); cm && PlayerState::HasOfflineReward()) SetShown(cm->OfflineWindow, true);
}
