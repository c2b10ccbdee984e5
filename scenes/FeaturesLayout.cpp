/*
 * Turns constant widget tables into the opening story, the guide, the quest, achievement,
 * leaderboard, rating and random prize windows, then puts their scripts on them. BuildFeatures
 * lays out the main table first, which fills the shared name map, and the Build functions after it
 * find their objects there by name. Rows that repeat are made by functions registered as
 * resources, each with a name map of its own. The story and the guide come back in FeatureParts,
 * and StartFeatures later joins these two to the game session. The prize, gift timer, head speech
 * and row background objects are shared instances bound here.
 */
#include "scenes/FeaturesLayout.h"

#include "core/Localization.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "features/AchievementsView.h"
#include "features/BGV_Frames.h"
#include "features/BgHandleController.h"
#include "features/BlackGuideView.h"
#include "features/CommentWindowView.h"
#include "features/EngagementDriver.h"
#include "features/GameHelper.h"
#include "features/Guide.h"
#include "features/HeadSpeakController.h"
#include "features/QuestItemView.h"
#include "features/QuestsView.h"
#include "features/RandomGiftTimer.h"
#include "features/RandomPrizeController.h"
#include "features/RankItemView.h"
#include "features/RankView.h"
#include "features/UIGuideNpc.h"
#include "scenes/HudLayout.h"
#include "services/Services.h"
#include "session/PlaneGameManager.h"

