/*
 * Takes a story page from fade-in through playing to complete and done. Show resets the flags,
 * fades the page in and starts Play, unless a waiting tap completes it at once. A press during
 * Play stops the sequence and calls Complete; Update then counts up to kAutoAdvance, and either
 * that or the continue button sets isDone and asks the story for the next page. TypeLine and
 * FadeLine keep their tweens in one list so that FinishTweens can end them together.
 */
#include "features/BGV_FrameBase.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

size_t TextLength(const std::string& utf8) {
    size_t n = 0;
    // UTF-8 continuation bytes look like 10xxxxxx; skipping them counts a three-byte character
    // such as an ideographic space once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void BGV_FrameBase::ResetFlags() {
    isComplete = false;
    isDone = false;
    completeTime = 0;
}

void BGV_FrameBase::Update() {
    // A page still fading in takes no hold: its sequence has not begun.
    const bool onScreen = cg && cg->interactable;
    if (onScreen && eng::Engine::Get().input().isDown() && !isDone && !isComplete) {
        // The sequence must stop before Complete, or it would go on to type its next lines over
        // the final texts.
        if (playRoutine) StopCoroutine(playRoutine);
        playRoutine = {};
        isComplete = true;
        Complete();
    }
    if (isComplete && !isDone) {
        completeTime += static_cast<float>(eng::Time::deltaTime());
        if (completeTime >= kAutoAdvance) {
            isDone = true;
            if (view) view->SwitchNextFrame();
        }
    }
}

void BGV_FrameBase::Show(float duration) {
    gameObject()->SetActive(true);
    ResetFlags();
    OnBecomeVisible();
    if (cg) {
        cg->alpha = 0;
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    auto& tweens = eng::Engine::Get().tweens();
    // A fade left over from Hide would work against this one and deactivate the page at its end.
    tweens.KillAll(gameObject());
    tweens.DoFade(gameObject(), 1.0f, duration).SetTarget(gameObject()).OnComplete([this] {
        if (cg) {
            cg->interactable = true;
            cg->blocksRaycasts = true;
        }
        if (playRoutine) StopCoroutine(playRoutine);
        playRoutine = {};
        if (isComplete) return;
        // A tap while the page faded in completes it now, as a hold on it would.
        if (view && view->TakeWaitingTap()) {
            isComplete = true;
            Complete();
            return;
        }
        playRoutine = StartCoroutine(Play());
    });
}

void BGV_FrameBase::Hide(float duration) {
    if (cg) {
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    auto& tweens = eng::Engine::Get().tweens();
    tweens.KillAll(gameObject());
    tweens.DoFade(gameObject(), 0.0f, duration).SetTarget(gameObject()).OnComplete([this] {
        gameObject()->SetActive(false);
        if (cg) {
            cg->interactable = true;
            cg->blocksRaycasts = true;
        }
    });
}

void BGV_FrameBase::OnBtn_Continue() {
    ShowContinue(false);
    // This also stops the countdown in Update, which would otherwise ask for the next page a
    // second time.
    isDone = true;
    if (view) view->SwitchNextFrame();
}

void BGV_FrameBase::ShowContinue(bool on) { SetShown(btn_continue, on); }

eng::Coroutine BGV_FrameBase::TypeLine(eng::Text* label, std::string text, float perSecond) {
    // 24 characters at 12 a second type for 2 s, and the coroutine resumes after 3 s, with or
    // without a label.
    const double seconds = static_cast<double>(TextLength(text)) / perSecond;
    if (label) {
        if (view) view->KeyAudio_Start();
        BGV_Story* story = view;
        eng::Tween t = eng::Engine::Get().tweens().DoText(label->gameObject(), text, seconds).OnComplete([story] {
            if (story) story->KeyAudio_End();
        });
        tweens.push_back(t);
    }
    co_await eng::WaitSeconds(seconds + 1.0);
}

eng::Coroutine BGV_FrameBase::FadeLine(eng::Text* label) {
    if (label) tweens.push_back(eng::Engine::Get().tweens().DoFade(label->gameObject(), 1.0f, 1.0));
    co_await eng::WaitSeconds(1.0);
}

void BGV_FrameBase::FinishTweens() {
    for (eng::Tween& t : tweens) t.Kill(true);
    tweens.clear();
    // A page can complete in the middle of a line, so the clicks are ended here too.
    if (view) view->KeyAudio_End();
}
