/*
 * Turns the player's highest building level into a scrolled grid of cards. Awake makes or finds
 * the fixed parts, and each opening runs Refresh, which drops the old cards, takes the list from
 * Entries, has MakeCard build one card per entry, then sizes the content and scrolls it. Awake has
 * to come first: without `content` the cards would hang on the window's own object and could not
 * scroll.
 */
#include "ui/AlbumWindowView.h"

#include <algorithm>
#include <cmath>

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SessionState.h"
#include "engine/Lookup.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/Layout.h"
#include "ui/Palette.h"

namespace {
using enum eng::AnchorPreset;
using borough::WidgetKind;

constexpr uint32_t kWell = 0x2a1d38ff;
constexpr uint32_t kCardReached = 0x5f4a7dff;
constexpr uint32_t kCardShadow = 0x3b2a4dff;
// Space above the first row; Refresh adds the same again below the last one.
constexpr float kListTop = 8;

// The window's fixed parts; the cards are made in the list's content.
// clang-format off
const borough::WidgetDecl kLayout[] = {
    // name           parent         anchor     pos          size         kind              sprite colour            text font hidden
    {"AlbumCount",    "",            TopCenter, {0, -72},    {440, 40},   WidgetKind::Text, "",    borough::kGold,    "",  24, false},
    {"AlbumScroll",   "",            TopCenter, {0, -120},   {468, 660},  WidgetKind::Panel,"",    kWell,             "",  0,  false},
    {"AlbumContent",  "AlbumScroll", TopCenter, {0, 0},      {468, 0},    WidgetKind::Group,"",    borough::kNone,    "",  0,  false},
};
// clang-format on

eng::Text* Label(eng::GameObject* parent, const char* name, eng::AnchorPreset anchor, eng::Vec2 pos, eng::Vec2 size,
                 uint32_t colour, int fontSize, const std::string& text) {
    auto* rt = eng::RectTransform::Create(parent, name, anchor, pos, size);
    eng::Text* t = borough::AddLabel(rt->gameObject(), "", colour, fontSize);
    t->text = text;
    return t;
}

}  // namespace

// With 50 levels, a highest level of 3 gives 1, 2 and 3 reached and 4 as the shadow; 0 gives only
// the shadow of 1; 50 or more gives fifty reached cards and no shadow. Without levels the list is
// empty.
std::vector<AlbumWindowView::Entry> AlbumWindowView::Entries(int maxReached, int levels) {
    std::vector<Entry> out;
    // The inner max keeps the upper bound from dropping below 0, since std::clamp is undefined
    // when its bounds are crossed.
    const int reached = std::clamp(maxReached, 0, std::max(0, levels));
    for (int lv = 1; lv <= reached; ++lv) out.push_back({lv, true});
    if (reached < levels) out.push_back({reached + 1, false});
    return out;
}

// References that are already set are kept; only the null ones are filled from the layout.
void AlbumWindowView::Awake() {
    eng::GameObject* panel = nullptr;
    {
        eng::ProbeLookups onlyInTheScene;  // a bare view in a test has no panel
        panel = gameObject()->FindDeep(gameObject()->name() + "Panel");
    }
    borough::BuildLayout(panel ? panel : gameObject(), kLayout, widgets_, borough::ExistingRows::Reuse);
    if (!countText) countText = borough::LayoutComponent<eng::Text>(widgets_, "AlbumCount");
    if (!content) content = borough::LayoutComponent<eng::RectTransform>(widgets_, "AlbumContent");
    // Comes after `content` is settled, because the scroll view is handed that pointer here.
    if (eng::GameObject* scrollObj = borough::LayoutObject(widgets_, "AlbumScroll"); scrollObj && !scroll) {
        scroll = scrollObj->GetComponent<eng::ScrollRect>();
        if (!scroll) scroll = scrollObj->AddComponent<eng::ScrollRect>();
        scroll->SetContent(content);
    }
}

void AlbumWindowView::OnEnable() {
    SessionState::WindowShown(this);
    Refresh();
}

void AlbumWindowView::OnDisable() {
    // Still active: the scene itself is going away, not the window closing.
    if (gameObject()->activeInHierarchy()) return;
    // Pairs with WindowShown in OnEnable, so a closed window does not stay registered as shown.
    SessionState::WindowHidden(this);
}

