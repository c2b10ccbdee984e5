/*
 * Declares the contents of five windows as one table of widgets and connects them to the views
 * that run them. BuildAdWindows first has BuildLayout create the widgets, then takes each window's
 * root from the shared map, adds the view component to it, fills the view's fields with widgets
 * found by name and binds the buttons to the view's methods. Window roots and their panels are not
 * rows of the table; rows only name the panels as parents. Widget names repeat between windows, so
 * lookups start at a window's own root and not in the map.
 */
#include "scenes/AdWindowsLayout.h"
#include "ui/Palette.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/AdState.h"
#include "ui/CommonAdWindowView.h"
#include "ui/DailyRewardWindow.h"
#include "ui/DialView.h"
#include "ui/MoreLayerView.h"
#include "ui/OfflineWindowView.h"

namespace borough {
namespace {

using enum eng::AnchorPreset;
using enum WidgetKind;


// clang-format off
const WidgetDecl kAdWindows[] = {
    // name                  parent                  anchor        pos            size         kind    sprite                  colour      text                 font hidden
    // --- offline earnings ---
    {"Tip",                  "OfflineWindowPanel",   TopCenter,    {0, -96},      {400, 64},   Text,   "",                     kCream,     "Tip3",              20, false},
    {"OfflineCoin",          "OfflineWindowPanel",   MiddleCenter, {-130, 70},    {64, 64},    Image,  "Sprites/UI/Coin",      kGold,     "",                  0, false},
    {"incomeText",           "OfflineWindowPanel",   MiddleCenter, {30, 70},      {260, 64},   Text,   "",                     kGold,      "=0",                40, false},
    {"TimeTipLabel",         "OfflineWindowPanel",   MiddleCenter, {0, 4},        {300, 30},   Text,   "",                     kCream,     "UiOfflineTime",     18, false},
    {"TimeTip",              "OfflineWindowPanel",   MiddleCenter, {0, -28},      {300, 36},   Text,   "",                     kMint,      "=00 : 00 : 00",     26, false},
    // What the video pays in all, in words: a bare "x3" beside it read as three times this sum.
    {"m_doubleIncome",       "OfflineWindowPanel",   MiddleCenter, {0, -70},      {420, 34},   Text,   "",                     kGold,      "=0",                22, false},
    {"m_times",              "OfflineWindowPanel",   MiddleCenter, {120, -70},    {80, 34},    Text,   "",                     kOrange,    "=x3",               24, true},
    {"BtnAdCallBack",        "OfflineWindowPanel",   MiddleCenter, {0, -124},     {300, 72},   Button, "Sprites/UI/BtnRate",   kSky,       "UiCollectTriple",   24, false},
    {"OfflineAdReady",       "BtnAdCallBack",        TopRight,     {8, 8},        {26, 26},    Image,  "Sprites/UI/Circle",    kMint,      "",                  0, false},
    {"OfflineAdNotReady",    "OfflineWindowPanel",   MiddleCenter, {0, -176},     {300, 24},   Text,   "",                     kGrey,      "UiVideoLoading",    16, true},
    {"GetReward",            "OfflineWindowPanel",   BottomCenter, {0, 24},       {220, 56},   Button, "Sprites/UI/BtnRate",   kOrange,    "UiCollect",         22, false},
    // --- daily reward ---
    {"DailyIcon",            "DailyRewardWindow1Panel", MiddleCenter, {0, 120},   {150, 150},  Image,  "Sprites/UI/Diamond",   kAqua,     "",                  0, false},
    {"DailyText",            "DailyRewardWindow1Panel", MiddleCenter, {0, -10},   {420, 60},   Text,   "",                     kCream,     "UiDailyRewardText", 22, false},
    {"DailyRange",           "DailyRewardWindow1Panel", MiddleCenter, {0, -60},   {420, 40},   Text,   "",                     kGold,      "UiDailyRewardRange",24, false},
    // The day's diamonds come with a video; its button shows only while one can be watched.
    {"BtnAdCallBack",        "DailyRewardWindow1Panel", MiddleCenter, {0, -160},  {300, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiWatchVideo",      24, false},
    {"DailyAdReady",         "BtnAdCallBack",           TopRight,     {8, 8},     {26, 26},    Image,  "Sprites/UI/Circle",    kMint,      "",                  0, false},
    {"DailyAdNotReady",      "DailyRewardWindow1Panel", MiddleCenter, {0, -160},  {300, 24},   Text,   "",                     kGrey,      "UiVideoLoading",    16, true},
    // --- lucky wheel ---
    {"imgPiece",             "DialWindowPanel",      MiddleCenter, {0, 110},      {380, 380},  Image,  "Sprites/UI/Circle",    0xffd66bff, "",                  0, false},
    {"Piece0",               "imgPiece",             MiddleCenter, {0, 120},      {112, 78},   Panel,  "",                     0xff8a3dff, "",                  0, false},
    {"PieceText0",           "Piece0",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon0",           "Piece0",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"Piece1",               "imgPiece",             MiddleCenter, {104, 60},     {112, 78},   Panel,  "",                     0x4fa3ffff, "",                  0, false},
    {"PieceText1",           "Piece1",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon1",           "Piece1",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"Piece2",               "imgPiece",             MiddleCenter, {104, -60},    {112, 78},   Panel,  "",                     0x7ee081ff, "",                  0, false},
    {"PieceText2",           "Piece2",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon2",           "Piece2",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"Piece3",               "imgPiece",             MiddleCenter, {0, -120},     {112, 78},   Panel,  "",                     0x9b6bffff, "",                  0, false},
    {"PieceText3",           "Piece3",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon3",           "Piece3",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"Piece4",               "imgPiece",             MiddleCenter, {-104, -60},   {112, 78},   Panel,  "",                     0xff5e5bff, "",                  0, false},
    {"PieceText4",           "Piece4",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon4",           "Piece4",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"Piece5",               "imgPiece",             MiddleCenter, {-104, 60},    {112, 78},   Panel,  "",                     0x5ee6ffff, "",                  0, false},
    {"PieceText5",           "Piece5",               BottomCenter, {0, 4},        {108, 34},   Text,   "",                     kCream,     "=",                 20, false},
    {"PieceIcon5",           "Piece5",               TopCenter,    {0, -4},       {40, 40},    Image,  "Sprites/UI/Gift",      kWhite,     "",                  0, false},
    {"imgHand",              "DialWindowPanel",      MiddleCenter, {0, 318},      {34, 52},    Panel,  "",                     0xff5e5bff, "",                  0, false},
    {"nextFreeTime",         "DialWindowPanel",      MiddleCenter, {0, -140},     {440, 34},   Text,   "",                     kMint,      "Tip2",              20, false},
    {"DialBalanceLabel",     "DialWindowPanel",      BottomCenter, {-60, 40},     {200, 34},   Text,   "",                     kCream,     "UiYourDiamonds",    20, false},
    {"DialBalanceIcon",      "DialWindowPanel",      BottomCenter, {56, 40},      {30, 30},    Image,  "Sprites/UI/Diamond",   kAqua,      "",                  0, false},
    {"DialBalance",          "DialWindowPanel",      BottomCenter, {120, 40},     {90, 34},    Text,   "",                     kAqua,      "=0",                22, false},
    {"adsCountText",         "DialWindowPanel",      MiddleCenter, {-128, -184},  {200, 30},   Text,   "",                     kCream,     "=(3/5)",            20, false},
    {"ShowRewardAdsCallBack","DialWindowPanel",      MiddleCenter, {-128, -240},  {220, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiWatchVideo",      22, false},
    {"effectBtn",            "ShowRewardAdsCallBack",StretchAll,   {0, 0},        {12, 12},    Image,  "Sprites/UI/Glow",      0xffffff30, "",                  0, false},
    {"DialAdReady",          "ShowRewardAdsCallBack",TopRight,     {8, 8},        {26, 26},    Image,  "Sprites/UI/Circle",    kMint,      "",                  0, false},
    {"DialAdNotReady",       "DialWindowPanel",      MiddleCenter, {-128, -292},  {220, 24},   Text,   "",                     kGrey,      "UiVideoLoading",    16, true},
    {"BuyCallBack",          "DialWindowPanel",      MiddleCenter, {128, -240},   {220, 76},   Button, "Sprites/UI/BtnRate",   kOrange,    "UiSpin",            22, false},
    {"DialDiamond",          "BuyCallBack",          BottomCenter, {-22, -30},    {30, 30},    Image,  "Sprites/UI/Diamond",   kAqua,     "",                  0, false},
    {"price",                "BuyCallBack",          BottomCenter, {18, -30},     {60, 30},    Text,   "",                     kGold,      "=10",               20, false},
    // --- the balloon's offer ---
    {"Type0",                "CommonAdsWindowPanel", MiddleCenter, {0, 80},       {400, 220},  Group,  "",                     kNone,      "",                  0, false},
    {"Type0Icon",            "Type0",                MiddleCenter, {0, 30},       {130, 130},  Image,  "Sprites/UI/Gift",      0xff8a3dff,     "",                  0, false},
    {"Type0Text",            "Type0",                MiddleCenter, {0, -76},      {360, 40},   Text,   "",                     kCream,     "UiBalloonBoxes",    26, false},
    {"Type1",                "CommonAdsWindowPanel", MiddleCenter, {0, 80},       {400, 220},  Group,  "",                     kNone,      "",                  0, true},
    {"Type1Icon",            "Type1",                MiddleCenter, {0, 30},       {130, 130},  Image,  "Sprites/UI/BuffIncome",kWhite,     "",                  0, false},
    {"Type1Text",            "Type1",                MiddleCenter, {0, -76},      {360, 40},   Text,   "",                     kCream,     "UiBalloonBoost",    26, false},
    {"BtnBuyCallBack",       "CommonAdsWindowPanel", MiddleCenter, {-110, -150},  {190, 76},   Button, "Sprites/UI/BtnRate",   kOrange,    "",                  0, false},
    {"CommonAdsDiamond",     "BtnBuyCallBack",       MiddleCenter, {-30, 0},      {40, 40},    Image,  "Sprites/UI/Diamond",   kAqua,     "",                  0, false},
    {"price",                "BtnBuyCallBack",       MiddleCenter, {24, 0},       {70, 40},    Text,   "",                     kCream,     "=10",               26, false},
    {"ShowRewardedAd",       "CommonAdsWindowPanel", MiddleCenter, {110, -150},   {190, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiWatchVideo",      22, false},
    {"CommonAdsAdReady",     "ShowRewardedAd",       TopRight,     {8, 8},        {26, 26},    Image,  "Sprites/UI/Circle",    kMint,      "",                  0, false},
    {"CommonAdsAdNotReady",  "CommonAdsWindowPanel", MiddleCenter, {110, -202},   {200, 24},   Text,   "",                     kGrey,      "UiVideoLoading",    16, true},
    // --- the tabbed panel ---
    {"SetMenuActive0",       "MoreLayerWindowPanel", TopCenter,    {-150, -96},   {140, 50},   Button, "Sprites/UI/Tab",       0x6b5a7aff, "UiMoreRewards",     18, false},
    {"SetMenuActive1",       "MoreLayerWindowPanel", TopCenter,    {0, -96},      {140, 50},   Button, "Sprites/UI/Tab",       0x6b5a7aff, "UiMoreBoosts",      18, false},
    {"SetMenuActive2",       "MoreLayerWindowPanel", TopCenter,    {150, -96},    {140, 50},   Button, "Sprites/UI/Tab",       0x6b5a7aff, "UiMoreCity",        18, false},
    {"Menu0",                "MoreLayerWindowPanel", StretchAll,   {0, -60},      {-40, -200}, Group,  "",                     kNone,      "",                  0, false},
    {"MoreOpenDial",         "Menu0",                MiddleCenter, {0, 60},       {300, 76},   Button, "Sprites/UI/BtnRate",   kOrange,    "UiLuckyWheel",      24, false},
    {"MoreOpenExchange",     "Menu0",                MiddleCenter, {0, -40},      {300, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiExchange",        24, false},
    {"Menu1",                "MoreLayerWindowPanel", StretchAll,   {0, -60},      {-40, -200}, Group,  "",                     kNone,      "",                  0, true},
    {"MoreOpenSpeedUp",      "Menu1",                MiddleCenter, {0, 60},       {300, 76},   Button, "Sprites/UI/BtnRate",   kOrange,    "UiSpeedUp",         24, false},
    {"MoreOpenSkills",       "Menu1",                MiddleCenter, {0, -40},      {300, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiSkills",          24, false},
    {"Menu2",                "MoreLayerWindowPanel", StretchAll,   {0, -60},      {-40, -200}, Group,  "",                     kNone,      "",                  0, true},
    {"MoreOpenRank",         "Menu2",                MiddleCenter, {0, 60},       {300, 76},   Button, "Sprites/UI/BtnRate",   kOrange,    "UiLeaderboard",     24, false},
    {"MoreOpenPlayer",       "Menu2",                MiddleCenter, {0, -40},      {300, 76},   Button, "Sprites/UI/BtnRate",   kSky,       "UiPlayer",          24, false},
};
// clang-format on

// Each helper passes on the line that asked, so that a name bound to nothing names that line.
eng::GameObject* Under(eng::GameObject* root, const char* name, eng::AskedAt where = {}) {
    // A null root skips the search and is logged with "?" in place of its name. The result may be
    // null either way, so a misspelt name costs one widget and an error line, and callers have to
    // test the pointer or store it as it is.
    eng::GameObject* o = root ? root->FindDeep(name, where) : nullptr;
    if (!o) eng::Log::Error(std::string("scene: no '") + name + "' under '" + (root ? root->name() : "?") + "'");
    return o;
}

// Null has two causes here: no object of that name, which Under logs, or an object without a Text
// component, for which this helper adds no message of its own. The views' text fields receive the
// result untested.
eng::Text* TextUnder(eng::GameObject* root, const char* name, eng::AskedAt where = {}) {
    eng::GameObject* o = Under(root, name, where);
    return o ? o->GetComponent<eng::Text>() : nullptr;
}

// Adds the handler to whatever the button already runs; nothing is replaced. A handler that must
// be the only one needs the listeners cleared first, as is done for the wheel window's close
// button. If the object or its Button component is missing, the handler is dropped and the rest of
// the window is still wired.
void Bind(eng::GameObject* root, const char* button, std::function<void()> fn, eng::AskedAt where = {}) {
    eng::GameObject* o = Under(root, button, where);
    if (auto* b = o ? o->GetComponent<eng::Button>() : nullptr) b->onClick.AddListener(std::move(fn));
}

// Puts an AdState on the window's root and gives it the two widgets that tell whether a video can
// be watched: the dot at the corner of the video button and the caption for a video still loading.
// The table starts each pair with the dot shown and the caption hidden. A name that is not found
// leaves its field null.
void AddAdState(eng::GameObject* root, const char* ready, const char* notReady) {
    auto* s = root->AddComponent<AdState>();
    s->m_ready = Under(root, ready);
    s->m_notReady = Under(root, notReady);
}

// Uses find, so asking for an unknown window adds no empty entry to the map. Null means the window
// is absent, and nothing is logged: BuildAdWindows then leaves out that window's block and goes on
// with the next.
eng::GameObject* Root(const std::map<std::string, eng::GameObject*>& objs, const char* field) {
    auto it = objs.find(field);
    return it == objs.end() ? nullptr : it->second;
}

}  // namespace

// The span points into the constant table, which lives as long as the program, so callers may keep
// it. It gives the rows as declared and builds nothing.
std::span<const WidgetDecl> AdWindowsLayout() { return kAdWindows; }

// Expects the map to hold the window roots already, including those of the windows that the
// shortcuts in the tabbed panel open. Nothing here checks for an earlier run: a second call on the
// same roots would add second views and second listeners, and one click would then act twice.
void BuildAdWindows(eng::GameObject* canvasRoot, std::map<std::string, eng::GameObject*>& objs) {
    // Has to come first, since the lookups below search for widgets that this call creates. In the
    // table a parent row stands before its children (imgPiece before Piece0, Piece0 before
    // PieceText0); keep that order when adding rows.
    BuildLayout(canvasRoot, kAdWindows, objs);

    // The pattern of all five blocks: the view sits on the window's root, and the button handlers
    // capture it as a raw pointer. The buttons are found beneath the same root, so view and
    // buttons belong to one window and go away with it.
    if (eng::GameObject* root = Root(objs, "OfflineWindow")) {
        auto* v = root->AddComponent<OfflineWindowView>();
        v->incomeText = TextUnder(root, "incomeText");
        v->Tip = TextUnder(root, "Tip");
        v->TimeTip = TextUnder(root, "TimeTip");
        // The field's name says double, but the button beneath this text is labelled
        // UiCollectTriple and the hidden badge beside it reads x3. Go by the table, not by the
        // name, when changing the sum shown here.
        v->m_doubleIncome = TextUnder(root, "m_doubleIncome");
        v->m_times = TextUnder(root, "m_times");
        v->getByAdButton = Under(root, "BtnAdCallBack");
        Bind(root, "BtnAdCallBack", [v] { v->BtnAdCallBack(); });
        Bind(root, "GetReward", [v] { v->GetReward(1); });
        AddAdState(root, "OfflineAdReady", "OfflineAdNotReady");
    }
    if (eng::GameObject* root = Root(objs, "DailyRewardWindow1")) {
        auto* v = root->AddComponent<DailyRewardWindow>();
        v->videoBtn = Under(root, "BtnAdCallBack");
        // The same caption goes to AdState's m_notReady below, so two components hold this widget
        // and a change to its visibility by one is seen by the other. It also shares the position
        // {0, -160} with the video button, unlike in the other windows, where the caption lies
        // below the button; showing both at once would draw them over each other.
        v->videoLoading = Under(root, "DailyAdNotReady");
        Bind(root, "BtnAdCallBack", [v] { v->BtnAdCallBack(); });
        AddAdState(root, "DailyAdReady", "DailyAdNotReady");
    }
    if (eng::GameObject* root = Root(objs, "DialWindow")) {
        auto* v = root->AddComponent<DialView>();
        // The loop below takes the segments by child index, so Piece0 to Piece5 must remain the
        // first children of imgPiece, in that order; their texts and icons hang under the pieces
        // and do not count. The table's positions run clockwise on a circle of radius 120: segment
        // 1 is at 120 x sin 60 = 104 and 120 x cos 60 = 60, segment 4 at 240 degrees is at {-104,
        // -60}. The loop only adds the matching tilt.
        v->imgPiece = Under(root, "imgPiece");
        // The pointer hangs under the panel and not under imgPiece, so it stays in place when the
        // wheel turns. The wheel's centre is at height 110 and its radius is 190, which puts the
        // rim at 300; the pointer, 52 high around 318, reaches down to 292 and so overlaps the rim
        // by 8.
        v->imgHand = Under(root, "imgHand");
        v->adsCountText = TextUnder(root, "adsCountText");
        // Two rows are called price, one on this window's spin button and one on the balloon
        // offer's buy button. Searching from this root finds the wheel's own.
        v->price = TextUnder(root, "price");
        v->balanceText = TextUnder(root, "DialBalance");
        v->nextFreeTime = TextUnder(root, "nextFreeTime");
        v->adsBtn = Under(root, "ShowRewardAdsCallBack");
        v->buyBtn = Under(root, "BuyCallBack");
        // In spite of its name this is an Image row, a glow that is a child of the video button,
        // so no handler is bound to it.
        v->effectBtn = Under(root, "effectBtn");
        // Segment i lies 60 x i degrees clockwise from the top: a turn of 60 x i brings it
        // under the pointer.
        for (int i = 0; i < DialView::kSegments; ++i)
            if (eng::GameObject* piece = v->imgPiece ? v->imgPiece->GetChild(i) : nullptr)
                piece->transform.localEulerAngles.z = -DialView::kDegreesPerSegment * static_cast<float>(i);
        Bind(root, "BuyCallBack", [v] { v->BuyCallBack(); });
        Bind(root, "ShowRewardAdsCallBack", [v] { v->ShowRewardAdsCallBack(); });
        // The window's close button waits for a running spin.
        if (eng::GameObject* close = Under(root, "CloseCallBack"))
            if (auto* b = close->GetComponent<eng::Button>()) {
                // CloseCallBack is not a row of this table, so it may arrive with a handler
                // already bound. Listeners add up: without the clearing, an earlier handler would
                // still run beside the view's and could close the window in the middle of a spin.
                // The clearing must also stay before the new listener, or it would remove that one
                // too.
                b->onClick.RemoveAllListeners();
                b->onClick.AddListener([v] { v->BtnCloseCallback(); });
            }
        AddAdState(root, "DialAdReady", "DialAdNotReady");
    }
    if (eng::GameObject* root = Root(objs, "CommonAdsWindow")) {
        auto* v = root->AddComponent<CommonAdWindowView>();
        // The position in this list matches the number in the widget's name, so the order matters.
        // A widget that is not found still takes its place as null and does not shift the other.
        // The table shows Type0 and hides Type1, which agrees with the offer chosen below.
        v->types = {Under(root, "Type0"), Under(root, "Type1")};
        v->price = TextUnder(root, "price");
        // The balloon always brings offer 0.
        v->SetData(0);
        Bind(root, "BtnBuyCallBack", [v] { v->BtnBuyCallBack(); });
        Bind(root, "ShowRewardedAd", [v] { v->ShowRewardedAd(); });
        AddAdState(root, "CommonAdsAdReady", "CommonAdsAdNotReady");
    }
    if (eng::GameObject* root = Root(objs, "MoreLayerWindow")) {
        auto* v = root->AddComponent<MoreLayerView>();
        // Menus and Tabs are parallel lists: entry i of one belongs to entry i of the other, and
        // the same i is what the tab's button passes to SetMenuActive.
        v->Menus = {Under(root, "Menu0"), Under(root, "Menu1"), Under(root, "Menu2")};
        for (const char* tab : {"SetMenuActive0", "SetMenuActive1", "SetMenuActive2"}) {
            eng::GameObject* t = Under(root, tab);
            // A missing tab is stored as null, not left out. If SetMenuActive1 were skipped, the
            // image of tab 2 would move to index 1 and stand for Menu1.
            v->Tabs.push_back(t ? t->GetComponent<eng::Image>() : nullptr);
        }
        for (int i = 0; i < 3; ++i) {
            const std::string tab = "SetMenuActive" + std::to_string(i);
            // The number is captured by value, so each button keeps its own; a reference would
            // point at a loop variable that is gone by the time of a click. The name string only
            // has to last for the Bind call.
            Bind(root, tab.c_str(), [v, i] { v->SetMenuActive(i); });
        }
        // Each shortcut closes the panel and opens its window.
        const std::pair<const char*, const char*> shortcuts[] = {
            {"MoreOpenDial", "DialWindow"},       {"MoreOpenExchange", "MenuCurrencyExchangeWindow"},
            {"MoreOpenSpeedUp", "SpeedUpWindow"}, {"MoreOpenSkills", "m_skillUpWindow"},
            {"MoreOpenRank", "RankWindow"},       {"MoreOpenPlayer", "MenuInfoWindow"},
        };
        for (const auto& [button, field] : shortcuts) {
            // The target is looked up once, while building, and not at the click. A window that
            // enters the map later is therefore not found, and its shortcut would only close the
            // panel. The second name of each pair is a key of the map, so it has to match that key
            // exactly, prefix included, as in m_skillUpWindow.
            eng::GameObject* target = Root(objs, field);
            // Root and target are copied into the handler because the loop's variables end with
            // each pass. The panel is hidden before the target is shown, so the two are not open
            // together.
            Bind(root, button, [root, target] {
                root->SetActive(false);
                if (target) target->SetActive(true);
            });
        }
        // Comes last because Menus and Tabs must be filled by then. The table already shows Menu0
        // and hides the other two, but its three tab buttons all have the same colour, so the rows
        // alone do not mark which tab is open.
        v->SetMenuActive(0);
    }
}

}  // namespace borough
