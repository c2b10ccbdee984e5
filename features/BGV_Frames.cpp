/*
 * Gives each story page its sequence and its final state. OnBecomeVisible empties or hides the
 * lines before the fade-in, Play brings them in one by one, and Complete sets the finished look
 * directly. Play ends by calling Complete itself, so a full run and one cut short by a press reach
 * the same state. Pages 4 and 5 choose their lines and share the rest through BGV_FadedLines.
 */
#include "features/BGV_Frames.h"

#include "core/Localization.h"
#include "engine/ui/Text.h"
#include "features/BlackGuideView.h"

namespace {

void Put(eng::Text* t, const std::string& s) {
    if (t) t->text = s;
}

/// Two ideographic spaces: the paragraph indent of the story's first line.
const std::string kIndent = "\xE3\x80\x80\xE3\x80\x80";

void Transparent(eng::Text* t) {
    if (t) t->color = eng::Color(1, 1, 1, 0);
}

void Opaque(eng::Text* t) {
    if (t) t->color = eng::Color(1, 1, 1, 1);
}

}  // namespace

// [SECTION] Page 1: three typed lines

void BGV_Frame_1::OnBecomeVisible() {
    Put(text0, "");
    Put(text1, "");
    Put(text2, "");
    ShowContinue(false);
}

eng::Coroutine BGV_Frame_1::Play() {
    co_await TypeLine(text0, kIndent + LocalText("Openingremarks16"), 12);
    co_await TypeLine(text1, LocalText("Openingremarks"), 12);
    co_await TypeLine(text2, LocalText("Openingremarks1"), 25);
    // Cleared because the coroutine is about to end by itself; later code then has no stale id to
    // stop.
    playRoutine = {};
    isComplete = true;
    Complete();
}

void BGV_Frame_1::Complete() {
    isComplete = true;
    // Running tweens end before the texts are set, since a live one would keep overwriting its
    // label.
    FinishTweens();
    ShowContinue(true);
    // All lines are written in full, because a press may come before the later ones have begun
    // typing.
    Put(text0, kIndent + LocalText("Openingremarks16"));
    Put(text1, LocalText("Openingremarks"));
    Put(text2, LocalText("Openingremarks1"));
}

// [SECTION] Page 2: two typed lines

void BGV_Frame_2::OnBecomeVisible() {
    Put(text1, "");
    Put(text2, "");
    ShowContinue(false);
}

eng::Coroutine BGV_Frame_2::Play() {
    co_await TypeLine(text1, LocalText("Openingremarks2"), 12);
    co_await TypeLine(text2, LocalText("Openingremarks3"), 12);
    playRoutine = {};
    isComplete = true;
    Complete();
}

void BGV_Frame_2::Complete() {
    isComplete = true;
    FinishTweens();
    ShowContinue(true);
    Put(text1, LocalText("Openingremarks2"));
    Put(text2, LocalText("Openingremarks3"));
}

// [SECTION] Page 3: the surprise

void BGV_Frame_3::OnBecomeVisible() {
    ShowContinue(false);
    // The sound starts with the fade-in, not after it.
    if (view) view->PlayAudio_Surprised();
}

eng::Coroutine BGV_Frame_3::Play() {
    co_await eng::WaitSeconds(1.0);
    playRoutine = {};
    isComplete = true;
    Complete();
}

void BGV_Frame_3::Complete() {
    isComplete = true;
    ShowContinue(true);
}

// [SECTION] Pages 4 and 5: faded lines

void BGV_FadedLines::OnBecomeVisible() {
    for (eng::Text* t : lines) Transparent(t);
    ShowContinue(false);
}

eng::Coroutine BGV_FadedLines::Play() {
    // The wait in FadeLine runs alongside its fade, so four lines take about 4 s and three about 3
    // s.
    for (eng::Text* t : lines) co_await FadeLine(t);
    playRoutine = {};
    isComplete = true;
    Complete();
}

void BGV_FadedLines::Complete() {
    isComplete = true;
    FinishTweens();
    ShowContinue(true);
    for (eng::Text* t : lines) Opaque(t);
}

void BGV_Frame_4::OnBecomeVisible() {
    // The list must be filled before the base call, which hides the lines it finds there.
    lines = {text1, text2, text3, text4};
    BGV_FadedLines::OnBecomeVisible();
}

void BGV_Frame_5::OnBecomeVisible() {
    lines = {text1, text2, text3};
    BGV_FadedLines::OnBecomeVisible();
}
