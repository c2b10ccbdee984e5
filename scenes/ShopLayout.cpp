/*
 * Turns tables of widget declarations into the shop, lucky-upgrade, speed-up, skill and
 * coin-exchange windows, and joins their widgets to view components. BuildShopWindows checks the
 * window roots and runs one builder per window; a builder lays out its widgets, adds a view
 * component, hands it pointers found by name, and binds clicks to its methods. Names are the only
 * link between tables and code, so a renamed row needs its lookups renamed too. Shop entries are
 * not made up front: the list gets MakeShopItem as its factory. ConnectShopWindows is the way in
 * from the grid, opening the lucky-upgrade window when an offer is raised.
 */
#include "scenes/ShopLayout.h"
#include "ui/Palette.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/HudLayout.h"
#include "ui/BoostsItemView.h"
#include "ui/BuildFreeUpView.h"
#include "ui/CanvasManager.h"
#include "ui/ExchangeView.h"
#include "ui/ShopItemView.h"
#include "ui/ShopManager.h"
#include "ui/SkillUpBtn.h"
#include "ui/SkillUpItem.h"
#include "ui/SkillUpWindow.h"
#include "ui/SmoothScrollRect.h"
#include "ui/SpeedUpBtnView.h"
#include "ui/SpeedUpWindowView.h"
#include "ui/UIScrollRect.h"
#include "world/BlocksManager.h"

