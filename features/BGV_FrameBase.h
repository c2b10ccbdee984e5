#pragma once
// BGV_FrameBase: one page of the opening story. A page fades in, plays its timed sequence
// (lines typed or faded in), and once complete shows its continue button; holding the pointer
// down completes it at once, and 5 s after completing it moves on by itself.
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/Tween.h"

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

/// What a page asks of the story it belongs to (the story implements it).
class BGV_Story {
public:
    virtual ~BGV_Story() = default;
    /// Moves to the next page, or ends the story after the last one.
    virtual void SwitchNextFrame() = 0;
    /// Starts the key-click loop (if it is not running).
    virtual void KeyAudio_Start() = 0;
    virtual void KeyAudio_End() = 0;
    virtual void PlayAudio_Surprised() = 0;
    /// A tap came while no page took input: true once, for the page that has just come in.
    virtual bool TakeWaitingTap() = 0;
};

class BGV_FrameBase : public OrvaneHelper {
public:
    /// Seconds after completing before the page moves on by itself.
    static constexpr float kAutoAdvance = 5.0f;

    eng::CanvasGroup* cg = nullptr;
    eng::GameObject* btn_continue = nullptr;
    /// The story this page belongs to (set by the story).
    BGV_Story* view = nullptr;
    eng::CoroutineId playRoutine{};
    bool isComplete = false;
    bool isDone = false;
    float completeTime = 0;

    // Virtual operations in slot order.
    void Update() override;
    /// Visible with alpha 0 and input off, fades to 1 over `duration`, then input on and Play.
    virtual void Show(float duration);
    /// Input off, fades to 0 over `duration`, then invisible and input on again.
    virtual void Hide(float duration);
    /// The page's timed sequence.
    virtual eng::Coroutine Play() = 0;
    /// The page's final state at once.
    virtual void Complete() = 0;

    /// Bound to the continue button: hides it and moves on.
    void OnBtn_Continue();

protected:
    /// What the page does as it becomes visible (empty texts, continue hidden, ...).
    virtual void OnBecomeVisible() {}
    /// Types `text` into `label` at `perSecond` characters a second with the key clicks on,
    /// and waits for it and one more second.
    eng::Coroutine TypeLine(eng::Text* label, std::string text, float perSecond);
    /// Fades `label` from transparent white to opaque over 1 s, then waits 1 s.
    eng::Coroutine FadeLine(eng::Text* label);
    /// Finishes and drops every running text animation.
    void FinishTweens();
    void ShowContinue(bool on);
    /// Resets the page's flags for a new showing.
    void ResetFlags();

    std::vector<eng::Tween> tweens;
};

/// Number of characters (code points) of a UTF-8 text.
size_t TextLength(const std::string& utf8);
