/*
 * Runs the opening story as the owner of its pages. OnEnable deactivates them all and shows the
 * first; the pages then call back through BGV_Story, and SwitchNextFrame hides the current one and
 * schedules the next, or after the last fades the whole view out. Update notes presses that arrive
 * while no page takes input, and the incoming page collects them with TakeWaitingTap.
 */
#include "features/BlackGuideView.h"

#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "features/BGV_FrameBase.h"
#include "ui/CanvasManager.h"

void BlackGuideView::OnEnable() {
    ending_ = false;
    tapWaiting_ = false;
    // Starting from the real pointer state keeps a press held since before the story from counting
    // as new.
    wasDown_ = eng::Engine::Get().input().isDown();
    if (cg) {
        eng::Engine::Get().tweens().KillAll(gameObject());
        cg->alpha = 1;
        cg->interactable = true;
        cg->blocksRaycasts = true;
    }
    for (BGV_FrameBase* page : frameList) {
        page->view = this;
        page->gameObject()->SetActive(false);
    }
    frameIndex = 0;
    if (!frameList.empty()) frameList[0]->Show(kPageFade);
    if (CanvasManager* cm = canvasManager()) {
        cm->isOnShop = true;
        SessionState::WindowShown(this);
    }
}

void BlackGuideView::OnDisable() {
    KeyAudio_End();
    if (CanvasManager* cm = canvasManager()) {
        cm->isOnShop = false;
        SessionState::WindowHidden(this);
    }
}

bool BlackGuideView::BetweenPages() const {
    if (ending_) return false;
    // A page fading in or out has its input off, so it does not count as taking the tap.
    for (const BGV_FrameBase* page : frameList)
        if (page->gameObject()->activeSelf() && page->cg && page->cg->interactable) return false;
    return true;
}

void BlackGuideView::Update() {
    // The fades keep their pace; a tap during them is kept for the page that comes in (only
    // a new press: a hold begun on the page before is that page's).
    const bool down = eng::Engine::Get().input().isDown();
    if (down && !wasDown_ && BetweenPages()) tapWaiting_ = true;
    wasDown_ = down;
}

bool BlackGuideView::TakeWaitingTap() {
    const bool was = tapWaiting_;
    tapWaiting_ = false;
    return was;
}

void BlackGuideView::SwitchNextFrame() {
    if (ending_) return;
    // The signed cast matters for an empty list: last is -1, and the story goes straight to its
    // ending.
    const int last = static_cast<int>(frameList.size()) - 1;
    if (frameIndex < last) {
        frameList[static_cast<size_t>(frameIndex)]->Hide(kPageFade);
        frameIndex += 1;
        // The old page fades for 0.5 s of the 0.8 s delay, leaving about 0.3 s with no page on
        // view.
        StartCoroutine(ShowAfter(frameIndex, kSwitchDelay));
        return;
    }
    ending_ = true;
    KeyAudio_End();
    if (cg) {
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    eng::GameObject* self = gameObject();
    eng::CanvasGroup* group = cg;
    eng::Engine::Get().tweens().DoFade(self, 0.0f, kPageFade).SetTarget(self).OnComplete([self, group] {
        self->SetActive(false);
        if (group) {
            group->interactable = true;
            group->blocksRaycasts = true;
            group->alpha = 1;
        }
    });
    // Sent as the fade-out starts, so listeners run while the view is still visible; `ending_`
    // keeps it to once per showing.
    finished.Invoke();
}

eng::Coroutine BlackGuideView::ShowAfter(int index, float delay) {
    co_await eng::WaitSeconds(delay);
    // If the index moved on during the wait, this delayed showing is dropped.
    if (index == frameIndex && index < static_cast<int>(frameList.size()))
        frameList[static_cast<size_t>(index)]->Show(index == 2 ? kSurpriseFade : kPageFade);
}

void BlackGuideView::KeyAudio_Start() {
    // A second loop would double the clicks and lose the id needed to stop the first.
    if (keyAudioRoutine) return;
    keyAudioRoutine = StartCoroutine(KeyLoop());
}

void BlackGuideView::KeyAudio_End() {
    if (!keyAudioRoutine) return;
    StopCoroutine(keyAudioRoutine);
    keyAudioRoutine = {};
}

void BlackGuideView::PlayAudio_Surprised() { PlayClip(ac_surprised); }

eng::Coroutine BlackGuideView::KeyLoop() {
    for (;;) {
        PlayClip(ac_key);
        // Counts loop steps, so it rises even when sound effects are off.
        ++keyClicks;
        co_await eng::WaitSeconds(0.12);
    }
}

void BlackGuideView::PlayClip(const std::string& clip) {
    if (SaveStore::GetInt("SoundEffect") == 1) eng::Engine::Get().audio().PlayClip(clip, 1.0f);
}