void AlbumWindowView::Refresh() {
    // The old cards go before the new ones are made, so calling this on an open window does not
    // leave two sets in the list.
    for (eng::GameObject* card : cards_) gameObject()->scene().Destroy(card);
    cards_.clear();
    const std::vector<Entry> entries = Entries(PlayerState::maxBuildLv, levels);
    for (size_t i = 0; i < entries.size(); ++i) cards_.push_back(MakeCard(entries[i], static_cast<int>(i)));
    // The shadow card is not counted: with three tiers reached out of 50 the text gets 3 and 50
    // while four cards are on show.
    const int reached = std::clamp(PlayerState::maxBuildLv, 0, levels);
    if (countText) countText->text = Localization::Format("UiAlbumCount", reached, levels);
    if (content) {
        // Rounds up so that a part-filled row gets its full height: 4 cards make (4 + 2) / 3 = 2
        // rows.
        const int rows = (static_cast<int>(entries.size()) + kColumns - 1) / kColumns;
        // The last row has no gap under it. Two rows give 16 + 2 x 186 - 8 = 380.
        content->sizeDelta = {content->sizeDelta.x,
                              kListTop * 2 + static_cast<float>(rows) * (kCardHeight + kGap) - kGap};
    }
    // Set after the height, as the position is a share of the content's scrollable length.
    if (scroll) scroll->SetVerticalNormalizedPosition(0);  // the newest tier and the shadow in view
}

eng::GameObject* AlbumWindowView::MakeCard(const Entry& e, int index) {
    eng::GameObject* parent = content ? content->gameObject() : gameObject();
    const int col = index % kColumns, row = index / kColumns;
    // 3 x 148 + 2 x 8 = 460, which fits the 468-wide list with 4 to spare on each side.
    const float rowWidth = kColumns * kCardWidth + (kColumns - 1) * kGap;
    // Positions count from the top centre, with y going down as negative. The columns land at x =
    // -156, 0 and 156; the second row starts at y = -(8 + 186) = -194.
    const eng::Vec2 pos{-rowWidth * 0.5f + kCardWidth * 0.5f + static_cast<float>(col) * (kCardWidth + kGap),
                        -(kListTop + static_cast<float>(row) * (kCardHeight + kGap))};
    const std::string lv = std::to_string(e.level);
    auto* rt = eng::RectTransform::Create(parent, "AlbumCard" + lv, TopCenter, pos, {kCardWidth, kCardHeight});
    eng::GameObject* card = rt->gameObject();
    auto* bg = card->AddComponent<eng::Image>();
    bg->sprite = "Sprites/UI/Frame";
    bg->color = borough::Rgba(e.reached ? kCardReached : kCardShadow);
    bg->cornerRadius = 16;
    bg->raycastTarget = false;

    auto* picRt = eng::RectTransform::Create(card, "Picture", TopCenter, {0, -6}, {120, 120});
    auto* pic = picRt->gameObject()->AddComponent<eng::Image>();
    CanvasManager* cm = canvasManager();
    // Without a canvas manager the picture's path is put together from the level.
    pic->sprite = cm ? cm->GetAnimalSprite(e.level) : "Sprites/Build/Build" + lv;
    pic->preserveAspect = true;
    pic->raycastTarget = false;
    // A tier not yet made is its picture in shadow.
    if (!e.reached) pic->color = eng::Color{0.05f, 0.02f, 0.1f, 0.85f};
    if (!e.reached) Label(card, "Unknown", TopCenter, {0, -34}, {120, 60}, borough::kCream, 52, "?");

    // The shadow names the tier below it, the one that makes it: the card for level 4 is given 3.
    const std::string name = e.reached ? LocalText("Building" + lv) : Localization::Format("UiAlbumNext", e.level - 1);
    eng::Text* nameText = Label(card, "Name", TopCenter, {0, -126}, {kCardWidth - 8, 28}, borough::kCream, 20, name);
    nameText->bestFit = true;
    nameText->minSize = 17;  // about 12 px on a 390-point phone
    nameText->maxSize = 20;
    Label(card, "Level", BottomCenter, {0, 4}, {kCardWidth - 8, 24}, e.reached ? borough::kGold : borough::kGrey, 18,
          Localization::Format("UiBuildingLevel", e.level));
    return card;
}
