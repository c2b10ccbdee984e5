/*
 * Fills an already built landmarks window with its widgets and one row per landmark, then wires
 * its buttons. Widgets come from two declaration tables: one used once for the window, one used
 * again for each landmark. The builder collects the created parts by name and hands them to a
 * LandmarksWindowView on the window root, whose Buy receives the row presses. The window root and
 * the exchange window have to exist first, because their pointers are looked up once and copied
 * into the click handlers.
 */
#include "scenes/LandmarksLayout.h"

#include <functional>
#include <vector>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/LandmarksWindowView.h"
#include "ui/Layout.h"
#include "ui/Palette.h"
#include "world/Landmark.h"

namespace borough {
namespace {

using Objects = std::map<std::string, eng::GameObject*>;
using enum eng::AnchorPreset;
using enum WidgetKind;

constexpr uint32_t kRow = 0x5b4773ff;
constexpr uint32_t kWell = 0x2a1d38ff;

/// The panel (its row of the window table) and its rows: a row's height and the step to the
/// next, the first row's top.
constexpr eng::Vec2 kPanel{500, 800};
// Rows are 88 high with a step of 94, which leaves a gap of 6. The first starts at 150, just under
// the held-coins box, which ends at 108 + 36 = 144.
constexpr float kRowHeight = 88, kRowStep = 94, kRowsTop = 150;

// clang-format off
const WidgetDecl kWindow[] = {
    // name                 parent                 anchor        pos            size          kind    sprite                  colour   text              font hidden
    {"LandmarksRoad",       "LandmarksWindowPanel", TopCenter,   {0, -70},      {460, 36},    Text,   "",                     kMint,   "",               22, false},
    {"LandmarksHeld",       "LandmarksWindowPanel", TopCenter,   {0, -108},     {200, 36},    Panel,  "",                     kWell,   "",               0,  false},
    {"LandmarksHeldIcon",   "LandmarksHeld",        MiddleLeft,  {6, 0},        {30, 30},     Image,  "Sprites/UI/PathCoin",  kMint,   "",               0,  false},
    {"LandmarksHeldText",   "LandmarksHeld",        MiddleLeft,  {42, 0},       {150, 32},    Text,   "",                     kMint,   "=0",             22, false},
    {"OpenExchange",        "LandmarksWindowPanel", BottomCenter,{0, 18},       {300, 62},    Button, "",                     0x3f9b6bff, "UiExchange",  24, false},
};

// One landmark (460 x 88).
const WidgetDecl kLandmarkRow[] = {
    {"LmBg",                "",                     StretchAll,  {0, 0},        {0, 0},       Panel,  "",                     kRow,    "",               0,  false},
    {"LmIcon",              "",                     MiddleLeft,  {12, 0},       {60, 60},     Image,  "Sprites/UI/Citizen",   kGold,   "",               0,  false},
    {"LmName",              "",                     TopLeft,     {84, -8},      {220, 34},    Text,   "",                     kCream,  "",               24, false},
    {"LmEffect",            "",                     TopLeft,     {84, -48},     {226, 30},    Text,   "",                     kMint,   "",               19, false},
    {"Buy",                 "",                     MiddleRight, {-10, 0},      {140, 64},    Button, "",                     kOrange, "",               0,  false},
    {"LmPathCoin",          "Buy",                  MiddleLeft,  {8, 0},        {34, 34},     Image,  "Sprites/UI/PathCoin",  kMint,   "",               0,  false},
    {"LmPrice",             "Buy",                  MiddleRight, {-8, 0},       {88, 44},     Text,   "",                     kCream,  "",               24, false},
    {"LmBuilt",             "",                     MiddleRight, {-10, 0},      {140, 64},    Text,   "",                     kGold,   "UiLandmarkBuilt", 24, true},
};
// clang-format on

template <class T>
T* Comp(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutComponent<T>(objs, name, where);
}

}  // namespace

// Call once per window, since a second call would add another view, more rows and more listeners.
// Without the root it returns before anything is wired, so the exchange's button gets no listener
// either.
void BuildLandmarksWindow(CanvasManager& cm, Objects& objs) {
    eng::GameObject* root = LayoutObject(objs, kLandmarksWindow);
    if (!root) {
        eng::Log::Error("landmarks window: its root is missing; the window is not built");
        return;
    }
    // Adds the window's widgets to the shared map, so this has to run before the lookups by name
    // below.
    BuildLayout(root, kWindow, objs);
    // The parent column of kWindow spells this panel name out, so a change to kLandmarksWindow has
    // to be made there too.
    eng::GameObject* panel = LayoutObject(objs, std::string(kLandmarksWindow) + "Panel");
    auto* view = root->AddComponent<LandmarksWindowView>();
    view->roadText = Comp<eng::Text>(objs, "LandmarksRoad");
    view->heldText = Comp<eng::Text>(objs, "LandmarksHeldText");
    int i = 0;
    for (const LandmarkInfo& l : Landmarks::All()) {
        // Distance from the panel's top edge, negated below to give the y position: the third row
        // (i = 2) starts at 150 + 2 * 94 = 338 and ends at 426.
        const float top = kRowsTop + kRowStep * static_cast<float>(i++);
        auto* rt = eng::RectTransform::Create(panel, "Landmark" + std::to_string(l.id) + "Row", TopCenter, {0, -top},
                                              {460, kRowHeight});
        // A fresh map per row, because each row repeats the same widget names and a shared map
        // could not tell one row's "Buy" from another's.
        Objects w;
        BuildLayout(rt->gameObject(), kLandmarkRow, w);
        LandmarksWindowView::Row row;
        row.id = l.id;
        row.root = rt->gameObject();
        row.nameText = Comp<eng::Text>(w, "LmName");
        row.effectText = Comp<eng::Text>(w, "LmEffect");
        row.icon = Comp<eng::Image>(w, "LmIcon");
        row.buyBtn = Comp<eng::Button>(w, "Buy");
        row.priceText = Comp<eng::Text>(w, "LmPrice");
        // Starts hidden and has the same anchor, offset and size as "Buy", so the two would
        // overlap if both were shown.
        row.builtMark = LayoutObject(w, "LmBuilt");
        // The effect text's box ends at 84 + 226 = 310, exactly where the button begins (460 - 10
        // - 140), so long texts shrink, down to size 14, instead of getting a wider box.
        for (eng::Text* t : {row.nameText, row.effectText})
            if (t) {
                t->alignment = eng::TextAnchor::MiddleLeft;
                t->bestFit = true;
                t->minSize = 14;
            }
        row.buyImage = Comp<eng::Image>(w, "Buy");
        if (row.buyBtn) {
            // Scripts press "LandmarksWindow/Buy3".
            row.buyBtn->gameObject()->SetName("Buy" + std::to_string(l.id));
            // The id is captured by value, so the handler depends on neither the loop variable nor
            // the local row.
            row.buyBtn->onClick.AddListener([view, id = l.id] { view->Buy(id); });
        }
        view->rows.push_back(row);
    }
    // The 80 kept free at the bottom is the exchange button's height plus its offset, 62 + 18. Six
    // rows reach 150 + 6 * 94 = 714 and pass the limit of 720; seven reach 808 and log the
    // warning, though they are still built.
    if (kRowsTop + kRowStep * static_cast<float>(i) > kPanel.y - 80)
        eng::Log::Warning("landmarks window: " + std::to_string(i) + " landmarks do not all fit the window");

    // The exchange, where path coins are bought, from the window's own button.
    eng::GameObject* exchange = cm.MenuCurrencyExchangeWindow;
    // Swaps the windows: this one is hidden before the exchange is shown.
    if (auto* b = Comp<eng::Button>(objs, "OpenExchange"))
        b->onClick.AddListener([root, exchange] {
            root->SetActive(false);
            if (exchange) exchange->SetActive(true);
        });

    // The way in: the exchange's button (the path-coin chip opens the exchange, the citizens
    // chip explains the road).
    if (exchange)
        if (eng::GameObject* o = exchange->FindDeep("OpenLandmarks"))
            if (auto* b = o->GetComponent<eng::Button>())
                b->onClick.AddListener([root] { root->SetActive(true); });
}

}  // namespace borough
