/*
 * Holds the interface's layout as tables and turns parts of it into objects and screen geometry.
 * Three constant tables give the HUD's widgets, the windows' frames and the contents of the small
 * windows, and callers read them as spans. BuildWindowRoot makes one frame from its row and enters
 * the objects in the caller's map by name; the small windows' rows name those objects as parents,
 * so the frames have to exist first. On the built objects, SubtreeScreenRect measures a branch and
 * BoardArea uses it to find the space the HUD leaves for the board. No mutable state is kept here.
 */
#include "scenes/HudLayout.h"

#include "ui/Layout.h"
#include "ui/Palette.h"

#include <algorithm>
#include <string_view>

#include "core/Localization.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "services/Services.h"

namespace borough {
namespace {

using enum eng::AnchorPreset;
using enum WidgetKind;

// Colours in these tables are written 0xRRGGBBAA, with the alpha in the lowest byte, which is the
// byte BuildWindowRoot tests with 0xFF. This one has alpha 0 and stands in the Group rows, which
// hold other widgets and have no picture of their own.
constexpr uint32_t kShadowless = 0x00000000;
/// A clear button over a HUD figure: it takes presses and draws nothing to speak of.
constexpr uint32_t kPressArea = 0xffffff02;

// clang-format off
const WidgetDecl kHud[] = {
    // name                 parent           anchor        pos              size           kind    sprite                         colour      text            font hidden
    // --- top bar: player ---
    {"TopBar",              "",              StretchTop,   {0, 0},          {0, 200},      Panel,  "Sprites/UI/TopBar",           kBar,       "",             0, false},
    {"RowBg",               "TopBar",        TopLeft,      {8, -8},         {250, 104},    Panel,  "Sprites/UI/RowBg",            0x4d3a63ff, "",             0, false},
    {"PlayerHead",          "RowBg",         MiddleLeft,   {8, 0},          {84, 84},      Image,  "Sprites/UI/PlayerHead",       0xffd7a8ff, "",             0, false},
    {"LevelBadge",          "PlayerHead",    BottomRight,  {10, -8},        {42, 42},      Image,  "Sprites/UI/LevelBadge",       kWhite,     "",             0, false},
    {"playerLvText",        "LevelBadge",    MiddleCenter, {0, 1},          {34, 34},      Text,   "",                            kCream,     "=1",           24, false},
    {"playerNameText",      "RowBg",         TopLeft,      {100, -8},       {146, 30},     Text,   "",                            kCream,     "UiDefaultName", 22, false},
    {"ExpBarBg",            "RowBg",         TopLeft,      {100, -42},      {126, 28},     Panel,  "Sprites/UI/ExpBarBg",         0x1c1326ff, "",             0, false},
    {"expImg",              "ExpBarBg",      MiddleLeft,   {2, 0},          {0, 24},       Panel,  "Sprites/UI/ExpBar",           kMint,      "",             0, false},
    {"RankIcon",            "RowBg",         TopLeft,      {100, -76},      {24, 24},      Image,  "Sprites/UI/Trophy",           kGold,      "",             0, false},
    {"rankingText",         "RowBg",         TopLeft,      {128, -74},      {118, 26},     Text,   "",                            kCream,     "=--",          20, false},
    {"HeadSpeakDia",        "RowBg",         TopLeft,      {60, 30},        {170, 44},     Panel,  "Sprites/UI/SpeechBubble",     0xfffaf0ff, "",             0, true},
    // --- top bar: money ---
    {"CoinChip",            "TopBar",        TopRight,     {-8, -8},        {262, 52},     Panel,  "Sprites/UI/Chip",             kChip,      "",             0, false},
    {"CoinIcon",            "CoinChip",      MiddleLeft,   {4, 0},          {46, 46},      Image,  "Sprites/UI/Coin",             kGold,      "",             0, false},
    {"coinText",            "CoinChip",      MiddleLeft,   {56, 0},         {200, 48},     Text,   "",                            kGold,      "=0",           34, false},
    {"DiamondChip",         "TopBar",        TopRight,     {-8, -66},       {126, 44},     Panel,  "Sprites/UI/Chip",             kChip,      "",             0, false},
    {"diamondImg",          "DiamondChip",   MiddleLeft,   {4, 0},          {38, 38},      Image,  "Sprites/UI/Diamond",          kAqua,      "",             0, false},
    {"diamondText",         "DiamondChip",   MiddleLeft,   {46, 0},         {76, 40},      Text,   "",                            kAqua,      "=0",           26, false},
    {"PathCoinChip",        "TopBar",        TopRight,     {-142, -66},     {126, 44},     Panel,  "Sprites/UI/Chip",             kChip,      "",             0, false},
    {"PathCoinIcon",        "PathCoinChip",  MiddleLeft,   {4, 0},          {38, 38},      Image,  "Sprites/UI/PathCoin",         kMint,      "",             0, false},
    {"pathCoinText",        "PathCoinChip",  MiddleLeft,   {46, 0},         {76, 40},      Text,   "",                            kMint,      "=0",           26, false},
    // --- income strip ---
    {"IncomeChip",          "TopBar",        TopCenter,    {0, -122},       {300, 40},     Panel,  "Sprites/UI/Chip",             kChip,      "",             0, false},
    {"IncomeIcon",          "IncomeChip",    MiddleLeft,   {6, 0},          {32, 32},      Image,  "Sprites/UI/CoinStack",        kGold,      "",             0, false},
    {"incomeSecText",       "IncomeChip",    MiddleLeft,   {44, 0},         {160, 36},     Text,   "",                            kCream,     "=0/s",         24, false},
    {"playerBuffText",      "IncomeChip",    MiddleRight,  {-8, 0},         {92, 32},      Text,   "",                            kGold,      "=x1",          18, false},
    // --- boosts ---
    {"buffIncomeIcon",      "TopBar",        TopLeft,      {8, -164},       {160, 28},     Panel,  "Sprites/UI/BuffIncome",       0xff8a3dc0, "",             0, false},
    {"buffIncomeText",      "buffIncomeIcon",MiddleCenter, {0, 0},          {156, 26},     Text,   "",                            kCream,     "",             18, false},
    {"buffSpeedIcon",       "TopBar",        TopRight,     {-8, -164},      {160, 28},     Panel,  "Sprites/UI/BuffSpeed",        0x4fa3ffc0, "",             0, false},
    {"buffSpeedText",       "buffSpeedIcon", MiddleCenter, {0, 0},          {156, 26},     Text,   "",                            kCream,     "",             18, false},
    {"goldRainEffect",      "",              TopCenter,    {0, -40},        {540, 10},     Effect, "Sprites/FX/GoldRain",         kGold,      "",             0, false},
    {"shandong",            "TopBar",        TopLeft,      {4, -4},         {92, 92},      Image,  "Sprites/UI/Flash",            0xfff59dc0, "",             0, true},
    // --- right column ---
    {"spin",                "",              TopRight,     {-12, -214},     {78, 78},      Group,  "",                            kShadowless,"",             0, false},
    {"ShowDialWindow",      "spin",          StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnWheel",         kWhite,     "UiLuckyWheel", 16, false},
    {"dailyBtn",            "",              TopRight,     {-12, -318},     {78, 78},      Group,  "",                            kShadowless,"",             0, true},
    {"ShowDailyRewardWindow1","dailyBtn",    StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnGift",          kWhite,     "UiDailyReward",16, false},
    {"m_taskBtn",           "",              TopRight,     {-12, -422},     {78, 78},      Group,  "",                            kShadowless,"",             0, true},
    {"ShowquestsView",      "m_taskBtn",     StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnQuests",        kWhite,     "UiQuests",     16, false},
    {"newTipObj",           "m_taskBtn",     TopRight,     {6, 6},          {26, 26},      Image,  "Sprites/UI/Badge",            kCoral,     "",             0, true},
    {"questsNewObj",        "m_taskBtn",     TopLeft,      {-6, 6},         {26, 26},      Image,  "Sprites/UI/BadgeStar",        kGold,      "",             0, true},
    {"PlayerBtn",           "",              TopRight,     {-12, -526},     {78, 78},      Group,  "",                            kShadowless,"",             0, false},
    {"ShowMenuInfoWindow",  "PlayerBtn",     StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnPlayer",        kWhite,     "UiPlayer",     16, false},
    {"MoreBtn",             "",              TopRight,     {-12, -630},     {78, 78},      Group,  "",                            kShadowless,"",             0, false},
    {"ShowMoreLayerWindow", "MoreBtn",       StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnMore",          kWhite,     "UiMore",       16, false},
    // --- left column ---
    {"speedBtn",            "",              TopLeft,      {12, -214},      {78, 78},      Group,  "",                            kShadowless,"",             0, false},
    {"ShowSpeedUpWindow",   "speedBtn",      StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnSpeed",         kWhite,     "UiSpeedUp",    16, false},
    {"m_skillUpBtn",        "",              TopLeft,      {12, -318},      {78, 78},      Group,  "",                            kShadowless,"",             0, true},
    {"Showm_skillUpWindow", "m_skillUpBtn",  StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnSkills",        kWhite,     "UiSkills",     16, false},
    {"ExchangeBtn",         "",              TopLeft,      {12, -422},      {78, 78},      Group,  "",                            kShadowless,"",             0, false},
    {"ShowMenuCurrencyExchangeWindow","ExchangeBtn",StretchAll,{0, 0},      {0, 0},        Button, "Sprites/UI/BtnExchange",      kWhite,     "UiExchange",   16, false},
    {"m_mergeBoxBtn",       "",              TopLeft,      {12, -526},      {78, 104},      Group,  "",                            kShadowless,"",             0, true},
    {"ClickBox",            "m_mergeBoxBtn", TopCenter,    {0, 0},          {78, 78},      Button, "Sprites/UI/BtnMergeBox",      kWhite,     "UiMergeBox",   16, false},
    {"pathCapacity",        "TopBar",        TopLeft,      {8, -122},       {106, 40},     Panel,  "Sprites/UI/Chip",             kChip,      "",             0, false},
    {"PathIcon",            "pathCapacity",  MiddleLeft,   {4, 0},          {26, 26},      Image,  "Sprites/UI/Citizen",          kMint,      "",             0, false},
    {"pathContent",         "pathCapacity",  MiddleLeft,   {32, 0},         {70, 30},      Text,   "",                            kCream,     "=0 / 0",       20, false},
    {"NewAnimalBar",        "TopBar",        TopCenter,    {0, -158},       {196, 40},     Group,  "",                            kShadowless,"",             0, false},
    // --- bottom bar ---
    {"BottomBar",           "",              StretchBottom,{0, 0},          {0, 150},      Panel,  "Sprites/UI/BottomBar",        kBar,       "",             0, false},
    {"shopBtn",             "BottomBar",     MiddleLeft,   {16, 0},         {110, 110},    Group,  "",                            kShadowless,"",             0, true},
    {"ShowShop",            "shopBtn",       StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnShop",          kWhite,     "UiShop",       22, false},
    {"shopFreeIcon",        "shopBtn",       TopRight,     {8, 8},          {46, 30},      Panel,  "Sprites/UI/BadgeFree",        kCoral,     "",             0, true},
    {"ShopFreeText",        "shopFreeIcon",  MiddleCenter, {0, 0},          {46, 30},      Text,   "",                            kCream,     "Free",         16, false},
    {"showBuild",           "BottomBar",     MiddleCenter, {0, 14},         {160, 160},    Group,  "",                            kShadowless,"",             0, false},
    {"GetBuildByCoin",      "showBuild",     StretchAll,   {0, 0},          {0, 0},        Button, "Sprites/UI/BtnBuy",           kWhite,     "",             0, false},
    {"m_showBuildProgressImage","showBuild", MiddleCenter, {0, 4},          {140, 140},    Radial, "Sprites/UI/BuyRing",          0x5fd35fff, "",             0, false},
    {"showBuildImg",        "showBuild",     MiddleCenter, {0, 4},          {118, 118},    Image,  "Sprites/UI/BuyDisc",          0xfff4dcff, "",             0, false},
    {"showBuildIconParent", "showBuild",     MiddleCenter, {0, 10},         {92, 92},      Group,  "",                            kShadowless,"",             0, false},
    {"m_showAnimalImage",   "showBuildIconParent",StretchAll,{0, 0},        {0, 0},        Image,  "Sprites/Build/Build1",        0xd9a066ff, "",             0, false},
    {"LevelTag",            "showBuild",     TopLeft,      {-4, 4},         {48, 48},      Image,  "Sprites/UI/LevelBadge",       kWhite,     "",             0, false},
    {"m_showAnimalLevelText","LevelTag",     MiddleCenter, {0, 1},          {40, 40},      Text,   "",                            kCream,     "=1",           24, false},
    {"PriceTag",            "showBuild",     BottomCenter, {0, -4},         {144, 40},     Panel,  "Sprites/UI/PriceTag",         kChip,      "",             0, false},
    {"PriceCoin",           "PriceTag",      MiddleLeft,   {6, 0},          {28, 28},      Image,  "Sprites/UI/Coin",             kGold,      "",             0, false},
    {"showBuildPriceText",  "PriceTag",      MiddleLeft,   {38, 0},         {108, 36},     Text,   "",                            kGold,      "=0",           24, false},
    // Over the quick-buy button: a better level the coins pay for (hidden while there is none).
    {"betterBuy",           "BottomBar",     MiddleCenter, {0, 122},        {300, 40},     Button, "Sprites/UI/PriceTag",         kChip,      "",             0, true},
    {"betterBuyText",       "betterBuy",     StretchAll,   {0, 0},          {-12, 0},      Text,   "",                            kGold,      "",             20, false},
    {"trash",               "BottomBar",     MiddleRight,  {-16, 0},        {110, 110},    Panel,  "Sprites/UI/TrashZone",        0x9a88b0ff, "",             0, false},
    {"recycle",             "trash",         MiddleCenter, {0, 10},         {64, 64},      Image,  "Sprites/UI/Recycle",          0xb9e4c9ff, "",             0, false},
    {"TrashLabel",          "trash",         BottomCenter, {0, 4},          {110, 26},     Text,   "",                            kCream,     "UiTrash",      18, false},
    {"trashSmokeEffect",    "trash",         MiddleCenter, {0, 0},          {10, 10},      Effect, "Sprites/FX/Smoke",            0xd8d8d8ff, "",             0, false},
    // --- holders ---
    {"coinContant",         "",              StretchAll,   {0, 0},          {0, 0},        Group,  "",                            kShadowless,"",             0, false},
    {"destinationEffect",   "CoinChip",      MiddleLeft,   {26, 0},         {10, 10},      Effect, "Sprites/FX/Sparkle",          kGold,      "",             0, false},
    {"guideEffec",          "showBuild",     MiddleCenter, {0, 0},          {10, 10},      Effect, "Sprites/FX/Sparkle",          0xffffffff, "",             0, false},
    // --- what the figures say when pressed (clear buttons over them; each opens its window) ---
    {"NewAnimalBarLabel",   "NewAnimalBar",  BottomCenter, {0, -16},        {196, 22},     Text,   "",                            kCream,     "UiNextBuilding", 17, false},
    {"ShowPlayerPanel",     "PlayerHead",    StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowCoinInfo",        "CoinChip",      StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowDiamondInfo",     "DiamondChip",   StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowPathCoinExchange","PathCoinChip",  StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowIncomeInfo",      "IncomeChip",    StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowBoostInfo",       "buffIncomeIcon",StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowSpeedUpFromChip", "buffSpeedIcon", StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowRoadInfo",        "pathCapacity",  StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
    {"ShowNextBuildingInfo","NewAnimalBar",  StretchAll,   {0, 0},          {0, 0},        Button, "",                            kPressArea, "",             0, false},
};

// The small windows built with this issue; parents are window roots.
const WidgetDecl kSmall[] = {
    // Warning toast (a strip in the middle of the screen, not a window with a backdrop)
    {"WarningPanel",        "Warning",       MiddleCenter, {0, 120},        {440, 76},     Panel,  "Sprites/UI/Toast",            0x2a1d38ee, "",             0, false},
    {"m_text",              "WarningPanel",  StretchAll,   {0, 0},          {-20, -6},     Text,   "",                            kCream,     "",             24, false},
    // The result pop-up of a sale (over the board, above the bottom bar; presses go through)
    {"RewardNoticePanel",   "rewardNotice",  BottomCenter, {0, 190},        {380, 64},     Panel,  "Sprites/UI/Toast",            0x2a1d38ee, "",             0, false},
    {"rewardNoticeIcon",    "RewardNoticePanel", MiddleLeft, {10, 0},       {46, 46},      Image,  "Sprites/UI/Coin",             kGold,      "",             0, false},
    {"rewardNoticeText",    "RewardNoticePanel", MiddleLeft, {64, 0},       {306, 56},     Text,   "",                            kGold,      "",             24, false},
    // Player panel: tabs, pages, sound switches
    {"TabBtns",             "MenuInfoWindowPanel", TopCenter, {0, -70},     {420, 52},     Group,  "",                            kShadowless,"",             0, false},
    {"ChangeTabBtnState0",  "TabBtns",       MiddleLeft,   {0, 0},          {102, 50},     Button, "Sprites/UI/Tab",              0x6b5a7aff, "UiPlayerInfo", 16, false},
    {"ChangeTabBtnState1",  "TabBtns",       MiddleLeft,   {106, 0},        {102, 50},     Button, "Sprites/UI/Tab",              0x6b5a7aff, "ACHIEVEMENTS", 16, false},
    {"ChangeTabBtnState2",  "TabBtns",       MiddleLeft,   {212, 0},        {102, 50},     Button, "Sprites/UI/Tab",              0x6b5a7aff, "UiSettings",   16, false},
    {"ChangeTabBtnState3",  "TabBtns",       MiddleLeft,   {318, 0},        {102, 50},     Button, "Sprites/UI/Tab",              0x6b5a7aff, "UiStatistics", 16, false},
    {"UserInfoLayer",       "MenuInfoWindowPanel", StretchAll, {0, 0},      {0, 0},        Group,  "",                            kShadowless,"",             0, false},
    {"InfoAvatar",          "UserInfoLayer", TopLeft,      {30, -124},      {80, 80},      Image,  "Sprites/UI/PlayerHead",       kWhite,     "",             0, false},
    {"InfoName",            "UserInfoLayer", TopLeft,      {126, -146},     {320, 36},     Text,   "",                            kCream,     "UiDefaultName",26, false},
    {"InfoLevelLabel",      "UserInfoLayer", TopLeft,      {30, -230},      {180, 34},     Text,   "",                            kCream,     "UiLevel",      22, false},
    {"InfoLv",              "UserInfoLayer", TopRight,     {-30, -230},     {180, 34},     Text,   "",                            kGold,      "=1",           24, false},
    {"InfoEarnedLabel",     "UserInfoLayer", TopLeft,      {30, -280},      {220, 34},     Text,   "",                            kCream,     "UiTotalEarned",22, false},
    {"InfoCoins",           "UserInfoLayer", TopRight,     {-30, -280},     {200, 34},     Text,   "",                            kGold,      "=0",           24, false},
    {"InfoIncomeLabel",     "UserInfoLayer", TopLeft,      {30, -330},      {240, 34},     Text,   "",                            kCream,     "UiIncomeBase", 22, false},
    {"InfoIncome",          "UserInfoLayer", TopRight,     {-30, -330},     {200, 34},     Text,   "",                            kMint,      "=0",           24, false},
    // The HUD's figure, with the boosts in force, beside the base one.
    {"InfoIncomeNowLabel",  "UserInfoLayer", TopLeft,      {30, -380},      {240, 34},     Text,   "",                            kCream,     "UiIncomeNow",  22, false},
    {"InfoIncomeNow",       "UserInfoLayer", TopRight,     {-30, -380},     {200, 34},     Text,   "",                            kMint,      "=0",           24, false},
    {"InfoRankLabel",       "UserInfoLayer", TopLeft,      {30, -430},      {180, 34},     Text,   "",                            kCream,     "UiRank",       22, false},
    {"InfoRank",            "UserInfoLayer", TopRight,     {-30, -430},     {200, 34},     Text,   "",                            kCream,     "=--",          24, false},
    {"ShowAlbumWindow",     "UserInfoLayer", BottomCenter, {0, 28},         {240, 60},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiAlbum",      22, false},
    {"AchievementLayer",    "MenuInfoWindowPanel", StretchAll, {0, 0},      {0, 0},        Group,  "",                            kShadowless,"",             0, true},
    // The page lists the achievements themselves under the count of those claimed (the tab names the page).
    {"CollectText",         "AchievementLayer", TopCenter, {0, -110},       {380, 40},     Text,   "",                            kCream,     "ACHIEVEMENTS", 24, true},
    {"AchieveCountLabel",   "AchievementLayer", TopLeft,   {30, -126},      {260, 34},     Text,   "",                            kCream,     "UiAchievementsClaimed", 22, false},
    {"AchieveCount",        "AchievementLayer", TopRight,  {-30, -126},     {140, 34},     Text,   "",                            kGold,      "=0 / 10",      24, false},
    {"AchieveBestLabel",    "AchievementLayer", TopLeft,   {30, -164},      {220, 34},     Text,   "",                            kCream,     "UiBestBuilding", 22, false},
    {"AchieveBest",         "AchievementLayer", TopRight,  {-30, -164},     {200, 34},     Text,   "",                            kGold,      "=",            22, false},
    {"AchieveScroll",       "AchievementLayer", TopCenter, {0, -204},       {480, 386},    Blocker,"",                            0x00000001, "",             0, false},
    {"AchieveContent",      "AchieveScroll",    TopCenter, {0, 0},          {480, 0},      Group,  "",                            kShadowless,"",             0, false},
    {"AchieveHint",         "AchievementLayer", TopCenter, {0, -260},       {400, 60},     Text,   "",                            0xd8c8ecff, "UiAchievementsEmpty", 20, true},
    {"SettingLayer",        "MenuInfoWindowPanel", StretchAll, {0, 0},      {0, 0},        Group,  "",                            kShadowless,"",             0, true},
    // One row per setting: the label, then a switch or "<" value ">" (volumes step by 10 %).
    {"SoundLabel",          "SettingLayer",  TopLeft,      {30, -140},      {140, 44},     Text,   "",                            kCream,     "UiSound",      22, false},
    {"SoundVolumeDown",     "SettingLayer",  TopRight,     {-262, -140},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=-",           24, false},
    {"SoundVolumeText",     "SettingLayer",  TopRight,     {-176, -140},    {82, 44},      Text,   "",                            kGold,      "=",            22, false},
    {"SoundVolumeUp",       "SettingLayer",  TopRight,     {-128, -140},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=+",           24, false},
    {"SetSoundEffect",      "SettingLayer",  TopRight,     {-24, -138},     {92, 40},      Button, "Sprites/UI/Switch",           0x4d3a63ff, "",             0, false},
    {"MusicLabel",          "SettingLayer",  TopLeft,      {30, -204},      {140, 44},     Text,   "",                            kCream,     "UiMusic",      22, false},
    {"MusicVolumeDown",     "SettingLayer",  TopRight,     {-262, -204},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=-",           24, false},
    {"MusicVolumeText",     "SettingLayer",  TopRight,     {-176, -204},    {82, 44},      Text,   "",                            kGold,      "=",            22, false},
    {"MusicVolumeUp",       "SettingLayer",  TopRight,     {-128, -204},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=+",           24, false},
    {"SetSoundMusic",       "SettingLayer",  TopRight,     {-24, -202},     {92, 40},      Button, "Sprites/UI/Switch",           0x4d3a63ff, "",             0, false},
    {"LanguageLabel",       "SettingLayer",  TopLeft,      {30, -268},      {140, 44},     Text,   "",                            kCream,     "UiLanguage",   22, false},
    {"LanguagePrev",        "SettingLayer",  TopRight,     {-262, -268},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=<",           24, false},
    {"LanguageText",        "SettingLayer",  TopRight,     {-72, -268},     {186, 44},     Text,   "",                            kGold,      "=",            22, false},
    {"LanguageNext",        "SettingLayer",  TopRight,     {-24, -268},     {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=>",           24, false},
    {"NotationLabel",       "SettingLayer",  TopLeft,      {30, -332},      {140, 44},     Text,   "",                            kCream,     "UiNumbers",    22, false},
    {"NotationPrev",        "SettingLayer",  TopRight,     {-262, -332},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=<",           24, false},
    {"NotationText",        "SettingLayer",  TopRight,     {-72, -332},     {186, 44},     Text,   "",                            kGold,      "=",            20, false},
    {"NotationNext",        "SettingLayer",  TopRight,     {-24, -332},     {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=>",           24, false},
    {"TextSizeLabel",       "SettingLayer",  TopLeft,      {30, -396},      {140, 44},     Text,   "",                            kCream,     "UiTextSize",   22, false},
    {"TextSizeDown",        "SettingLayer",  TopRight,     {-262, -396},    {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=-",           24, false},
    {"TextSizeText",        "SettingLayer",  TopRight,     {-72, -396},     {186, 44},     Text,   "",                            kGold,      "=",            22, false},
    {"TextSizeUp",          "SettingLayer",  TopRight,     {-24, -396},     {44, 44},      Button, "Sprites/UI/Tab",              0x6b5a7aff, "=+",           24, false},
    {"ReducedMotionLabel",  "SettingLayer",  TopLeft,      {30, -460},      {300, 44},     Text,   "",                            kCream,     "UiReducedMotion", 22, false},
    {"SetReducedMotion",    "SettingLayer",  TopRight,     {-24, -462},     {92, 40},      Button, "Sprites/UI/Switch",           0x4d3a63ff, "",             0, false},
    // Badges with a shape per band of levels and lit plots with an outline: nothing told by colour alone.
    {"ColourSafeLabel",     "SettingLayer",  TopLeft,      {30, -524},      {300, 44},     Text,   "",                            kCream,     "UiColourSafe", 22, false},
    {"SetColourSafe",       "SettingLayer",  TopRight,     {-24, -526},     {92, 40},      Button, "Sprites/UI/Switch",           0x4d3a63ff, "",             0, false},
    // The save carried out and back (shown only where this machine can), its last result under it.
    {"SaveTransfer",        "SettingLayer",  TopCenter,    {0, -594},       {420, 56},     Group,  "",                            kShadowless,"",             0, false},
    {"CopySave",            "SaveTransfer",  MiddleLeft,   {0, 0},          {204, 56},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiSaveCopy",   20, false},
    {"PasteSave",           "SaveTransfer",  MiddleRight,  {0, 0},          {204, 56},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiSavePaste",  20, false},
    {"SaveResultText",      "SettingLayer",  TopCenter,    {0, -660},       {420, 70},     Text,   "",                            0xd8c8ecff, "=",            18, false},
    // The question before a paste replaces the town (over the whole settings page).
    {"SavePasteConfirm",    "SettingLayer",  StretchAll,   {0, 0},          {0, 0},        Panel,  "",                            0x140b1ee6, "",             0, true},
    {"SavePasteBox",        "SavePasteConfirm", MiddleCenter, {0, -40},     {440, 320},    Panel,  "Sprites/UI/WindowPanel",      0x3b2a4dff, "",             0, false},
    {"SaveReplaceTitle",    "SavePasteBox",  TopCenter,    {0, -20},        {400, 40},     Text,   "",                            kGold,      "UiSaveReplaceTitle", 26, false},
    {"SaveReplaceText",     "SavePasteBox",  TopCenter,    {0, -70},        {400, 140},    Text,   "",                            kCream,     "UiSaveReplaceText",  20, false},
    {"SaveReplace",         "SavePasteBox",  BottomLeft,   {20, 24},        {190, 60},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiSaveReplace", 22, false},
    {"SaveReplaceCancel",   "SavePasteBox",  BottomRight,  {-20, 24},       {190, 60},     Button, "Sprites/UI/BtnRate",          0x6b5a7aff, "UiCancel",     22, false},
    // The statistics page: one labelled number a row.
    {"StatisticsLayer",     "MenuInfoWindowPanel", StretchAll, {0, 0},      {0, 0},        Group,  "",                            kShadowless,"",             0, true},
    {"StatLabel0",          "StatisticsLayer", TopLeft,   {30, -140},      {230, 40},     Text,   "",                            kCream,     "UiStatCoinsEarned", 20, false},
    {"StatValue0",          "StatisticsLayer", TopRight,  {-30, -140},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel1",          "StatisticsLayer", TopLeft,   {30, -194},      {230, 40},     Text,   "",                            kCream,     "UiStatMerges", 20, false},
    {"StatValue1",          "StatisticsLayer", TopRight,  {-30, -194},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel2",          "StatisticsLayer", TopLeft,   {30, -248},      {230, 40},     Text,   "",                            kCream,     "UiStatBought", 20, false},
    {"StatValue2",          "StatisticsLayer", TopRight,  {-30, -248},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel3",          "StatisticsLayer", TopLeft,   {30, -302},      {230, 40},     Text,   "",                            kCream,     "UiStatSold", 20, false},
    {"StatValue3",          "StatisticsLayer", TopRight,  {-30, -302},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel4",          "StatisticsLayer", TopLeft,   {30, -356},      {230, 40},     Text,   "",                            kCream,     "UiStatBestBuilding", 20, false},
    {"StatValue4",          "StatisticsLayer", TopRight,  {-30, -356},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel5",          "StatisticsLayer", TopLeft,   {30, -410},      {230, 40},     Text,   "",                            kCream,     "UiStatTimePlayed", 20, false},
    {"StatValue5",          "StatisticsLayer", TopRight,  {-30, -410},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel6",          "StatisticsLayer", TopLeft,   {30, -464},      {230, 40},     Text,   "",                            kCream,     "UiStatAwayPaid", 20, false},
    {"StatValue6",          "StatisticsLayer", TopRight,  {-30, -464},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel7",          "StatisticsLayer", TopLeft,   {30, -518},      {230, 40},     Text,   "",                            kCream,     "UiStatBoxesOpened", 20, false},
    {"StatValue7",          "StatisticsLayer", TopRight,  {-30, -518},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel8",          "StatisticsLayer", TopLeft,   {30, -572},      {230, 40},     Text,   "",                            kCream,     "UiStatVideosWatched", 20, false},
    {"StatValue8",          "StatisticsLayer", TopRight,  {-30, -572},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    {"StatLabel9",          "StatisticsLayer", TopLeft,   {30, -626},      {230, 40},     Text,   "",                            kCream,     "UiStatPrizesWon", 20, false},
    {"StatValue9",          "StatisticsLayer", TopRight,  {-30, -626},     {200, 40},     Text,   "",                            kGold,      "=",            22, false},
    // Congratulation window
    {"icon",                "congratulationViewPanel", MiddleCenter, {0, 40}, {180, 200},  Image,  "Sprites/UI/RewardIcon",       kGold,      "",             0, false},
    {"frameIcon",           "congratulationViewPanel", MiddleCenter, {0, 40}, {200, 220},  Panel,  "Sprites/UI/Frame",            0xffffff40, "",             0, true},
    {"des",                 "congratulationViewPanel", MiddleCenter, {0, -100}, {400, 60}, Text,   "",                            kCream,     "",             24, false},
    {"text2",               "congratulationViewPanel", MiddleCenter, {0, -150}, {400, 40}, Text,   "",                            kMint,      "IncomePackDes",18, true},
    {"commonReward",        "congratulationViewPanel", BottomCenter, {0, 30}, {300, 60},   Group,  "",                            kShadowless,"",             0, false},
    // The explanation of a pressed HUD figure
    {"HudInfoIcon",         "HudInfoWindowPanel", TopCenter, {0, -84},      {96, 96},      Image,  "Sprites/UI/Coin",             kGold,      "",             0, false},
    {"HudInfoBody",         "HudInfoWindowPanel", MiddleCenter, {0, -10},   {380, 170},    Text,   "",                            kCream,     "",             22, false},
    {"HudInfoAction",       "HudInfoWindowPanel", BottomCenter, {0, 30},    {260, 66},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiOpenShop",   24, false},
    // Notice of a repaired save
    {"saveNoticeText",      "saveNoticePanel", MiddleCenter, {0, 24},       {400, 220},    Text,   "",                            kCream,     "",             22, false},
    {"saveNoticeOk",        "saveNoticePanel", BottomCenter, {0, 36},       {220, 70},     Button, "Sprites/UI/BtnRate",          kOrange,    "UiConfirm",    24, false},
    // Banner
    {"BannerParts",         "BannerWindow",  BottomCenter, {0, 160},        {500, 90},     Panel,  "Sprites/UI/Banner",           0xffd66bff, "",             0, false},
    {"BannerText",          "BannerParts",   MiddleCenter, {0, 0},          {380, 80},     Text,   "",                            0x3b2a4dff, "UiCoinPackText",20, false},
    {"BannerStar",          "BannerParts",   MiddleLeft,   {10, 0},         {60, 60},      Image,  "Sprites/UI/Star",             kOrange,    "",             0, false},
    {"BannerRibbon",        "BannerParts",   TopCenter,    {0, 20},         {200, 30},     Panel,  "Sprites/UI/Ribbon",           kCoral,     "",             0, false},
    {"HideBanner",          "BannerParts",   TopRight,     {10, 10},        {44, 44},      Button, "Sprites/UI/Close",            kWhite,     "",             22, false},
};

// One row gives a window's field name, title key, panel size and colour. The field is also the
// stem of the object names BuildWindowRoot derives, such as "store", "storeBackdrop" and
// "storePanel", so it must stay unique and match the parents named in kSmall. A size of 0 means a
// window without a panel, and the colour then belongs to the backdrop. Row order matters where
// windows overlap: LandmarksWindow comes after MenuCurrencyExchangeWindow because it shows above
// it.
const WindowDecl kWindows[] = {
    {"store",                      "UiShop",            {500, 760}, 0x4d3a63ff},
    {"buildingFreeUp",             "UiFreeUpgrade",     {460, 560}, 0x4d3a63ff},
    {"OfflineWindow",              "UiOfflineEarnings", {460, 560}, 0x4d3a63ff},
    {"DailyRewardWindow1",         "UiDailyReward",     {480, 640}, 0x4d3a63ff},
    {"MoreLayerWindow",            "UiMore",            {500, 720}, 0x4d3a63ff},
    {"SpeedUpWindow",              "UiSpeedUp",         {500, 560}, 0x4d3a63ff},
    {"m_skillUpWindow",            "UiSkills",          {500, 720}, 0x4d3a63ff},
    {"DialWindow",                 "UiLuckyWheel",      {520, 820}, 0x3b2a4dff},
    {"MenuCurrencyExchangeWindow", "UiExchange",        {520, 820}, 0x3b2a4dff},
    {"LandmarksWindow",            "UiLandmarks",       {500, 800}, 0x4d3a63ff},  // over the exchange it opens from
    {"MenuInfoWindow",             "UiPlayer",          {480, 740}, 0x4d3a63ff},
    {"AlbumWindow",                "UiAlbum",           {500, 800}, 0x4d3a63ff},
    {"questsView",                 "UiQuests",          {500, 760}, 0x4d3a63ff},
    {"RankWindow",                 "UiLeaderboard",     {500, 760}, 0x4d3a63ff},
    {"buildingUnlock",             "UiNewBuilding",     {480, 640}, 0x4d3a63ff},
    {"lvUpView",                   "UiLevelUp",         {480, 640}, 0x4d3a63ff},
    {"RandomPrizeWindow",          "UiRandomPrize",     {460, 520}, 0x4d3a63ff},
    {"CommonAdsWindow",            "UiBalloonTitle",    {460, 560}, 0x4d3a63ff},
    {"congratulationView",         "UiCongratulations", {460, 520}, 0x4d3a63ff},
    {"commentWindowView",          "UiRateTitle",       {440, 440}, 0x4d3a63ff},
    {"GuideLayer",                 "",                  {0, 0},     0x00000000},
    {"blackGuideView",             "",                  {0, 0},     0x000000a0},
    {"Loading",                    "UiLoading",         {300, 160}, 0x2a1d38ee},
    {"HudInfoWindow",              "UiCoinsInfoTitle",  {440, 440}, 0x4d3a63ff},
    {"saveNotice",                 "SaveNoticeTitle",   {460, 420}, 0x4d3a63ff},
};
// clang-format on

}  // namespace

// The span is a view of a table with static storage, so it copies nothing and stays valid for the
// whole run. In this table a row follows the row it names as its parent (TopBar, RowBg,
// PlayerHead, LevelBadge, playerLvText), so a front-to-back walk meets the parent first. Keep that
// order when adding rows.
std::span<const WidgetDecl> HudLayout() { return kHud; }
// Rows here do not refer to one another, so their order carries stacking and not dependency. One
// row is the input for one BuildWindowRoot call.
std::span<const WindowDecl> WindowLayout() { return kWindows; }
// Many rows hang from a panel made by BuildWindowRoot, such as "MenuInfoWindowPanel" or
// "saveNoticePanel", so the rows of WindowLayout have to be built before these. Parents that are
// rows of this table stand above their children, as SavePasteConfirm, SavePasteBox and SaveReplace
// do.
std::span<const WidgetDecl> SmallWindowLayout() { return kSmall; }

// Finds the smallest screen rectangle around an object and its descendants by walking the tree and
// widening two corners. Active state is not looked at here, so a hidden child still counts if its
// rectangle has a size. The result is a snapshot of the layout at the time of the call: after a
// change of screen size or of the widgets it has to be asked for again.
eng::Rect SubtreeScreenRect(eng::GameObject* obj) {
    // The corners start inside out, the low one far above and the high one far below real
    // coordinates, so the first rectangle found replaces both. If none is found they stay inside
    // out, which the last line of the method recognises.
    eng::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // A lambda has no name to call itself by, so it receives itself as the parameter self and
    // passes it on at each step down. The corners are captured by reference and gather the result
    // across the whole walk.
    auto visit = [&](auto& self, eng::GameObject* o) -> void {
        // An object without a RectTransform adds nothing itself, but the walk still goes on to its
        // children below.
        if (auto* rt = o->GetComponent<eng::RectTransform>()) {
            // Read once and kept, so the size test and both corners work from the same figures.
            const eng::Rect r = rt->ScreenRect();
            // Empty rectangles are left out because their position alone would stretch the result.
            // The bar "expImg", for example, starts with width 0 in kHud and adds nothing until it
            // has been given a width. Both sides must be positive, so a holder with a width but
            // height 0, such as AchieveContent, is skipped too.
            if (r.width > 0 && r.height > 0) {
                // Example: a rectangle at (10, 20) sized 30 by 40, then one at (0, 50) sized 20 by
                // 20. The low corner goes from (10, 20) to (0, 20), since x and y are compared
                // separately and may come from different objects.
                lo = {std::min(lo.x, r.x), std::min(lo.y, r.y)};
                // In the same example the high corner is (40, 60) after the first rectangle and
                // (40, 70) after the second, so the union is 40 wide and 50 high.
                hi = {std::max(hi.x, r.xMax()), std::max(hi.y, r.yMax())};
            }
        }
        // Children are visited even when the object itself was skipped, and they may reach outside
        // their parent. The label under NewAnimalBar does so, and a measure of the parent alone
        // would miss it.
        for (eng::GameObject* c : o->children()) self(self, c);
    };
    // A null object is accepted and leaves the corners untouched, so it gives the same empty
    // result as a branch without sized rectangles. BoardArea can therefore pass on a map entry
    // without checking its pointer.
    if (obj) visit(visit, obj);
    // One counted rectangle is enough to make lo.x smaller than hi.x, because its width is above
    // 0. The test on x alone thus tells "nothing found" from a real result, and callers see the
    // first case as a default Rect, whose width BoardArea tests.
    return lo.x > hi.x ? eng::Rect{} : eng::Rect::MinMax(lo, hi);
}

// Raises the type size of the texts under the canvas to at least kHudMinFont, leaving the branch
// at popLayer alone. Values are raised and not lowered, so a second run changes nothing more. It
// works on the texts present at the time of the call; texts created later keep their own size
// until it is run again.
void KeepHudTextsReadable(eng::GameObject* canvasRoot, const eng::GameObject* popLayer) {
    // The same self-passing recursion as in SubtreeScreenRect. popLayer is captured by value as a
    // pointer and serves for comparison alone.
    auto visit = [popLayer](auto& self, eng::GameObject* o) -> void {
        // This test stands before the text is touched and before the children are visited, so
        // returning here keeps the layer and everything below it as it was. With a null popLayer
        // it does not match and the whole canvas is treated.
        if (o == popLayer) return;
        // Objects without a Text are passed over, but their children are still visited, because
        // labels mostly sit below panels and buttons.
        if (auto* t = o->GetComponent<eng::Text>()) {
            // If kHudMinFont were 18, a row with font 16 would end at 18 and one with font 24
            // would stay at 24.
            t->fontSize = std::max(t->fontSize, kHudMinFont);
            // This uses the size just raised, so it has to follow the line above. Otherwise the
            // upper limit could end below the font size: with a floor of 18, a text whose size and
            // limit were both 16 would be left with size 18 and limit 16.
            t->maxSize = std::max(t->maxSize, t->fontSize);
            // The lower limit gets the same floor, so that fitting a long text between minSize and
            // maxSize does not shrink it below the readable size. Since maxSize is by now at least
            // kHudMinFont, a text whose limits were in order before keeps them in order.
            t->minSize = std::max(t->minSize, kHudMinFont);
        }
        // The descent covers widgets at any depth, such as the level number, which sits in a badge
        // on the head in a row of the top bar.
        for (eng::GameObject* c : o->children()) self(self, c);
    };
    // With no canvas there is nothing to do, and the call returns without effect.
    if (canvasRoot) visit(visit, canvasRoot);
}

// Tells which HUD rows belong over the board. It judges the row alone, so it can be asked before
// the object exists. Parents are not considered: trashSmokeEffect gives true although the "trash"
// panel it hangs from gives false.
bool FloatsOverBoard(const WidgetDecl& d) {
    // Through a string_view, the == below compares characters; two plain character pointers would
    // be compared by address.
    const std::string_view name = d.name;
    // The Effect kind covers the particle rows, for example goldRainEffect and guideEffec.
    // coinContant has to be named because its kind is Group, which it shares with holders that are
    // ordinary parts of the HUD, such as "spin" and "showBuild". Renaming that row means changing
    // this line too.
    return d.kind == WidgetKind::Effect || name == "coinContant";
}

// Works out the screen rectangle left free between the top bar, the bottom bar and the two button
// columns. Each side starts at the screen's own edge and is moved inwards by the widgets found in
// the map, measured with their descendants. Widgets missing from the map are ignored, so a partly
// built HUD gives a larger area. The figures come from the live layout, so call it after the HUD
// has been built and again when the screen changes.
eng::Rect BoardArea(const std::map<std::string, eng::GameObject*>& hud) {
    // Folds the rectangles of several widgets into one edge. The pick function decides the
    // direction: it takes the value so far and a rectangle and returns the one further into the
    // screen, max for top and left, min for bottom and right.
    auto edge = [&](std::initializer_list<const char*> names, auto pick, float start) {
        // The starting value is also the answer when none of the names yields a rectangle, so that
        // side of the area then reaches the edge of the screen.
        float v = start;
        for (const char* n : names) {
            // find is used because the map is const and operator[] would have to insert a missing
            // name.
            auto it = hud.find(n);
            if (it == hud.end()) continue;
            // The whole branch is measured, so badges and labels that stick out of a button or bar
            // push the edge as well.
            const eng::Rect r = SubtreeScreenRect(it->second);
            // An empty result comes from a null object or a branch without sized rectangles. Its
            // zeros must not reach pick: min would take an x or y of 0 and drag the right or
            // bottom edge to the screen's corner.
            if (r.width > 0) v = pick(v, r);
        }
        return v;
    };
    // Taken in the same coordinates as ScreenRect, with y growing downwards: 0 is the top of the
    // screen and screen.y the bottom. The tables count the other way, and a negative y there moves
    // a widget down from its anchor.
    const eng::Vec2 screen = eng::UiSystem::ScreenSize();
    // The lower end of the bar's whole branch counts, not just the bar. By the table the bar is
    // 200 high, but NewAnimalBar ends at 158 + 40 = 198 and its label hangs 16 lower, so the edge
    // comes to 214 canvas units.
    const float top = edge({"TopBar"}, [](float v, const eng::Rect& r) { return std::max(v, r.yMax()); }, 0.0f);
    // The upper end counts here, so the smallest y wins. The buy button stands out of the bar: the
    // bar is 150 high, and a 160 square centred 14 above its middle reaches 75 + 14 + 80 = 169
    // units up. The hidden betterBuy row, also in the bar's branch, reaches 75 + 122 + 20 = 217 by
    // the table.
    const float bottom =
        edge({"BottomBar", "showBuild"}, [](float v, const eng::Rect& r) { return std::min(v, r.y); }, screen.y);
    // The left column's widgets sit 12 from the edge and are 78 wide, so by their rows the edge
    // falls at 90 canvas units. Several of them start hidden and are measured all the same, so the
    // area does not depend on which are showing. A new button in this column has to be added to
    // the list.
    const float left = edge({"speedBtn", "m_skillUpBtn", "ExchangeBtn", "m_mergeBoxBtn"},
                            [](float v, const eng::Rect& r) { return std::max(v, r.xMax()); }, 0.0f);
    // The mirror of the left column: 12 + 78 = 90 units in from the right edge. The questsNewObj
    // badge hangs 6 further out on the left of m_taskBtn, which makes it 96. As above, a new
    // button in the column has to be listed here.
    const float right = edge({"spin", "dailyBtn", "m_taskBtn", "PlayerBtn", "MoreBtn"},
                             [](float v, const eng::Rect& r) { return std::min(v, r.x); }, screen.x);
    // On a screen so small that the bars or columns meet, the edges cross and would give a
    // rectangle of zero or negative size. With the column figures above, a width of 180 gives left
    // 90 and right 84. The whole screen is returned instead, so the caller does not have to deal
    // with a crossed rectangle.
    if (right <= left || bottom <= top) return {0, 0, screen.x, screen.y};
    // With the table's figures on a screen of 540 by 960, at one screen unit per canvas unit, the
    // corners are (90, 214) and (444, 743), an area 354 wide and 529 high.
    return eng::Rect::MinMax({left, top}, {right, bottom});
}

// How far a window's backdrop reaches past the pop-up layer's edges (canvas units). On a
// screen taller than 1.9:1 the layer keeps clear of the top of the screen (where a phone has
// its status bar); the backdrop still covers, and takes the presses on, the whole interface
// behind the window.
constexpr float kBackdropOverscan = 120;

// Builds the frame of one window under parent, in one of three forms. A row with a panel size gets
// a backdrop and a panel, with a title band and close button if it has a title. A row without a
// size gets a backdrop if its colour is visible, and otherwise the root alone. The objects others
// need are entered in out, where an existing entry of the same name is replaced. The contents are
// not made here, and the window comes back hidden.
eng::GameObject* BuildWindowRoot(eng::GameObject* parent, const WindowDecl& w, std::map<std::string, eng::GameObject*>& out) {
    // The root is stretched over its parent and has no picture. It is the one object to switch on
    // or off, since backdrop and panel hang below it.
    auto* root = eng::RectTransform::Create(parent, w.field, eng::AnchorPreset::StretchAll, {0, 0}, {0, 0})->gameObject();
    out[w.field] = root;
    // Kept as a std::string so that the + with a suffix below joins texts.
    const std::string field = w.field;
    // Shared by both branches, which differ in the colour alone. It captures the locals by
    // reference and is called within this method, so it must not be stored in a listener.
    auto backdrop = [&](eng::Color color) {
        auto* dim = eng::RectTransform::Create(root, field + "Backdrop", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
        // The offsets move the low corner out by 120 and the high corner by 120, so the backdrop
        // is 240 units wider and higher than the root. Stretching alone would stop at the edges of
        // the layer.
        dim->SetOffsets({-kBackdropOverscan, -kBackdropOverscan}, {kBackdropOverscan, kBackdropOverscan});
        // The image has a colour and no sprite. Without an image the object would be a bare
        // rectangle, with nothing to dim the interface behind the window.
        dim->gameObject()->AddComponent<eng::Image>()->color = color;
        // Entered under a name of its own, for example "HudInfoWindowBackdrop", so that other code
        // can reach the backdrop without searching the tree.
        out[field + "Backdrop"] = dim->gameObject();
    };
    // The width alone decides, so a row with a width has to give a height as well. In kWindows,
    // GuideLayer and blackGuideView have size 0 and go to the other branch.
    if (w.panelSize.x > 0) {
        // Dim backdrop catching presses, the panel, its title and the close button.
        backdrop(eng::Color(0.08f, 0.04f, 0.12f, 0.55f));
        // Created after the backdrop, which makes it the later sibling and puts it in front. In
        // the opposite order the dimming would lie over the panel and its buttons.
        auto* panel = eng::RectTransform::Create(root, field + "Panel", eng::AnchorPreset::MiddleCenter, {0, 0}, w.panelSize);
        auto* img = panel->gameObject()->AddComponent<eng::Image>();
        img->sprite = "Sprites/UI/WindowPanel";
        // In this branch the row's colour paints the panel, while the backdrop has its fixed dark
        // tone. In the branch without a panel the same field colours the backdrop.
        img->color = Rgba(w.color);
        img->cornerRadius = 28;
        // The rows of kSmall find their parent by this name: HudInfoIcon, for example, hangs from
        // "HudInfoWindowPanel". The suffix and those rows have to change together.
        out[field + "Panel"] = panel->gameObject();
        // Looks at the first character, so an empty key means no title; the pointer itself must
        // not be null. The close button is built inside this block too, so a panel without a title
        // has no close button and its window needs another way to be closed. The rows of kWindows
        // that have a size also have a title.
        if (*w.titleKey) {
            // A strip 60 high along the panel's top edge and as wide as the panel. Contents placed
            // on the panel start below it: the tabs of the player window, for example, are 70
            // down. The band is not entered in out.
            auto* band = eng::RectTransform::Create(panel->gameObject(), field + "TitleBand", eng::AnchorPreset::StretchTop,
                                                    {0, 0}, {0, 60});
            auto* bandImg = band->gameObject()->AddComponent<eng::Image>();
            bandImg->sprite = "Sprites/UI/TitleBand";
            bandImg->color = Rgba(0xff8a3dff);
            bandImg->cornerRadius = 24;
            // Kept clear of the close button at the band's right end (and as far from the left).
            auto* title = eng::RectTransform::Create(band->gameObject(), field + "Title", eng::AnchorPreset::StretchAll, {0, 0},
                                                     {-128, 0});
            // The title is 128 units narrower than the band and centred, which leaves 64 free at
            // both ends. The close button takes 56 + 6 = 62 of that, so 2 units remain between
            // them. A larger button or inset needs a larger number here.
            AddLabel(title->gameObject(), w.titleKey, 0xfff4dcff, 30);
            // The close button sits inside the panel's corner, on the title band: overhanging it,
            // it covered the HUD's side-button labels beside the panel on a phone.
            WidgetDecl close{"CloseCallBack", "", eng::AnchorPreset::TopRight, {-6, -2}, {56, 56}, WidgetKind::Button,
                             "Sprites/UI/Close", 0xffffffff, "", 0, false};
            // The button has the same name in each window and is therefore left out of the map,
            // where the next window would replace the entry; it is to be looked for below its own
            // panel. It covers the heights from 2 to 58 and so stays inside the 60 high band. Made
            // after the band, it lies in front of it.
            auto* c = eng::RectTransform::Create(panel->gameObject(), "CloseCallBack", close.anchor, close.pos, close.size);
            // This has to come before the listener is added, because the lookup below expects the
            // Button component on this object and skips the sound if there is none.
            AddButtonLook(c->gameObject(), close);
            // Every window's close button plays the quit sound (the window's own code closes it).
            if (auto* b = c->gameObject()->GetComponent<eng::Button>())
                b->onClick.AddListener([] { Services::sound().Play(SoundEffect::UIQuit); });
            auto* x = eng::RectTransform::Create(c->gameObject(), "CloseCallBackX", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
            AddLabel(x->gameObject(), "", 0xfff4dcff, 28);  // the sprite draws the cross
        }
    } else if (w.color & 0xFF) {
        // Reached when the row has no panel and its alpha is not 0: blackGuideView has 0xa0, which
        // is 160 of 255 or about 63 % cover. GuideLayer has alpha 0, so it takes neither branch
        // and consists of its root alone.
        backdrop(Rgba(w.color));  // a full-screen window (the story): its backdrop is its picture
    }
    // Done once the frame is complete, on the root, so that backdrop, panel and contents added
    // later are hidden with it. The window shows when the root is switched on, and rows marked
    // hidden in kSmall, such as SettingLayer, stay hidden even then.
    root->SetActive(false);
    // The same pointer stands in out under the row's field name, so a caller can use either one.
    return root;
}

}  // namespace borough
