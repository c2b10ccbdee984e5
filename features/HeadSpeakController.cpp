/*
 * Runs the head bubble as a two-state timer and holds its view's text code. Bind takes the bubble,
 * starts a new model and hides the bubble; Tick then compares game time with the model's last
 * switch and flips the state. The text changes only on the way to hidden, so the cycle never swaps
 * a line in front of the player.
 */
#include "features/HeadSpeakController.h"

#include <algorithm>
#include <charconv>

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/ui/Text.h"
#include "features/Guide.h"

// [SECTION] The bubble's view

namespace {
const PellField kFields[] = {PELL_FIELD(HeadSpeadView, ui_SpeakDiaTxt)};
const char* const kHandlers[] = {"Tick"};

int LineCount() {
    const std::string s = LocalText("dialogue");
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    return ec == std::errc() && n > 0 ? n : 1;
}
}  // namespace

std::span<const PellField> HeadSpeadView::BindableFields() const { return kFields; }

void HeadSpeadView::Start() {
    MyStart(gameObject());
    AutoSetGoPropertyPell(*this);
    if (ui_SpeakDiaTxt) {
        size_t longest = 0;
        for (int n = 1; n <= LineCount(); ++n) longest = std::max(longest, LocalText("dialogue" + std::to_string(n)).size());
        ui_SpeakDiaTxt->text.reserve(longest);
    }
    SetLine(3);
}

void HeadSpeadView::SetLine(int n) {
    if (ui_SpeakDiaTxt) Localization::GetInto("dialogue" + std::to_string(n), ui_SpeakDiaTxt->text);
}

void HeadSpeadView::SetStr(const std::string& text) {
    if (ui_SpeakDiaTxt) ui_SpeakDiaTxt->text = text;
}

// [SECTION] The cycle

std::span<const char* const> HeadSpeakController::Handlers() const { return kHandlers; }

void HeadSpeakController::Bind(eng::GameObject* bubble) {
    ResetModel();
    TakeView(bubble);
    model();  // the cycle counts from now
    if (bubble) bubble->SetActive(false);
}

void HeadSpeakController::Tick() {
    // A new player's guide speaks alone: tips of the head bubble would talk over its steps.
    if (SaveStore::GetInt("NewPlayer") == 0 && Guide::Active()) {
        HeadSpeakModel& m = model();
        if (eng::GameObject* bubble = boundObject()) bubble->SetActive(false);
        m.isShown = false;
        // Moving the switch time along each tick means a full hidden period must pass after the
        // guide ends before the bubble appears.
        m.lastSwitch = eng::Time::time();
        return;
    }
    Tick(eng::Time::time());
}

// Bound at time 100 with the default times, the bubble shows on the first tick after 120 and hides
// about 5 seconds later. Both tests are strict, and one call makes at most one switch.
void HeadSpeakController::Tick(double now) {
    eng::GameObject* bubble = boundObject();
    if (!bubble) return;
    HeadSpeakModel& m = model();
    if (m.isShown && now - m.lastSwitch > m.shownTime) {
        bubble->SetActive(false);
        m.isShown = false;
        m.lastSwitch = now;
        if (HeadSpeadView* v = view()) v->SetLine(m.lineNumber);
        m.lineNumber += 1;
        // Numbers start at 1, so with 3 lines the order is 1, 2, 3, 1.
        if (m.lineNumber > LineCount()) m.lineNumber = 1;
    } else if (!m.isShown && now - m.lastSwitch > m.hiddenTime) {
        bubble->SetActive(true);
        m.isShown = true;
        m.lastSwitch = now;
    }
}