namespace borough {
namespace {

using enum eng::AnchorPreset;
using enum WidgetKind;
using Objects = std::map<std::string, eng::GameObject*>;

// Colours are packed as red, green, blue and opacity, one byte each, and Rgba unpacks them. The
// last byte decides how much shows: ff is solid and 00 is clear.
constexpr uint32_t kCream = 0xfff4dcff;
constexpr uint32_t kGold = 0xffc93cff;
constexpr uint32_t kAqua = 0x5ee6ffff;
constexpr uint32_t kMint = 0x7ee081ff;
constexpr uint32_t kInk = 0x3b2a4dff;
constexpr uint32_t kOrange = 0xff8a3dff;
constexpr uint32_t kRow = 0x6b5a7aff;
// Given to Group widgets, which hold children and have no picture of their own. The scroll areas
// use 0x00000001 instead, an opacity of 1 in 255: they look empty but still have a surface to
// catch a drag.
constexpr uint32_t kNone = 0x00000000;
constexpr uint32_t kWhite = 0xffffffff;
// Opacity b8 is 184 of 255, about 72%, so the screen under the guide's mask is darkened but can
// still be made out.
constexpr uint32_t kMask = 0x0a0612b8;
constexpr uint32_t kBubbleFill = 0xfffaf0ff;

// clang-format off
const WidgetDecl kWidgets[] = {
    // name                 parent                 anchor        pos             size          kind     sprite                  colour   text              font hidden
    // --- opening story: five pages over a black screen ---
    {"BGV_Frame_1",         "blackGuideView",      StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, true},
    {"F1text0",             "BGV_Frame_1",         MiddleCenter, {0, 190},       {460, 190},   Text,    "",                     kCream,  "",               26, false},
    {"F1text1",             "BGV_Frame_1",         MiddleCenter, {0, 10},        {460, 150},   Text,    "",                     kCream,  "",               26, false},
    {"F1text2",             "BGV_Frame_1",         MiddleCenter, {0, -130},      {460, 110},   Text,    "",                     kGold,   "",               26, false},
    {"BGV_Frame_2",         "blackGuideView",      StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, true},
    {"F2text1",             "BGV_Frame_2",         MiddleCenter, {0, 120},       {460, 180},   Text,    "",                     kCream,  "",               28, false},
    {"F2text2",             "BGV_Frame_2",         MiddleCenter, {0, -80},       {460, 180},   Text,    "",                     kGold,   "",               28, false},
    {"BGV_Frame_3",         "blackGuideView",      StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, true},
    {"F3glow",              "BGV_Frame_3",         MiddleCenter, {0, 40},        {520, 520},   Image,   "Sprites/UI/Glow",      0xffd86b90,"",             0, false},
    {"F3left",              "BGV_Frame_3",         MiddleCenter, {-170, 40},     {120, 120},   Image,   "Sprites/Build/Build1", kWhite,  "",             0, false},
    {"F3plus",              "BGV_Frame_3",         MiddleCenter, {-85, 40},      {50, 60},     Text,    "",                     kCream,  "=+",             48, false},
    {"F3right",             "BGV_Frame_3",         MiddleCenter, {0, 40},        {120, 120},   Image,   "Sprites/Build/Build1", kWhite,  "",             0, false},
    {"F3equals",            "BGV_Frame_3",         MiddleCenter, {85, 40},       {50, 60},     Text,    "",                     kCream,  "==",             48, false},
    {"F3result",            "BGV_Frame_3",         MiddleCenter, {180, 40},      {150, 150},   Image,   "Sprites/Build/Build2", kWhite,  "",             0, false},
    {"F3star",              "BGV_Frame_3",         MiddleCenter, {230, 120},     {56, 56},     Image,   "Sprites/UI/Star",      kGold,   "",               0, false},
    {"BGV_Frame_4",         "blackGuideView",      StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, true},
    {"F4text1",             "BGV_Frame_4",         MiddleCenter, {0, 210},       {460, 70},    Text,    "",                     kWhite,  "Openingremarks4",30, false},
    {"F4text2",             "BGV_Frame_4",         MiddleCenter, {0, 90},        {460, 70},    Text,    "",                     kWhite,  "Openingremarks5",30, false},
    {"F4text3",             "BGV_Frame_4",         MiddleCenter, {0, -30},       {460, 70},    Text,    "",                     kWhite,  "Openingremarks6",30, false},
    {"F4text4",             "BGV_Frame_4",         MiddleCenter, {0, -150},      {460, 70},    Text,    "",                     kWhite,  "Openingremarks7",30, false},
    {"BGV_Frame_5",         "blackGuideView",      StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, true},
    {"F5text1",             "BGV_Frame_5",         MiddleCenter, {0, 160},       {460, 80},    Text,    "",                     kWhite,  "Openingremarks8",40, false},
    {"F5text2",             "BGV_Frame_5",         MiddleCenter, {0, 30},        {460, 70},    Text,    "",                     kWhite,  "Openingremarks9",30, false},
    {"F5text3",             "BGV_Frame_5",         MiddleCenter, {0, -110},      {460, 90},    Text,    "",                     kWhite,  "Openingremarks10",44, false},
    // --- the guide: mask (four parts around the raised panel), hand, six bubbles ---
    {"GuideMask",           "GuideLayer",          StretchAll,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, false},
    {"MaskTop",             "GuideMask",           MiddleCenter, {0, 0},         {0, 0},       Blocker, "",                     kMask,   "",               0, false},
    {"MaskBottom",          "GuideMask",           MiddleCenter, {0, 0},         {0, 0},       Blocker, "",                     kMask,   "",               0, true},
    {"MaskLeft",            "GuideMask",           MiddleCenter, {0, 0},         {0, 0},       Blocker, "",                     kMask,   "",               0, true},
    {"MaskRight",           "GuideMask",           MiddleCenter, {0, 0},         {0, 0},       Blocker, "",                     kMask,   "",               0, true},
    {"GuideHand",           "GuideLayer",          BottomCenter, {62, 128},      {86, 86},     Image,   "Sprites/UI/Hand",      kWhite,  "",               0, true},
    // --- the head character's bubble ---
    {"SpeakDiaTxt",         "HeadSpeakDia",        StretchAll,   {0, 0},         {-20, -8},    Text,    "",                     kInk,    "",               18, false},
    // --- background tap-catcher of the player's row and its leaderboard button ---
    {"RawImage",            "RowBg",               StretchAll,   {0, 0},         {0, 0},       Blocker, "",                     0xffffff02,"",             0, false},
    {"ShowRankWindow",      "RowBg",               TopLeft,      {96, -72},      {154, 30},    Button,  "",                     0xffffff10,"",             0, false},
    // --- quests window ---
    {"QuestScroll",         "questsViewPanel",     TopCenter,    {0, -72},       {480, 676},   Blocker, "",                     0x00000001,"",             0, false},
    {"QuestContent",        "QuestScroll",         TopCenter,    {0, 0},         {480, 0},     Group,   "",                     kNone,   "",               0, false},
    {"DailyTasksTitle",     "QuestContent",        TopCenter,    {0, 0},         {480, 55},    Group,   "",                     kNone,   "",               0, false},
    {"DailyTasksLabel",     "DailyTasksTitle",     StretchAll,   {0, 0},         {-20, 0},     Text,    "",                     kGold,   "UiDailyTasks",   26, false},
    // --- leaderboard window ---
    {"RankLabel",           "RankWindowPanel",     TopLeft,      {24, -76},      {200, 40},    Text,    "",                     kCream,  "UiRank",         24, false},
    {"RankNumber",          "RankWindowPanel",     TopRight,     {-24, -76},     {200, 40},    Text,    "",                     kGold,   "=--",            28, false},
    // What the rows' numbers are: each player's total earnings.
    {"RankScoreHeader",     "RankWindowPanel",     TopRight,     {-24, -102},    {220, 24},    Text,    "",                     0xd8c8ecff,"UiTotalEarned",  16, false},
    {"RankScroll",          "RankWindowPanel",     TopCenter,    {0, -126},      {480, 520},   Blocker, "",                     0x00000001,"",             0, false},
    {"RankContent",         "RankScroll",          StretchTop,   {0, 0},         {0, 0},       Group,   "",                     kNone,   "",               0, false},
    {"UserRow",             "RankWindowPanel",     BottomCenter, {0, 70},        {480, 56},    Group,   "",                     kNone,   "",               0, false},
    // --- random prize window ---
    {"AnimalImg",           "RandomPrizeWindowPanel", MiddleCenter, {0, 90},     {220, 220},   Image,   "",                     kWhite,  "",               0, false},
    {"SpeakText",           "RandomPrizeWindowPanel", MiddleCenter, {0, -64},    {420, 84},    Text,    "",                     kCream,  "",               22, false},
    {"AdsPridetxt",         "RandomPrizeWindowPanel", MiddleCenter, {0, -128},   {420, 40},    Text,    "",                     kGold,   "",               26, false},
    {"BtnClose",            "RandomPrizeWindowPanel", BottomCenter, {-110, 32},  {190, 64},    Button,  "Sprites/UI/BtnRate",   kRow,    "UiRateLater",    22, false},
    {"BtnGetPrize",         "RandomPrizeWindowPanel", BottomCenter, {110, 32},   {190, 64},    Button,  "Sprites/UI/BtnRate",   kOrange, "UiGetPrize",     22, false},
    // --- rating window ---
    {"RateStars",           "commentWindowViewPanel", TopCenter,  {0, -96},      {260, 56},    Group,   "",                     kNone,   "",               0, false},
    {"RateText",            "commentWindowViewPanel", MiddleCenter, {0, 40},     {380, 90},    Text,    "",                     kCream,  "UiRateText",     24, false},
    {"OnBtn_Praise",        "commentWindowViewPanel", BottomCenter, {0, 168},    {280, 66},    Button,  "Sprites/UI/BtnRate",   kOrange, "UiRateNow",      26, false},
    {"OnBtn_Refuse",        "commentWindowViewPanel", BottomCenter, {0, 94},     {280, 56},    Button,  "Sprites/UI/BtnRate",   kRow,    "UiRateLater",    22, false},
    {"OnBtn_DontAskAgain",  "commentWindowViewPanel", BottomCenter, {0, 30},     {280, 48},    Button,  "Sprites/UI/BtnRate",   0x4d3a6300,"UiRateNever",  18, false},
};

// A guide bubble: the character (a button) beside its message (a button holding the text).
const WidgetDecl kBubbleRows[] = {
    {"NpcBtn",              "",                    MiddleLeft,   {0, 0},         {132, 132},   Button,  "Sprites/UI/Planner",   kWhite,  "",               0, false},
    {"MessageBtn",          "",                    MiddleRight,  {0, 0},         {360, 150},   Button,  "",                     kBubbleFill, "",           0, false},
    {"Message",             "MessageBtn",          StretchAll,   {0, 6},         {-28, -30},   Text,    "",                     kInk,    "",               22, false},
    {"TapHint",             "MessageBtn",          BottomRight,  {-14, 8},       {120, 22},    Text,    "",                     0x8a7d99ff,"UiTapToGoOn",  15, false},
};

// The quests window's row ("Prefabs/UI/QuestItem") and group header ("Prefabs/UI/Title").
const WidgetDecl kQuestRow[] = {
    {"RowPanel",            "",                    StretchAll,   {0, 0},         {0, 0},       Panel,   "",                     kRow,    "",               0, false},
    {"DesText",             "",                    TopLeft,      {16, -10},      {300, 50},    Text,    "",                     kCream,  "",               22, false},
    {"BarBg",               "",                    TopLeft,      {16, -72},      {212, 22},    Panel,   "",                     0x2a1d38ff, "",            0, false},
    {"Bar",                 "BarBg",               MiddleLeft,   {2, 0},         {0, 18},      Panel,   "",                     kMint,   "",               0, false},
    {"ProgressText",        "BarBg",               StretchAll,   {0, 0},         {0, 4},       Text,    "",                     kCream,  "",               16, false},
    {"CoinIcon",            "",                    TopRight,     {-150, -14},    {34, 34},     Image,   "Sprites/UI/Coin",      kGold,   "",               0, false},
    {"DiamondIcon",         "",                    TopRight,     {-150, -14},    {34, 34},     Image,   "Sprites/UI/Diamond",   kAqua,   "",               0, true},
    {"RewardText",          "",                    TopRight,     {-14, -14},     {130, 34},    Text,    "",                     kGold,   "",               22, false},
    {"Btn",                 "",                    BottomRight,  {-14, 12},      {130, 54},    Button,  "Sprites/UI/BtnRate",   kOrange, "UiClaim",        22, false},
    {"BtnDisable",          "Btn",                 StretchAll,   {0, 0},         {0, 0},       Panel,   "",                     0x8a7d99ff, "",            0, false},
    {"BtnDisableText",      "BtnDisable",          StretchAll,   {0, 0},         {-12, -6},    Text,    "",                     0xd8d0e0ff, "UiClaim",     22, false},
};
// One label stretched over the header. With StretchAll the size is added to the parent's, so a 480
// wide header gives a 460 wide label, 10 free at each side. DailyTasksTitle in the main table has
// the same size, colour and font, so change both together to keep the headers alike.
const WidgetDecl kTitleRow[] = {
    {"TitleText",           "",                    StretchAll,   {0, 0},         {-20, 0},     Text,    "",                     kGold,   "",               26, false},
};

// The leaderboard's row ("Prefabs/UI/RankItem").
const WidgetDecl kRankRow[] = {
    {"RankRowPanel",        "",                    StretchAll,   {0, 0},         {0, -4},      Panel,   "",                     kRow,    "",               0, false},
    {"rankIcon",            "",                    MiddleLeft,   {10, 0},        {44, 44},     Image,   "Sprites/medal1",       kWhite,  "",               0, true},
    {"rankText",            "",                    MiddleLeft,   {10, 0},        {44, 40},     Text,    "",                     kCream,  "",               24, false},
    {"icon",                "",                    MiddleLeft,   {64, 0},        {44, 44},     Image,   "Sprites/UI/PlayerHead",0xffd7a8ff,"",             0, false},
    {"nameText",            "",                    MiddleLeft,   {118, 0},       {190, 40},    Text,    "",                     kCream,  "",               22, false},
    {"assertText",          "",                    MiddleRight,  {-14, 0},       {150, 40},    Text,    "",                     kGold,   "",               22, false},
};
// clang-format on

// Each helper passes on the line that asked, so that a name bound to nothing names that line.
eng::GameObject* Get(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutObject(objs, name, where);
}

// Finds an object by name and gives its component of type T. The builders mostly test the result
// before they change its settings, but hand it unchecked to a script's field, so a script may hold
// null for a widget that was not found.
template <class T>
T* GetComp(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutComponent<T>(objs, name, where);
}

// Adds fn to the button on obj. A null obj or one without a Button leaves fn unbound and writes an
// error to the log, so a wrong widget name shows up there while the rest of the scene is still
// built. Calling it twice for one button adds a second listener and does not replace the first.
void OnClick(eng::GameObject* obj, std::function<void()> fn) {
    if (auto* b = obj ? obj->GetComponent<eng::Button>() : nullptr)
        b->onClick.AddListener(std::move(fn));
    else
        eng::Log::Error("scene: no button to bind under " + (obj ? obj->PathName() : std::string("(none)")));
}

/// A paragraph label: wraps at its width at a steady size (it is typed out letter by letter).
void Paragraph(eng::Text* t, eng::TextAnchor align = eng::TextAnchor::MiddleCenter) {
    if (!t) return;
    t->wrap = true;
    // Best fit would pick a new size as the text grows. Code that wants it on must set it after
    // calling Paragraph, as BuildFeatures does for the speech bubble.
    t->bestFit = false;
    t->lineSpacing = 1.2f;
    t->alignment = align;
}

/// A row resource: a rectangle of `size` built from `table` under `parent`.
eng::GameObject* MakeRow(eng::Scene& scene, eng::GameObject* parent, const char* name, eng::Vec2 size,
                         std::span<const WidgetDecl> table, Objects& out) {
    // With a parent the root is created as its child, already placed. Without one it is a bare
    // scene object, so the rectangle has to be added by hand below before the table is built under
    // it.
    eng::GameObject* root = parent ? eng::RectTransform::Create(parent, name, TopCenter, {0, 0}, size)->gameObject()
                                   : scene.CreateObject(name);
    if (!parent) root->AddComponent<eng::RectTransform>()->Set(TopCenter, {0, 0}, size);
    // Table entries with an empty parent name hang directly under root. Entries that name a
    // parent, such as Bar under BarBg, come after it in the table, and that order must be kept
    // when rows are added. The new objects are returned in out under their names.
    BuildLayout(root, table, out);
    return root;
}

// Makes one quest row of 480 by 125 and hands its widgets to a QuestItemView. The name map is
// local because each row has its own Btn, Bar and so on; in the shared map those names would clash
// between rows. Texts and amounts start empty and the bar starts 0 wide, so a row shows nothing
// useful until its view is given a quest.
eng::GameObject* MakeQuestItem(eng::Scene& scene, eng::GameObject* parent) {
    Objects w;
    eng::GameObject* row = MakeRow(scene, parent, "QuestItem", {480, 125}, kQuestRow, w);
    auto* item = row->AddComponent<QuestItemView>();
    item->DesText = GetComp<eng::Text>(w, "DesText");
    Paragraph(item->DesText, eng::TextAnchor::UpperLeft);
    // The table asks for 22; the description is set to 20 here, after Paragraph has made it wrap
    // in its 300 wide box and start at the top left.
    if (item->DesText) item->DesText->fontSize = 20;
    item->ProgressText = GetComp<eng::Text>(w, "ProgressText");
    item->RewardText = GetComp<eng::Text>(w, "RewardText");
    if (item->RewardText) item->RewardText->alignment = eng::TextAnchor::MiddleLeft;
    // The bar sits 2 in from the left of a 212 wide trough, so a fill that keeps the same margin
    // on the right is at most 208 wide.
    item->Bar = Get(w, "Bar");
    item->Btn = Get(w, "Btn");
    // This panel is a child of Btn and covers it whole with a grey copy of its label. It starts
    // visible, so a new row looks unclaimable until the view hides it.
    item->BtnDisable = Get(w, "BtnDisable");
    if (auto* img = GetComp<eng::Image>(w, "BtnDisable")) img->cornerRadius = 18;
    // Both reward icons lie on the same spot, with the coin shown and the diamond hidden at first.
    // Exactly one should be active, or they are drawn over each other.
    item->CoinIcon = Get(w, "CoinIcon");
    item->DiamondIcon = Get(w, "DiamondIcon");
    // The pointer stays good for as long as the button can be clicked, since the view and the
    // button belong to the same row.
    OnClick(item->Btn, [item] { item->GetReward(); });
    return row;
}

// Makes a group header. Its label is empty and the local name map is dropped on return, so the
// caller has to reach TitleText through the returned object.
eng::GameObject* MakeTitle(eng::Scene& scene, eng::GameObject* parent) {
    Objects w;
    return MakeRow(scene, parent, "Title", {480, 55}, kTitleRow, w);
}

// Makes one leaderboard row of 480 by 60. It serves both as a registered resource for the list
// and, called directly by BuildRank, as the player's own row, so a change here shows in both
// places.
eng::GameObject* MakeRankItem(eng::Scene& scene, eng::GameObject* parent) {
    Objects w;
    eng::GameObject* row = MakeRow(scene, parent, "RankItem", {480, 60}, kRankRow, w);
    auto* item = row->AddComponent<RankItemView>();
    // The medal and the place number share the slot at the left edge. The medal starts hidden, so
    // the number's label is what shows until the view switches them.
    item->rankIcon = GetComp<eng::Image>(w, "rankIcon");
    item->rankText = GetComp<eng::Text>(w, "rankText");
    item->nameText = GetComp<eng::Text>(w, "nameText");
    if (item->nameText) item->nameText->alignment = eng::TextAnchor::MiddleLeft;
    item->assertText = GetComp<eng::Text>(w, "assertText");
    if (item->assertText) item->assertText->alignment = eng::TextAnchor::MiddleRight;
    item->icon = GetComp<eng::Image>(w, "icon");
    return row;
}

/// A vertical list: the scroll view catches drags and clips its content.
void MakeList(eng::GameObject* scroll, eng::GameObject* content) {
    // Does nothing unless both objects exist, so a list with a missing part stays a plain area
    // that does not scroll.
    if (!scroll || !content) return;
    scroll->AddComponent<eng::RectMask>();
    auto* sr = scroll->AddComponent<eng::ScrollRect>();
    // The content must be a child of the scroll object, as it is in the tables, for the mask to
    // clip it.
    sr->SetContent(content->GetComponent<eng::RectTransform>());
}

// Puts the story's script on its root and fills frameList with five pages. Each page's script is
// added and given its texts first, then page() adds what they share: a fade group, a continue
// button and a place in the list. Returns null when the root is not found, which StartFeatures
// checks for.
BlackGuideView* BuildStory(Objects& objs) {
    eng::GameObject* root = Get(objs, "blackGuideView");
    if (!root) return nullptr;
    // An almost black colour at full opacity, so nothing behind the story shows through.
    if (auto* img = GetComp<eng::Image>(objs, "blackGuideViewBackdrop")) img->color = eng::Color(0.02f, 0.01f, 0.04f, 1);
    auto* story = root->AddComponent<BlackGuideView>();
    // The root has a fade group of its own besides the one on each page, so the whole story can
    // fade apart from the change between pages.
    story->cg = root->AddComponent<eng::CanvasGroup>();
    // The frame parameter is auto because each page has a script type of its own, and the lambda
    // is built once for each type. The order of the calls below is the order of frameList, so a
    // new page must be put in at the place where it should be read.
    auto page = [&](auto* frame, const char* name) {
        eng::GameObject* obj = Get(objs, name);
        frame->cg = obj->AddComponent<eng::CanvasGroup>();
        // One declaration serves all five pages. The button is built hidden, so a page can't be
        // left by it until something shows it.
        const WidgetDecl cont{"OnBtn_Continue",     "",      BottomCenter, {0, 90}, {260, 72}, Button,
                              "Sprites/UI/BtnRate", kOrange, "UiContinue", 28,      true};
        // Each page has its own OnBtn_Continue, so the name goes into a local map where it can't
        // run into the other pages' buttons.
        Objects w;
        BuildLayout(obj, std::span<const WidgetDecl>(&cont, 1), w);
        frame->btn_continue = Get(w, "OnBtn_Continue");
        // The frame is captured by value: it is a parameter of this lambda and is gone when page()
        // returns, long before the first click.
        OnClick(frame->btn_continue, [frame] { frame->OnBtn_Continue(); });
        story->frameList.push_back(frame);
    };
    auto* f1 = Get(objs, "BGV_Frame_1")->AddComponent<BGV_Frame_1>();
    f1->text0 = GetComp<eng::Text>(objs, "F1text0");
    f1->text1 = GetComp<eng::Text>(objs, "F1text1");
    f1->text2 = GetComp<eng::Text>(objs, "F1text2");
    // Aligned to the top left, so letters already typed stay where they are as the text grows.
    // Centred text, as on the second page, shifts with each new letter.
    for (eng::Text* t : {f1->text0, f1->text1, f1->text2}) Paragraph(t, eng::TextAnchor::UpperLeft);
    page(f1, "BGV_Frame_1");
    auto* f2 = Get(objs, "BGV_Frame_2")->AddComponent<BGV_Frame_2>();
    f2->text1 = GetComp<eng::Text>(objs, "F2text1");
    f2->text2 = GetComp<eng::Text>(objs, "F2text2");
    for (eng::Text* t : {f2->text1, f2->text2}) Paragraph(t);
    page(f2, "BGV_Frame_2");
    // The third page is made of pictures and signs from the table, so it has no text fields to
    // fill.
    page(Get(objs, "BGV_Frame_3")->AddComponent<BGV_Frame_3>(), "BGV_Frame_3");
    // The labels of the last two pages have their text keys in the table, while those of the first
    // two start empty there. They also skip Paragraph and keep the layout's own text settings.
    auto* f4 = Get(objs, "BGV_Frame_4")->AddComponent<BGV_Frame_4>();
    f4->text1 = GetComp<eng::Text>(objs, "F4text1");
    f4->text2 = GetComp<eng::Text>(objs, "F4text2");
    f4->text3 = GetComp<eng::Text>(objs, "F4text3");
    f4->text4 = GetComp<eng::Text>(objs, "F4text4");
    page(f4, "BGV_Frame_4");
    auto* f5 = Get(objs, "BGV_Frame_5")->AddComponent<BGV_Frame_5>();
    f5->text1 = GetComp<eng::Text>(objs, "F5text1");
    f5->text2 = GetComp<eng::Text>(objs, "F5text2");
    f5->text3 = GetComp<eng::Text>(objs, "F5text3");
    page(f5, "BGV_Frame_5");
    return story;
}

// Builds the guide's script, its six bubbles and the moving hand on the hidden GuideLayer. Bubble
// i is named GuideNpc followed by i, has index i and is pushed in that order, so the name, the
// text key, the index and the place in guide->npc all agree. Returns null if the layer is not
// found.
Guide* BuildGuide(Objects& objs) {
    eng::GameObject* layer = Get(objs, "GuideLayer");
    if (!layer) return nullptr;
    // The layer is built hidden; its script wakes when the session first shows it.
    auto* guide = layer->AddComponent<Guide>();
    Guide::HandIn(guide);
    guide->maskUI = Get(objs, "GuideMask");
    guide->guide = Get(objs, "GuideHand");
    // Bubbles sit below the top row of plots, where the first huts land and merge, and above the
    // purchase panel they point at; the first one greets.
    const float heights[] = {-150, -150, -150, -150, -150, -150};
    // The count must match the entries in heights, and each name from GuideNpc0 to GuideNpc5 needs
    // a text of its own.
    for (int i = 0; i < 6; ++i) {
        const std::string name = "GuideNpc" + std::to_string(i);
        // The bubble is 500 wide: the 132 wide character at the left and the 360 wide message at
        // the right leave a gap of 8 between them.
        auto* bubble = eng::RectTransform::Create(layer, name, MiddleCenter, {0, heights[i]}, {500, 160})->gameObject();
        Objects w;
        BuildLayout(bubble, kBubbleRows, w);
        if (auto* t = GetComp<eng::Text>(w, "Message")) {
            // The object's name is also the key of its text, so renaming a bubble changes what it
            // says.
            t->text = LocalText(name);
            Paragraph(t, eng::TextAnchor::MiddleLeft);
            // The letters are dark on a cream fill and need no outline to be readable.
            t->outline.reset();
        }
        if (auto* hint = GetComp<eng::Text>(w, "TapHint")) {
            hint->outline.reset();
            hint->alignment = eng::TextAnchor::MiddleRight;
        }
        if (auto* img = GetComp<eng::Image>(w, "MessageBtn")) img->cornerRadius = 24;
        bubble->AddComponent<eng::CanvasGroup>();
        // The script goes on while the bubble is still active; the bubble is hidden at the end of
        // the loop, once all its parts are bound.
        auto* npc = bubble->AddComponent<UIGuideNpc>();
        // The guide's end lets the random prizes start.
        npc->guideEnded.AddListener([&timer = RandomGiftTimer::Instance()] { timer.SetEnabled(true); });
        npc->npcBtn = Get(w, "NpcBtn");
        npc->messageBtn = Get(w, "MessageBtn");
        // Must stay equal to the bubble's place in guide->npc, as the click handler below passes
        // the same number.
        npc->index = i;
        // A tap on the character or on the message does the same thing, so the whole bubble works
        // as one large button. The slight shrink to 0.98 keeps the wide message from jumping when
        // pressed.
        for (eng::GameObject* target : {npc->npcBtn, npc->messageBtn}) {
            if (auto* b = target ? target->GetComponent<eng::Button>() : nullptr) b->pressedScale = 0.98f;
            // Both npc and i are captured by value, as i changes with each turn of the loop and a
            // reference to it would be dead by the time of a click.
            OnClick(target, [npc, i] { npc->NpcClicked(i); });
        }
        bubble->SetActive(false);
        guide->npc.push_back(bubble);
    }
    // The hand points at the purchase panel, bobbing.
    if (eng::GameObject* hand = guide->guide) {
        // The hand lies over what it points at, so it must let taps through to the button beneath.
        if (auto* img = hand->GetComponent<eng::Image>()) img->raycastTarget = false;
        if (auto* rt = hand->GetComponent<eng::RectTransform>()) {
            // The resting place is read once and each step is counted from it. Adding to the
            // current position instead would make the hand wander off over the endless loop.
            const eng::Vec2 at = rt->anchoredPosition;
            eng::Engine::Get()
                .tweens()
                .DoValue(
                    0, 1, 0.45,
                    [rt, at](float k) {
                        // From the table's {62, 128} the hand moves to {72, 142} at k = 1 in 0.45
                        // seconds, then the yoyo loop brings it back the same way, without end.
                        rt->anchoredPosition = {at.x + 10 * k, at.y + 14 * k};
                    },
                    eng::Ease::InOutCubic)
                .SetLoops(-1, eng::LoopType::Yoyo)
                .SetTarget(hand);
        }
    }
    return guide;
}

// Connects the quests window to its list. The view gets the content object to put rows in and the
// daily header that already stands there.
void BuildQuests(Objects& objs) {
    eng::GameObject* root = Get(objs, "questsView");
    if (!root) return;
    MakeList(Get(objs, "QuestScroll"), Get(objs, "QuestContent"));
    auto* view = root->AddComponent<QuestsView>();
    view->Content = Get(objs, "QuestContent");
    view->dalyTitle = Get(objs, "DailyTasksTitle");
}

// Does for the achievements page what BuildQuests does for quests. Its widgets are not in the
// tables here, so they must already be in objs when BuildFeatures is called.
void BuildAchievements(Objects& objs) {
    eng::GameObject* page = Get(objs, "AchievementLayer");
    if (!page) return;
    MakeList(Get(objs, "AchieveScroll"), Get(objs, "AchieveContent"));
    auto* view = page->AddComponent<AchievementsView>();
    view->Content = Get(objs, "AchieveContent");
    view->emptyNote = Get(objs, "AchieveHint");
    view->countText = GetComp<eng::Text>(objs, "AchieveCount");
}

// Sets up the leaderboard's list, the player's own row pinned below it and the button that opens
// the window.
void BuildRank(Objects& objs) {
    eng::GameObject* root = Get(objs, "RankWindow");
    if (!root) return;
    MakeList(Get(objs, "RankScroll"), Get(objs, "RankContent"));
    auto* view = root->AddComponent<RankView>();
    view->content = Get(objs, "RankContent");
    view->rankText = GetComp<eng::Text>(objs, "RankNumber");
    if (eng::GameObject* at = Get(objs, "UserRow")) {
        eng::GameObject* row = MakeRankItem(at->scene(), at);
        // MakeRankItem sets a fixed size of 480 by 60, while UserRow is 480 by 56. Stretching with
        // no margins makes the row fill UserRow exactly.
        if (auto* rt = row->GetComponent<eng::RectTransform>()) rt->Set(StretchAll, {0, 0}, {0, 0});
        // MakeRankItem does not hand out its name map, so the panel has to be searched for inside
        // the row. Its colour is kOrange at opacity 60, 96 of 255 or about 38%, which sets the
        // player's row apart from the others.
        if (auto* panel = row->FindDeep("RankRowPanel"))
            if (auto* img = panel->GetComponent<eng::Image>()) img->color = Rgba(0xff8a3d60);
        view->userItem = row->GetComponent<RankItemView>();
    }
    if (eng::GameObject* open = Get(objs, "ShowRankWindow")) OnClick(open, [root] { root->SetActive(true); });
}

// Builds the five stars and connects the rating window's buttons to its view. The star handlers
// capture the view, so it is added before them.
void BuildRating(Objects& objs) {
    eng::GameObject* root = Get(objs, "commentWindowView");
    if (!root) return;
    auto* view = root->AddComponent<CommentWindowView>();
    Paragraph(GetComp<eng::Text>(objs, "RateText"));
    if (eng::GameObject* stars = Get(objs, "RateStars"))
        for (int i = 0; i < 5; ++i) {
            // Offsets run from -104 for the first star to 104 for the last in steps of 52. At 48
            // wide the stars have gaps of 4 and span 256, just inside the 260 wide RateStars.
            auto* s = eng::RectTransform::Create(stars, "Star" + std::to_string(i), MiddleCenter, {(i - 2) * 52.0f, 0},
                                                 {48, 48});
            auto* img = s->gameObject()->AddComponent<eng::Image>();
            img->sprite = "Sprites/UI/Star";
            img->color = Rgba(kGold);
            // A star is a rating: four or five go to the store as the rate button does, fewer
            // open the feedback mail, so the player says what to make better.
            auto* b = s->gameObject()->AddComponent<eng::Button>();
            b->disabledTint = {0.5f, 0.5f, 0.55f, 1.0f};
            b->onClick.AddListener([view, i] {
                // Stars are counted from 0: i = 3 is the fourth star and goes to the store, i = 2
                // is the third and opens the mail.
                if (i >= 3) {
                    view->OnBtn_Praise();
                } else {
                    Services::rating().OpenFeedbackMail();
                    // After the mail a low rating takes the same path as the "later" button, so
                    // the view handles both answers alike.
                    view->OnBtn_Refuse();
                }
            });
        }
    OnClick(Get(objs, "OnBtn_Praise"), [view] { view->OnBtn_Praise(); });
    OnClick(Get(objs, "OnBtn_Refuse"), [view] { view->OnBtn_Refuse(); });
    OnClick(Get(objs, "OnBtn_DontAskAgain"), [view] { view->OnBtn_DontAskAgain(); });
    // The close button is looked for inside this window and not in the shared map. If there is
    // none the binding is skipped without an error in the log, unlike the three buttons above.
    if (eng::GameObject* close = root->FindDeep("CloseCallBack")) OnClick(close, [view] { view->OnBtn_Close(); });
}

// Prepares the prize window and binds the shared prize controller to it. The gift timer is then
// given that controller, which has to happen before the timer can offer a prize; the guide's end
// is what enables it.
void BuildPrize(Objects& objs) {
    eng::GameObject* root = Get(objs, "RandomPrizeWindow");
    if (!root) return;
    Paragraph(GetComp<eng::Text>(objs, "SpeakText"));
    // Prize pictures may have any shape, so they are fitted into the 220 by 220 square without
    // being stretched.
    if (auto* img = GetComp<eng::Image>(objs, "AnimalImg")) img->preserveAspect = true;
    RandomPrizeController& prizes = RandomPrizeController::Instance();
    prizes.Bind(root, Get(objs, "shandong"), GameHelper::Instance());
    RandomGiftTimer::Instance().prizes = &prizes;
}

}  // namespace

// Ties resource names to the functions that build the rows, so this must run before anything asks
// for one of them. The names are plain strings: a name changed here has to be changed wherever it
// is requested too.
void RegisterFeaturePrefabs(eng::Engine& engine) {
    engine.RegisterResource("Prefabs/UI/QuestItem", MakeQuestItem);
    engine.RegisterResource("Prefabs/UI/Title", MakeTitle);
    engine.RegisterResource("Prefabs/UI/RankItem", MakeRankItem);
}

// Builds everything in one pass and returns the two parts that still need the session. The parents
// named in the main table but not declared in it, such as GuideLayer, RowBg and the window panels,
// must already be in objs.
FeatureParts BuildFeatures(eng::GameObject* canvasRoot, Objects& objs) {
    FeatureParts parts;
    // Comes first because the builders below look up the widgets that this call adds to objs.
    BuildLayout(canvasRoot, kWidgets, objs);
    // The background tap-catcher lies behind the row's other pictures.
    if (eng::GameObject* raw = Get(objs, "RawImage")) raw->SetSiblingIndex(0);
    if (eng::GameObject* bubble = Get(objs, "HeadSpeakDia")) {
        // Moves and resizes the bubble to 330 by 58. Its text is inset by 20 and 8, which leaves
        // 310 by 50 for the words.
        if (auto* rt = bubble->GetComponent<eng::RectTransform>()) rt->Set(TopLeft, {92, -202}, {330, 58});
        if (auto* t = GetComp<eng::Text>(objs, "SpeakDiaTxt")) {
            Paragraph(t);
            t->outline.reset();
            // Paragraph has just switched best fit off, so this must come after it. Long lines
            // then shrink from 18 down to 12 to stay inside the bubble.
            t->bestFit = true;
            t->minSize = 12;
            t->maxSize = 18;
        }
    }
    parts.story = BuildStory(objs);
    parts.guide = BuildGuide(objs);
    BuildQuests(objs);
    BuildAchievements(objs);
    BuildRank(objs);
    BuildRating(objs);
    BuildPrize(objs);
    BgHandleController::Instance().Bind(Get(objs, "RowBg"));
    HeadSpeakController::Instance().Bind(Get(objs, "HeadSpeakDia"));
    // The driver is added last, when the speech bubble is bound and the timer has its prize
    // controller, so it has nothing half built to drive.
    canvasRoot->AddComponent<EngagementDriver>()->Drive(HeadSpeakController::Instance(), RandomGiftTimer::Instance());
    return parts;
}

// Joins the story and the guide to the session and shows the story if it is due. Both listeners
// keep a reference to session, so it must live as long as these parts can raise their events.
// Either part may be null and is then skipped.
void StartFeatures(const FeatureParts& parts, PlaneGameManager& session) {
    // Sets the session's waiting time one past its limit, so the hint the guide asks for counts as
    // due at once and the player does not have to wait idle for it.
    if (Guide* guide = parts.guide)
        guide->mergeHintWanted.AddListener([&session] { session.guideTime = PlaneGameManager::guideTimeWait + 1; });
    BlackGuideView* story = parts.story;
    if (!story) return;
    // Bound before the story is shown, so its end can't be missed. The flag is stored before the
    // guide starts, so the story stays marked as seen even if the player quits during the guide.
    // Leaving halfway stores nothing, and both values are still 0 at the next start unless
    // NewPlayer has changed.
    story->finished.AddListener([&session] {
        SaveStore::Set("OpeningStory", 1);
        session.GamePlayGuide();
    });
    // A new player meets the story at the first start (and again until it was seen through).
    if (SaveStore::GetInt("NewPlayer") == 0 && SaveStore::GetInt("OpeningStory") == 0)
        story->gameObject()->SetActive(true);
}

}  // namespace borough