namespace borough {
namespace {

using Objects = std::map<std::string, eng::GameObject*>;
using enum eng::AnchorPreset;
using enum WidgetKind;

// Shared by the shop entries, the skill cards and the coin packs through their background rows, so
// a change here recolours all three.
constexpr uint32_t kRow = 0x5b4773ff;     // list rows and cards
constexpr uint32_t kWell = 0x2a1d38ff;    // sunken areas behind lists and bars
// Has the same value as the literal in the BoostsBtnCallBack row of kShop. Keep the two equal, or
// the idle tab changes shade the first time the tabs are recoloured.
constexpr uint32_t kTabIdle = 0x6b5a7aff;

/// Shop list geometry: entry height and gap (the list's step), top margin. The list's edges
/// follow the rows exactly when the top margin equals the gap.
constexpr float kItemHeight = 100, kItemGap = 10, kListTop = 10;

// clang-format off
// The shop window (panel 500 x 760): two tabs, the list of buildings, the coin packs.
const WidgetDecl kShop[] = {
    // name                 parent            anchor        pos            size          kind    sprite                  colour   text           font hidden
    {"BuildBtnCallBack",    "storePanel",     TopLeft,      {18, -72},     {150, 50},    Button, "Sprites/UI/Tab",       kOrange, "UiBuild",     22, false},
    {"BoostsBtnCallBack",   "storePanel",     TopLeft,      {176, -72},    {150, 50},    Button, "Sprites/UI/Tab",       0x6b5a7aff, "UiBoosts", 22, false},
    {"OpenExchange",        "storePanel",     TopRight,     {-18, -72},    {150, 50},    Button, "Sprites/UI/Tab",       0x3f9b6bff, "UiExchange", 22, false},
    {"buildScrollView",     "storePanel",     TopCenter,    {0, -132},     {476, 610},   Panel,  "",                     kWell,   "",            0, false},
    {"ShopContent",         "buildScrollView",TopCenter,    {0, 0},        {476, 0},     Group,  "",                     kNone,   "",            0, false},
    {"boostsPage",          "storePanel",     TopCenter,    {0, -132},     {476, 610},   Panel,  "",                     kWell,   "",            0, true},
};

// One entry of the list (460 x 100).
const WidgetDecl kShopItem[] = {
    {"ItemBg",              "",               StretchAll,   {0, 0},        {0, 0},       Panel,  "",                     kRow,    "",            0, false},
    {"icon",                "",               MiddleLeft,   {10, 0},       {86, 86},     Image,  "",                     kWhite,  "",            0, false},
    {"questionMarkImage",   "",               MiddleLeft,   {10, 0},       {86, 86},     Text,   "",                     0xb9a8d0ff, "=?",       64, true},
    {"LevelChip",           "",               TopLeft,      {6, -6},       {34, 26},     Panel,  "",                     0x3b2a4dff, "",         0, false},
    {"m_levelText",         "LevelChip",      StretchAll,   {0, 0},        {0, 0},       Text,   "",                     kGold,   "",            18, false},
    {"buildNameText",       "",               TopLeft,      {106, -8},     {190, 32},    Text,   "",                     kCream,  "",            24, false},
    {"secGoldText",         "",               TopLeft,      {106, -42},    {190, 26},    Text,   "",                     kGold,   "",            19, false},
    {"m_boughtCount",       "",               TopLeft,      {106, -70},    {190, 24},    Text,   "",                     0xd8c8ecff, "",         17, false},
    {"discountIcon",        "",               TopLeft,      {60, -4},      {46, 36},     Panel,  "",                     kCoral,  "",            0, true},
    {"discountText",        "discountIcon",   StretchAll,   {0, 0},        {-4, -2},     Text,   "",                     kCream,  "",            14, false},
    {"BuyBuildCallBack",    "",               MiddleRight,  {-10, 0},      {150, 70},    Button, "",                     kOrange, "",            0, false},
    {"priceImg",            "BuyBuildCallBack",MiddleLeft,  {8, 0},        {34, 34},     Image,  "Sprites/UI/Coin",      kWhite,  "",            0, false},
    {"buyBtnText",          "BuyBuildCallBack",MiddleLeft,  {44, 0},       {100, 44},    Text,   "",                     kCream,  "",            24, false},
    {"m_infoText",          "BuyBuildCallBack",StretchAll,  {0, 0},        {-10, -6},    Text,   "",                     kCream,  "",            18, true},
    {"grayImg",             "BuyBuildCallBack",StretchAll,  {0, 0},        {0, 0},       Panel,  "",                     0x1c132660, "",         0, true},
};

// The lucky-upgrade offer (panel 460 x 560): the bought building below, the offered one above.
const WidgetDecl kFreeUp[] = {
    {"m_animalParent",      "buildingFreeUpPanel", MiddleCenter, {20, -30}, {10, 10},    Group,  "",                     kNone,   "",            0, false},
    {"nextText",            "buildingFreeUpPanel", MiddleCenter, {110, 150}, {200, 40},  Text,   "",                     kGold,   "",            26, false},
    {"m_nextText",          "buildingFreeUpPanel", MiddleCenter, {110, 112}, {200, 30},  Text,   "",                     kGold,   "",            22, false},
    {"freeUpText",          "buildingFreeUpPanel", MiddleCenter, {0, 20},   {420, 40},   Text,   "",                     kCream,  "UiFreeUpgradeText", 22, false},
    {"curText",             "buildingFreeUpPanel", MiddleCenter, {110, -120}, {200, 40}, Text,   "",                     kCream,  "",            24, false},
    {"m_curText",           "buildingFreeUpPanel", MiddleCenter, {110, -158}, {200, 30}, Text,   "",                     kCream,  "",            20, false},
    {"BtnBuyCallBack",      "buildingFreeUpPanel", BottomCenter, {-105, 28}, {190, 70},  Button, "",                     kSky,    "",            0, false},
    {"FreeUpDiamond",       "BtnBuyCallBack", MiddleLeft,   {16, 0},       {40, 40},     Image,  "Sprites/UI/Diamond",   kAqua,  "",            0, false},
    {"FreeUpPrice",         "BtnBuyCallBack", MiddleLeft,   {62, 0},       {110, 50},    Text,   "",                     kCream,  "=10",         28, false},
    {"AdBtnClicked",        "buildingFreeUpPanel", BottomCenter, {105, 28}, {190, 70},   Button, "",                     kViolet, "UiWatchVideo", 22, false},
};

// The speed-up window (panel 460 x 560).
const WidgetDecl kSpeedUp[] = {
    {"explain",             "SpeedUpWindowPanel", TopCenter, {0, -76},     {420, 84},    Text,   "",                     kCream,  "UiSpeedUpText", 20, false},
    {"SpeedTimeLabel",      "SpeedUpWindowPanel", MiddleCenter, {0, 112},  {300, 30},    Text,   "",                     0xd8c8ecff, "UiSpeedUpTimeLeft", 20, false},
    {"time",                "SpeedUpWindowPanel", MiddleCenter, {0, 68},   {320, 60},    Text,   "",                     kGold,   "=00:00:00",   46, false},
    {"ProgressWell",        "SpeedUpWindowPanel", MiddleCenter, {0, 10},   {444, 34},    Panel,  "",                     kWell,   "",            0, false},
    {"progress2",           "ProgressWell",   MiddleLeft,   {2, 0},        {0, 30},      Panel,  "",                     0x4fa3ff80, "",         0, false},
    {"progress",            "ProgressWell",   MiddleLeft,   {2, 0},        {0, 30},      Panel,  "",                     kSky,    "",            0, false},
    {"BtnFreeCallBack",     "SpeedUpWindowPanel", MiddleCenter, {0, -80},  {300, 74},    Button, "",                     kViolet, "UiWatchVideo", 26, false},
    {"BtnBuyCallBack",      "SpeedUpWindowPanel", MiddleCenter, {0, -176}, {300, 74},    Button, "",                     kSky,    "",            0, false},
    {"SpeedDiamond",        "BtnBuyCallBack", MiddleLeft,   {70, 0},       {44, 44},     Image,  "Sprites/UI/Diamond",   kAqua,  "",            0, false},
    {"price",               "BtnBuyCallBack", MiddleLeft,   {122, 0},      {110, 52},    Text,   "",                     kCream,  "=15",         30, false},
};

// One skill (460 x 116) of the skill window (panel 500 x 720).
const WidgetDecl kSkillItem[] = {
    {"SkillBg",             "",               StretchAll,   {0, 0},        {0, 0},       Panel,  "",                     kRow,    "",            0, false},
    {"m_iconImage",         "",               MiddleLeft,   {12, 0},       {84, 84},     Image,  "",                     kWhite,  "",            0, false},
    {"m_nameText",          "",               TopLeft,      {108, -8},     {180, 32},    Text,   "",                     kCream,  "",            24, false},
    {"m_levelText",         "",               TopLeft,      {108, -44},    {90, 28},     Text,   "",                     kGold,   "",            20, false},
    {"m_effectText",        "",               TopLeft,      {108, -78},    {180, 30},    Text,   "",                     kMint,   "",            19, false},
    {"BuyCallBack",         "",               MiddleRight,  {-12, 0},      {150, 80},    Button, "",                     0x6b5a7aff, "",         0, false},
    {"m_progressImage",     "BuyCallBack",    StretchAll,   {0, 0},        {0, 0},       Fill,   "",                     kOrange, "",            0, false},
    {"m_priceImage",        "BuyCallBack",    MiddleLeft,   {8, 0},        {34, 34},     Image,  "Sprites/UI/Coin",      kGold,  "",            0, false},
    {"m_priceText",         "BuyCallBack",    MiddleRight,  {-6, 0},       {100, 44},    Text,   "",                     kCream,  "",            24, false},
};

// The coin exchange (panel 520 x 820).
const WidgetDecl kExchange[] = {
    {"ExchangeRate",        "MenuCurrencyExchangeWindowPanel", TopCenter, {0, -84}, {460, 40}, Text, "",                 kCream,  "UiExchangeRate", 24, false},
    {"effect2",             "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, 170}, {220, 220}, Image, "Sprites/UI/Glow", 0xfff59dc0, "",       0, true},
    {"PathCoinBig",         "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, 170}, {130, 130}, Image, "Sprites/UI/PathCoin", kMint, "",       0, false},
    {"effect1",             "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, 170}, {130, 10}, Effect, "Sprites/FX/Sparkle", kMint, "",        0, false},
    {"exchangeNumText",     "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, 62}, {360, 64}, Text, "",                kMint,   "=0",          48, false},
    {"Min",                 "MenuCurrencyExchangeWindowPanel", MiddleCenter, {-186, -30}, {104, 70}, Button, "",          0x6b5a7aff, "UiExchangeMin", 22, false},
    {"Minus",               "MenuCurrencyExchangeWindowPanel", MiddleCenter, {-62, -30}, {104, 70}, Button, "",           kSky,    "=-",          36, false},
    {"Add",                 "MenuCurrencyExchangeWindowPanel", MiddleCenter, {62, -30}, {104, 70}, Button, "",            kSky,    "=+",          36, false},
    {"Max",                 "MenuCurrencyExchangeWindowPanel", MiddleCenter, {186, -30}, {104, 70}, Button, "",           0x6b5a7aff, "UiExchangeMax", 22, false},
    {"CostWell",            "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, -134}, {400, 66}, Panel, "",             kWell,   "",            0, false},
    {"CostCoin",            "CostWell",       MiddleLeft,   {16, 0},       {48, 48},     Image,  "Sprites/UI/Coin",      kGold,  "",            0, false},
    {"useCoinsText",        "CostWell",       MiddleLeft,   {76, 0},       {310, 56},    Text,   "",                     kGold,   "=0",          34, false},
    {"Exchange",            "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, -250}, {300, 84}, Button, "",            kOrange, "UiExchange",  30, false},
    // Where path coins are spent (the landmarks window binds it).
    {"OpenLandmarks",       "MenuCurrencyExchangeWindowPanel", MiddleCenter, {0, -345}, {300, 64}, Button, "",            0x3f9b6bff, "UiLandmarks", 24, false},
};

// One coin pack (456 x 180) on the shop's second page.
const WidgetDecl kCoinPack[] = {
    {"PackBg",              "",               StretchAll,   {0, 0},        {0, 0},       Panel,  "",                     kRow,    "",            0, false},
    {"PackIcon",            "",               MiddleLeft,   {14, 10},      {96, 96},     Image,  "Sprites/UI/CoinStack", kGold,   "",            0, false},
    {"TitleText",           "",               TopLeft,      {124, -10},    {300, 34},    Text,   "",                     kCream,  "UiCoinPack",  26, false},
    {"DescriptionText",     "",               TopLeft,      {124, -48},    {310, 28},    Text,   "",                     0xd8c8ecff, "",         19, false},
    {"PackCoin",            "",               BottomLeft,   {124, 22},     {40, 40},     Image,  "Sprites/UI/Coin",      kGold,  "",            0, false},
    {"GetText",             "",               BottomLeft,   {170, 16},     {120, 50},    Text,   "",                     kGold,   "",            30, false},
    {"GetCoins",            "",               BottomRight,  {-14, 16},     {140, 64},    Button, "",                     kSky,    "",            0, false},
    {"PackDiamond",         "GetCoins",       MiddleLeft,   {12, 0},       {38, 38},     Image,  "Sprites/UI/Diamond",   kAqua,  "",            0, false},
    {"DiamondNeedText",     "GetCoins",       MiddleLeft,   {54, 0},       {80, 48},     Text,   "",                     kCream,  "",            28, false},
};

// The HUD buttons' own parts: the boost time on the speed button and its two attention
// effects, the skill button's badge.
const WidgetDecl kHudParts[] = {
    {"m_stopEffect",        "speedBtn",       MiddleCenter, {0, 0},        {104, 104},   Image,  "Sprites/UI/Glow",      0xfff59dd0, "",         0, true},
    {"m_stopEffect2",       "speedBtn",       TopRight,     {10, 10},      {30, 30},     Image,  "Sprites/UI/Star",      kGold,   "",            0, true},
    {"SpeedTimeChip",       "speedBtn",       BottomCenter, {0, 4},        {74, 20},     Panel,  "",                     0x2a1d38c0, "",         0, false},
    {"m_timeText",          "SpeedTimeChip",  StretchAll,   {0, 0},        {0, 0},       Text,   "",                     kCream,  "=00:00:00",   14, false},
    {"m_canLevelUp",        "m_skillUpBtn",   TopRight,     {6, 6},        {26, 26},     Image,  "Sprites/UI/Badge",     kCoral,  "",            0, true},
};
// clang-format on

/// The coin packs of the shop's second page: diamonds asked, hours of income given.
struct CoinPack {
    // Copied into the pack's view, which also receives the text widget that stands beside the
    // diamond picture.
    int diamond;
    // Goes to the view's `time` field as hours, not seconds or minutes.
    float hours;
};
// Bigger packs give more for each diamond: 2 hours for 20 is 0.1 hour each, 8 for 60 about 0.13,
// and 24 for 150 is 0.16. The array's length sets how many cards BuildShop makes, so a new entry
// also needs room on the page.
constexpr CoinPack kCoinPacks[] = {{20, 2}, {60, 8}, {150, 24}};

/// Pictures of the five skills and their tints, by kind.
struct SkillIcon {
    const char* sprite;
    // Stored as the packed number used in the widget tables; BuildSkills passes it through Rgba
    // when it tints the icon.
    uint32_t color;
};
// Skill kinds count from 1 and this array from 0, so kind 4 takes entry 3, the speed picture. The
// order must follow the kinds, and the length must cover the loop in BuildSkills.
constexpr SkillIcon kSkillIcons[5] = {{"Sprites/UI/CoinStack", kGold},
                                      {"Sprites/UI/Coin", kCoral},
                                      {"Sprites/UI/Gift", kMint},
                                      {"Sprites/UI/BtnSpeed", kWhite},
                                      {"Sprites/UI/Star", kAqua}};

// Each helper passes on the line that asked, so that a name bound to nothing names that line.
eng::GameObject* Get(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutObject(objs, name, where);
}

// Finds a widget by name and returns its component of type T. The result can be null, which is why
// code here that uses the component at once tests it first, while a plain assignment to a view
// field passes the null on.
template <class T>
T* Comp(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutComponent<T>(objs, name, where);
}

// Adds a listener and leaves earlier ones in place, so a button can serve several parts: BuildShop
// uses this to add its tab reset to the existing ShowShop button. For the same reason, binding
// twice makes one click act twice. A missing button is logged and skipped, and the rest of the
// window is still built.
void OnClick(const Objects& objs, const std::string& name, std::function<void()> fn, eng::AskedAt where = {}) {
    if (auto* b = Comp<eng::Button>(objs, name, where))
        b->onClick.AddListener(std::move(fn));
    else eng::Log::Error("shop windows: no button '" + name + "' to bind");
}

/// A map for one window's own widgets, holding the objects they hang under.
Objects Own(const Objects& objs, std::initializer_list<const char*> parents) {
    // Starting from an empty map keeps equal names in different windows apart. BtnBuyCallBack, for
    // instance, is a row of both kFreeUp and kSpeedUp; in one shared map the two could not both be
    // held under that name.
    Objects own;
    // The parents must be entered before the layout is built, because the table rows refer to them
    // by name. One that is not found is left out, so the map holds no null entries from here.
    for (const char* p : parents)
        if (eng::GameObject* o = Get(objs, p)) own[p] = o;
    // The map holds plain pointers and owns nothing: when a builder returns, its map goes but the
    // widgets stay in the scene. The shared map does not learn the new names, so later code has to
    // reach those widgets by searching under an object.
    return own;
}

/// A card built from `table` under `parent`, its widgets recorded in `out`.
eng::GameObject* MakeCard(eng::GameObject* parent, const std::string& name, eng::AnchorPreset anchor, eng::Vec2 pos,
                          eng::Vec2 size, std::span<const WidgetDecl> table, Objects& out) {
    // Rows with an empty parent name hang directly under this new object. `out` is not cleared
    // here, and cards from one table repeat the same names, so callers pass a new map for each
    // card.
    auto* rt = eng::RectTransform::Create(parent, name, anchor, pos, size);
    BuildLayout(rt->gameObject(), table, out);
    return rt->gameObject();
}

// Needs cm.store to be non-null, which BuildShopWindows has checked. Builds the two pages and
// their tabs, the scrolling list and the coin packs, with ShopManager on the window root switching
// between the pages.
void BuildShop(CanvasManager& cm, const Objects& all) {
    Objects objs = Own(all, {"storePanel"});
    BuildLayout(cm.store, kShop, objs);
    // The name must match the row in kShop: both scrolling components are added to this object,
    // and ShopManager keeps it as its building page.
    eng::GameObject* listObj = Get(objs, "buildScrollView");
    auto* scroll = listObj->AddComponent<SmoothScrollRect>();
    // ShopContent is declared with height 0 in kShop and is not resized here; it is the object
    // that moves inside the fixed 610-high view.
    scroll->SetContent(Comp<eng::RectTransform>(objs, "ShopContent"));
    auto* list = listObj->AddComponent<UIScrollRect>();
    // Height and gap give a step of 110, so with the top margin of 10 the entries begin at 10,
    // 120, 230 and so on. The 610-high view then shows five whole entries, the fifth ending at
    // 550, and the first 50 units of the sixth.
    list->minHeight = kItemHeight;
    list->spacing = kItemGap;
    list->topSpaceing = kListTop;
    // The list calls this whenever it needs another entry and passes the parent to use. The lambda
    // captures nothing, so it stays valid after this function returns.
    list->itemCell = [](eng::GameObject* parent) { return MakeShopItem(parent); };

    auto* shop = cm.store->AddComponent<ShopManager>();
    shop->buildScrollView = listObj;
    shop->boostsPage = Get(objs, "boostsPage");
    // These are the images on the tab buttons themselves, fetched once so that the click handlers
    // need not search by name again.
    auto* buildTab = Comp<eng::Image>(objs, "BuildBtnCallBack");
    auto* boostsTab = Comp<eng::Image>(objs, "BoostsBtnCallBack");
    // Colours both tabs from one flag, so exactly one is orange after each call. It captures the
    // two pointers by value because copies of it live on in the listeners below, long after these
    // locals are gone.
    auto tabs = [buildTab, boostsTab](bool build) {
        if (buildTab) buildTab->color = Rgba(build ? kOrange : kTabIdle);
        if (boostsTab) boostsTab->color = Rgba(build ? kTabIdle : kOrange);
    };
    // ShopManager changes the page and `tabs` changes only the colours. Code that calls the
    // manager's method directly switches the page without moving the highlight.
    OnClick(objs, "BuildBtnCallBack", [shop, tabs] {
        shop->BuildBtnCallBack();
        tabs(true);
    });
    OnClick(objs, "BoostsBtnCallBack", [shop, tabs] {
        shop->BoostsBtnCallBack();
        tabs(false);
    });
    // Every opening starts on the build page.
    OnClick(all, "ShowShop", [tabs] { tabs(true); });
    // Shows the exchange window without hiding the shop here. The handler keeps a reference to
    // `cm`, so the canvas manager must live as long as this button can be clicked.
    OnClick(objs, "OpenExchange", [&cm] { OrvaneHelper::SetShown(cm.MenuCurrencyExchangeWindow, true); });
    // The close button empties the list as it hides the shop.
    if (eng::GameObject* close = cm.store->FindDeep("CloseCallBack"))
        if (auto* b = close->GetComponent<eng::Button>()) b->onClick.AddListener([shop] { shop->CloseCallBack(); });

    // The coin packs.
    for (size_t i = 0; i < std::size(kCoinPacks); ++i) {
        // A new map for each card, since all the packs use the same widget names. Cards are 180
        // high and placed 196 apart, so their tops lie 12, 208 and 404 below the page's top edge;
        // the third ends at 584 on the 610-high page. A fourth would begin at 600 and not fit.
        Objects card;
        eng::GameObject* obj = MakeCard(shop->boostsPage, "CoinPack" + std::to_string(i + 1), TopCenter,
                                        {0, -12 - 196.0f * static_cast<float>(i)}, {456, 180}, kCoinPack, card);
        auto* pack = obj->AddComponent<BoostsItemView>();
        // The numbers are set on the view here and not written into the texts, which kCoinPack
        // leaves empty apart from the title.
        pack->diamond = kCoinPacks[i].diamond;
        pack->time = kCoinPacks[i].hours;
        pack->TitleText = Comp<eng::Text>(card, "TitleText");
        pack->GetText = Comp<eng::Text>(card, "GetText");
        pack->DiamondNeedText = Comp<eng::Text>(card, "DiamondNeedText");
        // The view takes a list of description texts; these cards have just one.
        pack->DescriptionTexts = {Comp<eng::Text>(card, "DescriptionText")};
        OnClick(card, "GetCoins", [pack] { pack->GetCoins(); });
    }
}

// Builds the window that offers a better building than the one bought. Only the fixed parts are
// made here; the level, record and price of an offer arrive later through InitData, called from
// ConnectShopWindows.
void BuildFreeUp(CanvasManager& cm, const Objects& all) {
    Objects objs = Own(all, {"buildingFreeUpPanel"});
    BuildLayout(cm.buildingFreeUp, kFreeUp, objs);
    auto* v = cm.buildingFreeUp->AddComponent<BuildFreeUpView>();
    v->curText = Comp<eng::Text>(objs, "curText");
    v->nextText = Comp<eng::Text>(objs, "nextText");
    v->m_curText = Comp<eng::Text>(objs, "m_curText");
    v->m_nextText = Comp<eng::Text>(objs, "m_nextText");
    // Field and widget names differ here: the price text is the FreeUpPrice row, inside the buy
    // button.
    v->m_priceText = Comp<eng::Text>(objs, "FreeUpPrice");
    v->buyBtn = Comp<eng::Button>(objs, "BtnBuyCallBack");
    v->shop = cm.store;
    // An empty group that serves as the parent for the animal models, so the view gets the object
    // and not a component.
    v->m_animalParent = Get(objs, "m_animalParent");
    OnClick(objs, "BtnBuyCallBack", [v] { v->BtnBuyCallBack(); });
    OnClick(objs, "AdBtnClicked", [v] { v->AdBtnClicked(); });
}

// Does two jobs: it builds the speed-up window, then the extra parts of the HUD's speed and skill
// buttons. The second job matters to BuildSkills, which looks for the skill button's badge made
// here.
void BuildSpeedUp(CanvasManager& cm, const Objects& all) {
    Objects own = Own(all, {"SpeedUpWindowPanel"});
    BuildLayout(cm.SpeedUpWindow, kSpeedUp, own);
    auto* v = cm.SpeedUpWindow->AddComponent<SpeedUpWindowView>();
    // The title is not a row of kSpeedUp and so is not in `own`; it is searched for under the
    // window root. If it is absent, the view's title is simply not set.
    if (eng::GameObject* t = cm.SpeedUpWindow->FindDeep("SpeedUpWindowTitle")) v->title = t->GetComponent<eng::Text>();
    v->time = Comp<eng::Text>(own, "time");
    v->explain = Comp<eng::Text>(own, "explain");
    v->price = Comp<eng::Text>(own, "price");
    // Both bars are declared with width 0 and are not widened here. They start 2 units inside a
    // well 444 wide, so 440 is the full width that keeps the same margin on the right. progress2
    // comes earlier in the table and is the half-transparent one, with `progress` lying over it.
    v->progress = Comp<eng::Image>(own, "progress");
    v->progress2 = Comp<eng::Image>(own, "progress2");
    v->effectBtn = Get(own, "BtnFreeCallBack");
    // The explanation sits in a box 420 wide and 84 high, room for several lines at font size 20,
    // so it has to wrap instead of running on in one line.
    if (auto* e = Comp<eng::Text>(own, "explain")) e->wrap = true;
    OnClick(own, "BtnFreeCallBack", [v] { v->BtnFreeCallBack(); });
    OnClick(own, "BtnBuyCallBack", [v] { v->BtnBuyCallBack(); });

    // A second map, because these parts hang under HUD buttons and not under the window's panel.
    // Both buttons are listed since kHudParts has rows for each.
    Objects objs = Own(all, {"speedBtn", "m_skillUpBtn"});
    // The speed button is passed as the root, but each row of kHudParts names its own parent, so
    // the badge m_canLevelUp still lands on the skill button.
    BuildLayout(cm.speedBtn, kHudParts, objs);
    if (cm.speedBtn) {
        // The HUD button is optional: without it the speed-up window still works and only the
        // button's view is left out.
        auto* b = cm.speedBtn->AddComponent<SpeedUpBtnView>();
        b->m_stopEffect = Get(objs, "m_stopEffect");
        b->m_stopEffect2 = Get(objs, "m_stopEffect2");
        b->m_timeText = Comp<eng::Text>(objs, "m_timeText");
        // The glow lies behind the button's face.
        if (b->m_stopEffect) b->m_stopEffect->SetSiblingIndex(0);
    }
}

// Uses the shared map directly where the other builders make their own: it only looks up existing
// objects in it, and the new widgets go into one map per card.
void BuildSkills(CanvasManager& cm, const Objects& objs) {
    auto* w = cm.m_skillUpWindow->AddComponent<SkillUpWindow>();
    eng::GameObject* panel = Get(objs, "m_skillUpWindowPanel");
    // `kind` is the skill's id, from 1 to 5, and each use as an array index or a position
    // subtracts 1.
    for (int kind = 1; kind <= 5; ++kind) {
        Objects card;
        // Cards are 116 high with a gap of 10, hence the step of 126. Their tops lie at 74, 200,
        // 326, 452 and 578, and the last ends at 694 in a panel 720 high, so a sixth card would
        // need a taller panel or a smaller step.
        eng::GameObject* obj = MakeCard(panel, "SkillUpItem" + std::to_string(kind), TopCenter,
                                        {0, -74 - 126.0f * static_cast<float>(kind - 1)}, {464, 116}, kSkillItem, card);
        auto* item = obj->AddComponent<SkillUpItem>();
        // This id is what tells otherwise identical cards apart, so it must be the 1-based kind
        // and not the array index.
        item->m_skillId = kind;
        item->m_buyBtn = Comp<eng::Button>(card, "BuyCallBack");
        item->m_levelText = Comp<eng::Text>(card, "m_levelText");
        item->m_nameText = Comp<eng::Text>(card, "m_nameText");
        item->m_iconImage = Comp<eng::Image>(card, "m_iconImage");
        item->m_effectText = Comp<eng::Text>(card, "m_effectText");
        item->m_priceText = Comp<eng::Text>(card, "m_priceText");
        // Kept as an object, unlike the price text, so the view can reach the coin picture only as
        // a whole.
        item->m_priceImage = Get(card, "m_priceImage");
        // This fill covers the whole face of the buy button. It stands before the price picture
        // and text in kSkillItem, so that they are drawn over it.
        item->m_progressImage = Comp<eng::Image>(card, "m_progressImage");
        if (item->m_iconImage) {
            // The kSkillItem row leaves the sprite empty because all the cards share that table;
            // the picture and tint that differ by skill are filled in here.
            item->m_iconImage->sprite = kSkillIcons[kind - 1].sprite;
            item->m_iconImage->color = Rgba(kSkillIcons[kind - 1].color);
        }
        OnClick(card, "BuyCallBack", [item] { item->BuyCallBack(); });
        // Added in order of kind, so entry i of the window's list is skill i + 1.
        w->m_skillItems.push_back(item);
    }
    // The close button belongs to the window's frame and not to a table here, so it is found by
    // searching under the window. The window keeps the object as well as getting its click, and
    // both steps allow for its absence.
    w->m_closeBtn = cm.m_skillUpWindow->FindDeep("CloseCallBack");
    if (auto* b = w->m_closeBtn ? w->m_closeBtn->GetComponent<eng::Button>() : nullptr) b->onClick.AddListener([w] { w->Close(); });

    if (cm.m_skillUpBtn) {
        auto* b = cm.m_skillUpBtn->AddComponent<SkillUpBtn>();
        // Taken from the shared map, since this is the button that was made with the HUD and not
        // by a builder in this group.
        b->m_btn = Get(objs, "Showm_skillUpWindow");
        // Made by BuildSpeedUp from kHudParts. If this function ran first, the search would not
        // find the badge.
        b->m_canLevelUp = cm.m_skillUpBtn->FindDeep("m_canLevelUp");
        b->m_skillUpWindow = cm.m_skillUpWindow;
    }
}

// Builds the window that trades coins for path coins. The view gets the amount and cost texts and
// handles the five amount and exchange buttons; OpenLandmarks is laid out here but left unbound.
void BuildExchange(CanvasManager& cm, const Objects& all) {
    Objects objs = Own(all, {"MenuCurrencyExchangeWindowPanel"});
    BuildLayout(cm.MenuCurrencyExchangeWindow, kExchange, objs);
    auto* v = cm.MenuCurrencyExchangeWindow->AddComponent<ExchangeView>();
    v->exchangeNumText = Comp<eng::Text>(objs, "exchangeNumText");
    v->useCoinsText = Comp<eng::Text>(objs, "useCoinsText");
    v->exchangeBtn = Comp<eng::Button>(objs, "Exchange");
    // The plus and minus buttons show the step ("+10"): the label shrinks to fit "+100K".
    auto stepLabel = [&objs](const char* button) -> eng::Text* {
        // The label is found by a naming rule, the button's name followed by "Label", so "Add"
        // leads to "AddLabel". It is a child of the button and has no row in kExchange.
        eng::GameObject* b = Get(objs, button);
        eng::GameObject* label = b ? b->FindDeep(std::string(button) + "Label") : nullptr;
        auto* text = label ? label->GetComponent<eng::Text>() : nullptr;
        if (text) {
            // Replaces the 36 from the table, which suits the single "+" or "-" sign shown there
            // but not a step with digits. The text may shrink from 28 down to 16.
            text->fontSize = 28;
            text->bestFit = true;
            text->minSize = 16;
        }
        return text;
    };
    v->addText = stepLabel("Add");
    v->minusText = stepLabel("Minus");
    // The two effects are held differently: effect1 is a particle component the view can drive,
    // while effect2 is a glow picture that starts hidden and is held as an object to be shown.
    v->effect1 = Comp<eng::ParticleEffect>(objs, "effect1");
    v->effect2 = Get(objs, "effect2");
    OnClick(objs, "Add", [v] { v->Add(); });
    OnClick(objs, "Minus", [v] { v->Minus(); });
    OnClick(objs, "Max", [v] { v->Max(); });
    OnClick(objs, "Min", [v] { v->Min(); });
    OnClick(objs, "Exchange", [v] { v->Exchange(); });
}

}  // namespace

// Makes one shop entry with its view and leaves it inactive, holding no building's data. The
// position {0, 0} is only a start, as the list places its entries. The width of 460 leaves 8 units
// on each side of the 476-wide list.
eng::GameObject* MakeShopItem(eng::GameObject* parent) {
    Objects w;
    auto* rt = eng::RectTransform::Create(parent, "pooled", TopCenter, {0, 0}, {460, kItemHeight});
    eng::GameObject* obj = rt->gameObject();
    BuildLayout(obj, kShopItem, w);
    auto* v = obj->AddComponent<ShopItemView>();
    v->buildNameText = Comp<eng::Text>(w, "buildNameText");
    v->discountText = Comp<eng::Text>(w, "discountText");
    v->buyBtnText = Comp<eng::Text>(w, "buyBtnText");
    // A Text widget showing a question mark, in spite of its name. It starts hidden and has the
    // same place and size as the icon, so one can stand in for the other.
    v->questionMarkImage = Get(w, "questionMarkImage");
    v->secGoldText = Comp<eng::Text>(w, "secGoldText");
    v->icon = Comp<eng::Image>(w, "icon");
    // This list and the colours below are read as pairs by position: coin with gold, diamond with
    // aqua, star with gold. Insert or reorder in both together, and keep the order ShopItemView
    // expects.
    v->priceTypeSprites = {"Sprites/UI/Coin", "Sprites/UI/Diamond", "Sprites/UI/Star"};
    v->priceTypeColors = {Rgba(kGold), Rgba(kAqua), Rgba(kGold)};
    // Also paired by position with the colours after it: coin orange, diamond blue, free violet,
    // locked grey-purple. There are four of these against three price types, so the two sets of
    // lists do not share an index.
    v->btnSprites = {"Sprites/UI/ShopBtnCoin", "Sprites/UI/ShopBtnDiamond", "Sprites/UI/ShopBtnFree", "Sprites/UI/ShopBtnLocked"};
    v->btnColors = {Rgba(kOrange), Rgba(kSky), Rgba(kViolet), Rgba(0x6b5a7aff)};
    v->m_boughtCount = Comp<eng::Text>(w, "m_boughtCount");
    v->m_levelText = Comp<eng::Text>(w, "m_levelText");
    v->m_infoText = Comp<eng::Text>(w, "m_infoText");
    v->priceImg = Comp<eng::Image>(w, "priceImg");
    v->grayImg = Get(w, "grayImg");
    v->buyBtn = Comp<eng::Button>(w, "BuyBuildCallBack");
    v->discountIcon = Get(w, "discountIcon");
    // The information text lies over a buy button only 150 wide, so longer wording needs more than
    // one line.
    if (auto* info = v->m_infoText) info->wrap = true;
    // Bound once, when the entry is made. Listeners add up, so binding again each time an entry is
    // given another building would make one click buy more than once.
    if (auto* b = v->buyBtn) b->onClick.AddListener([v] { v->BuyBuildCallBack(); });
    // Keeps an empty entry from appearing before it has been filled; whoever uses the entry has to
    // activate it.
    obj->SetActive(false);
    return obj;
}

// Adds a listener on every call, so call it once for each grid, or one offer is set up repeatedly.
// `cm` is held by reference and must outlive the grid's event.
void ConnectShopWindows(BlocksManager& grid, CanvasManager& cm) {
    // The window and its view are looked up when the event fires, so this may be connected before
    // the windows are built. The view receives the address of the record the grid passed, not a
    // copy, and that record must stay alive while the offer is open.
    grid.freeUpgradeOffered.AddListener([&cm](int level, int up, BuildRecord& record, const BigValue& price) {
        if (!cm.buildingFreeUp) return;
        OrvaneHelper::SetShown(cm.buildingFreeUp, true);
        if (auto* offer = cm.buildingFreeUp->GetComponent<BuildFreeUpView>()) offer->InitData(level, up, 1, &record, price, 0);
    });
}

// Entry point for building all five windows, meant to run once, as each run would add the
// components and listeners again. The shared map is only read by the builders, so it comes back
// unchanged.
void BuildShopWindows(CanvasManager& cm, Objects& objs) {
    // One missing root stops everything, which is what lets the builders use these five without
    // further tests. The speed and skill HUD buttons are not required here and are tested where
    // their views are added.
    if (!cm.store || !cm.buildingFreeUp || !cm.SpeedUpWindow || !cm.m_skillUpWindow || !cm.MenuCurrencyExchangeWindow) {
        eng::Log::Error("shop windows: a window root is missing; the shop and boosts are not built");
        return;
    }
    BuildShop(cm, objs);
    BuildFreeUp(cm, objs);
    // Must stay before BuildSkills, which needs the badge that this call puts on the skill button.
    BuildSpeedUp(cm, objs);
    BuildSkills(cm, objs);
    BuildExchange(cm, objs);
}

}  // namespace borough
