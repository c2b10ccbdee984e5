/*
 * Turns the buildings on the grid into one progress number and draws it as a bar, a percentage and
 * a glow between two level pictures. Awake finds or builds the widgets, and UiUpdate does the
 * drawing from Progress. Nothing here redraws by itself, so UiUpdate has to be called after the
 * grid or the highest level changes.
 */
#include "ui/NewAnimalView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/PlayerState.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "world/BlocksManager.h"
#include "ui/Layout.h"

namespace {
using enum eng::AnchorPreset;
using borough::WidgetKind;

// clang-format off
const borough::WidgetDecl kLayout[] = {
    // name, parent, anchor, pos, size, kind, sprite, colour, text, font, hidden
    {"m_cur", "", MiddleLeft, {0, 0}, {40, 40}, WidgetKind::Image, "", 0xffffffff, "", 0, false},
    {"BarBg", "", MiddleCenter, {0, 0}, {104, 24}, WidgetKind::Panel, "", 0x1c1326ff, "", 0, false},
    {"m_bar", "BarBg", MiddleLeft, {2, 0}, {0, 20}, WidgetKind::Bar, "", 0xffc93cff, "", 0, false},
    {"m_percent", "BarBg", MiddleCenter, {0, 0}, {104, 24}, WidgetKind::Text, "", 0xfff4dcff, "=0.00%", 16, false},
    {"m_next", "", MiddleRight, {0, 0}, {40, 40}, WidgetKind::Image, "", 0xffffffff, "", 0, false},
    {"m_nextEffect", "m_next", MiddleCenter, {0, 0}, {64, 64}, WidgetKind::Image, "Sprites/UI/Glow", 0xffe68090, "", 0, true},
};
// clang-format on
}  // namespace

// For the k counted here these are exact in a double (k = 10 gives 48.828125), so sums can be
// compared with kFull without a tolerance.
double NewAnimalView::Weight(int k) { return 50000.0 / std::pow(2.0, k); }

void NewAnimalView::Awake() {
    borough::BuildLayout(gameObject(), kLayout, widgets_, borough::ExistingRows::Reuse);
    auto image = [&](const char* n) {
        eng::GameObject* o = borough::LayoutObject(widgets_, n);
        return o ? o->GetComponent<eng::Image>() : nullptr;
    };
    // References that are already set stay; a widget that is not found stays null, which UiUpdate
    // checks for.
    if (!m_cur) m_cur = image("m_cur");
    if (!m_next) m_next = image("m_next");
    if (!m_bar) m_bar = image("m_bar");
    if (!m_percent)
        if (eng::GameObject* o = borough::LayoutObject(widgets_, "m_percent")) m_percent = o->GetComponent<eng::Text>();
    if (!m_nextEffect) m_nextEffect = borough::LayoutObject(widgets_, "m_nextEffect");
}

double NewAnimalView::Progress() {
    const BlocksManager* grid = blocksManager();
    if (!grid) return 0;
    const int m = PlayerState::maxBuildLv;
    double g = 0;
    // With highest level 5, one building of level 5 and two of level 4 give 50000 + 2 x 25000 =
    // 100000. The second condition stops at level 1, so a highest level of 3 counts three levels.
    for (int k = 0; k < kLevelsCounted && m - k > 0; ++k) g += Weight(k) * grid->GetBlockCountByLevel(m - k);
    // Many low buildings can add up to more than kFull; without the cap the bar would outgrow its
    // frame.
    return std::min(g, kFull);
}

std::string NewAnimalView::PercentText(double g) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", g / 1000.0);
    return buf;
}

void NewAnimalView::UiUpdate() {
    const int m = PlayerState::maxBuildLv;
    if (CanvasManager* canvas = canvasManager()) {
        if (m_cur) m_cur->sprite = canvas->GetAnimalSprite(m);
        if (m_next) m_next->sprite = canvas->GetAnimalSprite(m + 1);
    }
    const double g = Progress();
    // The cap returns kFull itself, so >= holds exactly when the bar is full.
    SetShown(m_nextEffect, g >= kFull);
    if (m_percent) m_percent->text = PercentText(g);
    // One unit of width per percent: 75000 gives 75. Starting 2 units in, a full bar of 100 leaves
    // 2 free at the right of the 104 wide frame.
    if (m_bar)
        if (auto* rt = m_bar->rectTransform()) rt->sizeDelta = {static_cast<float>(g / 1000.0), 20};
}
