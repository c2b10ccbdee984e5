#include "scenes/MainScene.h"

#include <functional>
#include <map>
#include <string>

#include "core/Placement.h"
#include "core/PlayerSettings.h"
#include "core/PlayerState.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/GuideMergeHand.h"
#include "scenes/AdWindowsLayout.h"
#include "scenes/FeaturesLayout.h"
#include "scenes/HudLayout.h"
#include "scenes/LandmarksLayout.h"
#include "scenes/Prefabs.h"
#include "scenes/SceneServices.h"
#include "scenes/ShopLayout.h"
#include "session/Launcher.h"
#include "session/PlaneGameManager.h"
#include "ui/AlbumWindowView.h"
#include "ui/BannerWindowView.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"
#include "ui/CongratulationWindowView.h"
#include "ui/LabelKey.h"
#include "ui/HudInfoView.h"
#include "ui/LevelUpView.h"
#include "ui/MergeRewardView.h"
#include "ui/NewAnimalView.h"
#include "ui/RewardNoticeView.h"
#include "ui/SaveNoticeView.h"
#include "ui/SaveTransferView.h"
#include "ui/ShopManager.h"
#include "ui/StatisticsView.h"
#include "ui/UserInfoView.h"
#include "ui/WarningView.h"
#include "ui/WindowRoot.h"
#include "world/BlocksManager.h"
#include "world/CameraFraming.h"

namespace borough {
namespace {

using Objects = std::map<std::string, eng::GameObject*>;

/// Number of building levels with an icon on the quick-buy button and in the windows.
constexpr int kBuildingLevels = 50;
/// Drawing order of the toast's canvas: above the interface's (0) and anything opened over it.
constexpr int kToastOrder = 100;

// Each helper passes on the line that asked, so that a name bound to nothing names that line.
eng::GameObject* Get(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutObject(objs, name, where);
}

template <class T>
T* GetComp(const Objects& objs, const std::string& name, eng::AskedAt where = {}) {
    return LayoutComponent<T>(objs, name, where);
}

void OnClick(const Objects& objs, const std::string& name, std::function<void()> fn, eng::AskedAt where = {}) {
    auto* b = GetComp<eng::Button>(objs, name, where);
    if (!b) {
        eng::Log::Error("scene: no button '" + name + "' to bind");
        return;
    }
    b->onClick.AddListener(std::move(fn));
}

/// An "on"/"off" (or "unselected"/"selected") pair of looks as children 0 and 1 of `btn`.
void AddTwoLooks(eng::GameObject* btn, const char* first, uint32_t c0, const char* second, uint32_t c1,
                 const char* sprite0 = "", const char* sprite1 = "") {
    if (!btn) return;
    auto* a = eng::RectTransform::Create(btn, first, eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
    auto* ia = a->gameObject()->AddComponent<eng::Image>();
    ia->color = Rgba(c0);
    ia->sprite = sprite0;
    ia->cornerRadius = 16;
    ia->raycastTarget = false;
    auto* b = eng::RectTransform::Create(btn, second, eng::AnchorPreset::StretchAll, {0, 0}, {0, 0});
    auto* ib = b->gameObject()->AddComponent<eng::Image>();
    ib->color = Rgba(c1);
    ib->sprite = sprite1;
    ib->cornerRadius = 16;
    ib->raycastTarget = false;
    a->gameObject()->SetSiblingIndex(0);
    b->gameObject()->SetSiblingIndex(1);
}

void BuildCity(eng::Scene& scene) {
    auto* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    // Tilted 40 degrees, aimed a little behind the grid's middle so that five rows fit
    // between the interface's bars.
    cam->transform.localPosition = {11, 72.5f, -90.8f};
    cam->transform.localEulerAngles = {40, 0, 0};
    auto* c = cam->AddComponent<eng::Camera>();
    c->orthographicSize = 43;
    c->background = eng::Color::Rgb(0x9bd77a);  // the lawn around the city (models::kLawnRgb)
    // The camera keeps the whole grid between the interface's bars and side buttons; the
    // interface tells it where that is once it exists.
    cam->AddComponent<CameraFraming>();

    // Light settings: one warm sun from the upper left (the renderer reads its direction).
    auto* sun = scene.CreateObject("Directional Light");
    sun->transform.localEulerAngles = {50, -30, 0};

    auto& engine = eng::Engine::Get();
    if (engine.HasResource(placement::kCity)) engine.Instantiate(placement::kCity);
    else eng::Log::Info("scene: no city model \"Prefabs/City\" registered");

    // The grid's place: the plots are laid out relative to this object.
    auto* grid = scene.CreateObject("Grid");
    grid->transform.localPosition = {0, 0, 0};
    HandInBlocksManager(grid->AddComponent<BlocksManager>());
    // The merge hint's pointing hand, hidden until the hint shows.
    auto* hand = scene.CreateObject("guide");
    hand->transform.localPosition = {-17, 15, -18};
    hand->AddComponent<eng::ParticleEffect>()->playOnAwake = false;
    hand->SetActive(false);
}

void BindHud(CanvasManager& cm, const Objects& objs) {
    for (const auto& f : CanvasManager::TextFields()) cm.*f.member = GetComp<eng::Text>(objs, f.name);
    for (const auto& f : CanvasManager::ImageFields()) cm.*f.member = GetComp<eng::Image>(objs, f.name);
    {
        // Not every field is a widget of the layout (the merge hint's hand is a scene object,
        // bound in BuildMainScene); the binding test checks that every field ends up bound.
        eng::ProbeLookups someAreBoundElsewhere;
        for (auto table : {CanvasManager::ButtonFields(), CanvasManager::MarkerFields(), CanvasManager::HolderFields(),
                           CanvasManager::WindowFields()})
            for (const auto& f : table)
                if (eng::GameObject* o = Get(objs, f.name)) cm.*f.member = o;
    }
    cm.trashSmokeEffect = GetComp<eng::ParticleEffect>(objs, "trashSmokeEffect");
    cm.goldRainEffect = GetComp<eng::ParticleEffect>(objs, "goldRainEffect");
    cm.destinationEffect = GetComp<eng::ParticleEffect>(objs, "destinationEffect");
    cm.guideEffec = GetComp<eng::ParticleEffect>(objs, "guideEffec");
    cm.m_animalSprites.clear();
    for (int lv = 1; lv <= kBuildingLevels; ++lv) cm.m_animalSprites.push_back("Sprites/Build/Build" + std::to_string(lv));
    if (auto* fill = cm.m_showBuildProgressImage) fill->SetFillAmount(0);
}

/// Which interface flags each placeholder window holds while it is shown.
void AddWindowFlags(const Objects& objs) {
    struct Flags {
        const char* field;
        bool ui, shop, other, offline, clearOnly;
    };
    static const Flags kFlags[] = {
        {"blackGuideView", true, true, false, false, false},
        {"RankWindow", false, false, false, false, true},
        {"saveNotice", true, false, false, false, false},
    };
    for (const Flags& f : kFlags) {
        eng::GameObject* root = Get(objs, f.field);
        if (!root) continue;
        auto* w = root->AddComponent<WindowRoot>();
        w->holdsUILayer = f.ui;
        w->holdsOnShop = f.shop;
        w->holdsOtherLayer = f.other;
        w->holdsOfflineView = f.offline;
        w->clearOnly = f.clearOnly;
    }
}

void BindButtons(CanvasManager& cm, const Objects& objs) {
    // HUD buttons that open a window are named "Show" + the window's field.
    for (const auto& w : WindowLayout()) {
        const std::string name = std::string("Show") + w.field;
        if (eng::ProbeLookups onlySomeHaveOne; !GetComp<eng::Button>(objs, name)) continue;
        eng::GameObject* root = Get(objs, w.field);
        OnClick(objs, name, [root] { root->SetActive(true); });
    }
    OnClick(objs, "ShowShop", [&cm] {
        cm.store->SetActive(true);
        // The shop fills its list from the start at each opening.
        if (auto* shop = cm.store->GetComponent<ShopManager>()) shop->SetBuildList(0);
    });
    OnClick(objs, "GetBuildByCoin", [&cm] { cm.GetBuildByCoin(); });
    OnClick(objs, "betterBuy", [&cm] { cm.BuyBetterTier(); });
    OnClick(objs, "ClickBox", [&cm] {
        if (auto* v = cm.mergeRewardView()) v->ClickBox();
    });
    // Every window's close button hides its own root.
    for (const auto& w : WindowLayout()) {
        eng::GameObject* root = Get(objs, w.field);
        eng::ProbeLookups notEveryWindowHasOne;
        eng::GameObject* close = root ? root->FindDeep("CloseCallBack") : nullptr;
        if (auto* b = close ? close->GetComponent<eng::Button>() : nullptr) b->onClick.AddListener([root] { root->SetActive(false); });
    }
    // Player panel.
    auto* info = Get(objs, "MenuInfoWindow")->GetComponent<UserInfoView>();
    const char* pages[] = {"UserInfoLayer", "AchievementLayer", "SettingLayer", "StatisticsLayer"};
    for (int i = 0; i < 4; ++i) {
        OnClick(objs, "ChangeTabBtnState" + std::to_string(i), [info, i, objs, pages] {
            info->ChangeTabBtnState(i);
            for (int p = 0; p < 4; ++p)
                if (eng::GameObject* page = Get(objs, pages[p])) page->SetActive(p == i);
        });
    }
    OnClick(objs, "SetSoundEffect", [info] { info->SetSoundEffect(); });
    OnClick(objs, "SetSoundMusic", [info] { info->SetSoundMusic(); });
    OnClick(objs, "SoundVolumeDown", [info] { info->StepSoundVolume(-1); });
    OnClick(objs, "SoundVolumeUp", [info] { info->StepSoundVolume(1); });
    OnClick(objs, "MusicVolumeDown", [info] { info->StepMusicVolume(-1); });
    OnClick(objs, "MusicVolumeUp", [info] { info->StepMusicVolume(1); });
    OnClick(objs, "LanguagePrev", [info] { info->StepLanguage(-1); });
    OnClick(objs, "LanguageNext", [info] { info->StepLanguage(1); });
    OnClick(objs, "NotationPrev", [info] { info->StepNotation(-1); });
    OnClick(objs, "NotationNext", [info] { info->StepNotation(1); });
    OnClick(objs, "TextSizeDown", [info] { info->StepTextSize(-1); });
    OnClick(objs, "TextSizeUp", [info] { info->StepTextSize(1); });
    OnClick(objs, "SetReducedMotion", [info] { info->SetReducedMotion(); });
    // The HUD's figures: each press opens the window that explains it or where it is used.
    auto open = [&objs](const char* field) {
        eng::GameObject* root = Get(objs, field);
        return [root] { root->SetActive(true); };
    };
    OnClick(objs, "ShowPlayerPanel", open("MenuInfoWindow"));
    OnClick(objs, "ShowPathCoinExchange", open("MenuCurrencyExchangeWindow"));
    OnClick(objs, "ShowSpeedUpFromChip", open("SpeedUpWindow"));
    const std::pair<const char*, HudTopic> topics[] = {
        {"ShowCoinInfo", HudTopic::Coins},    {"ShowDiamondInfo", HudTopic::Diamonds},
        {"ShowIncomeInfo", HudTopic::Income}, {"ShowBoostInfo", HudTopic::IncomeBoost},
        {"ShowRoadInfo", HudTopic::Road},     {"ShowNextBuildingInfo", HudTopic::NextBuilding},
    };
    for (const auto& entry : topics) {
        const HudTopic topic = entry.second;  // a named copy: structured bindings are not captured everywhere
        OnClick(objs, entry.first, [&cm, topic] { cm.ShowHudInfo(topic); });
    }
    OnClick(objs, "SetColourSafe", [info] { info->SetColourSafe(); });
    if (auto* transfer = Get(objs, "SettingLayer")->GetComponent<SaveTransferView>()) {
        OnClick(objs, "CopySave", [transfer] { transfer->CopySave(); });
        OnClick(objs, "PasteSave", [transfer] { transfer->AskPaste(); });
        OnClick(objs, "SaveReplace", [transfer] { transfer->ConfirmPaste(); });
        OnClick(objs, "SaveReplaceCancel", [transfer] { transfer->CancelPaste(); });
    }
    auto* banner = Get(objs, "BannerWindow")->GetComponent<BannerWindowView>();
    OnClick(objs, "HideBanner", [banner] { banner->HideBanner(); });
}

void BuildInterface(eng::Scene& scene, CanvasManager*& cmOut, SaveNoticeView*& noticeOut, FeatureParts& featuresOut) {
    eng::Canvas* canvas = eng::Canvas::Create(scene, "Canvas", 0);
    eng::GameObject* root = canvas->gameObject();
    auto* cm = root->AddComponent<CanvasManager>();
    HandInCanvasManager(cm);
    cmOut = cm;
    Objects objs;
    BuildLayout(root, HudLayout(), objs);

    auto* pop = eng::RectTransform::Create(root, "PopLayer", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0})->gameObject();
    objs["PopLayer"] = pop;
    objs["UICamera"] = root;
    for (const auto& w : WindowLayout()) BuildWindowRoot(pop, w, objs);
    // The banner lies above every window of the pop-up layer. The warning toast has a canvas of
    // its own drawn after the interface's, so that it shows above every window and panel
    // whatever opens later, and it lets every press through to what lies under it.
    auto* banner = eng::RectTransform::Create(pop, "BannerWindow", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0})->gameObject();
    objs["BannerWindow"] = banner;
    eng::GameObject* toastLayer = eng::Canvas::Create(scene, "ToastCanvas", kToastOrder)->gameObject();
    toastLayer->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    auto* warning =
        eng::RectTransform::Create(toastLayer, "Warning", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0})->gameObject();
    objs["Warning"] = warning;
    auto* rewardNoticeRoot =
        eng::RectTransform::Create(toastLayer, "rewardNotice", eng::AnchorPreset::StretchAll, {0, 0}, {0, 0})
            ->gameObject();
    objs["rewardNotice"] = rewardNoticeRoot;
    BuildLayout(root, SmallWindowLayout(), objs);

    // Two looks for the tabs and the switches (children 0 and 1).
    for (int i = 0; i < 4; ++i)
        AddTwoLooks(Get(objs, "ChangeTabBtnState" + std::to_string(i)), "Unselected", 0x6b5a7aff, "Selected", 0xff8a3dff);
    // Switches: a knob on the right over green when on, on the left over grey when off.
    for (const char* sw : {"SetSoundEffect", "SetSoundMusic", "SetReducedMotion", "SetColourSafe"})
        AddTwoLooks(Get(objs, sw), "On", 0xffffffff, "Off", 0xffffffff, "Sprites/UI/SwitchOn", "Sprites/UI/SwitchOff");

    // Scripts of the small windows.
    auto* wv = warning->AddComponent<WarningView>();
    wv->m_text = GetComp<eng::Text>(objs, "m_text");
    if (wv->m_text) {  // a long warning shrinks to fit the narrow toast over the board
        wv->m_text->bestFit = true;
        wv->m_text->minSize = 15;
        wv->m_text->maxSize = 24;
    }
    warning->SetActive(false);
    auto* rewardNotice = rewardNoticeRoot->AddComponent<RewardNoticeView>();
    rewardNotice->icon = GetComp<eng::Image>(objs, "rewardNoticeIcon");
    rewardNotice->text = GetComp<eng::Text>(objs, "rewardNoticeText");
    if (rewardNotice->text) rewardNotice->text->alignment = eng::TextAnchor::MiddleLeft;
    cm->rewardNotice = rewardNotice;
    rewardNoticeRoot->SetActive(false);

    auto* info = Get(objs, "MenuInfoWindow")->AddComponent<UserInfoView>();
    info->UserInfoLayer = Get(objs, "UserInfoLayer");
    info->AchievementLayer = Get(objs, "AchievementLayer");
    info->SettingLayer = Get(objs, "SettingLayer");
    info->StatisticsLayer = Get(objs, "StatisticsLayer");
    for (int i = 0; i < 4; ++i) info->TabBtns.push_back(Get(objs, "ChangeTabBtnState" + std::to_string(i)));
    info->playerLvText = GetComp<eng::Text>(objs, "InfoLv");
    info->coinText = GetComp<eng::Text>(objs, "InfoCoins");
    info->incomeSecText = GetComp<eng::Text>(objs, "InfoIncome");
    info->rankingText = GetComp<eng::Text>(objs, "InfoRank");
    info->incomeNowText = GetComp<eng::Text>(objs, "InfoIncomeNow");
    info->achievementsText = GetComp<eng::Text>(objs, "AchieveCount");
    info->bestBuildingText = GetComp<eng::Text>(objs, "AchieveBest");
    if (auto* hint = GetComp<eng::Text>(objs, "AchieveHint")) hint->wrap = true;
    info->playerNameText = GetComp<eng::Text>(objs, "InfoName");
    if (eng::GameObject* title = Get(objs, "MenuInfoWindow")->FindDeep("MenuInfoWindowTitle"))
        info->titleText = title->GetComponent<eng::Text>();
    info->CollectText = GetComp<eng::Text>(objs, "CollectText");
    info->SoundEffectBtn = Get(objs, "SetSoundEffect");
    info->SoundMusicBtn = Get(objs, "SetSoundMusic");
    info->ReducedMotionBtn = Get(objs, "SetReducedMotion");
    info->ColourSafeBtn = Get(objs, "SetColourSafe");
    info->themeChanged = [sp = &scene] { ShowColourSafeParts(*sp, PlayerSettings::ColourSafe()); };
    auto* stats = Get(objs, "StatisticsLayer")->AddComponent<StatisticsView>();
    for (size_t i = 0; i < StatisticsView::Labels().size(); ++i)
        stats->rows.push_back({GetComp<eng::Text>(objs, "StatLabel" + std::to_string(i)),
                               GetComp<eng::Text>(objs, "StatValue" + std::to_string(i))});
    auto* transfer = Get(objs, "SettingLayer")->AddComponent<SaveTransferView>();
    transfer->buttons = Get(objs, "SaveTransfer");
    transfer->resultText = GetComp<eng::Text>(objs, "SaveResultText");
    transfer->confirm = Get(objs, "SavePasteConfirm");
    if (transfer->resultText) transfer->resultText->wrap = true;
    if (auto* question = GetComp<eng::Text>(objs, "SaveReplaceText")) question->wrap = true;
    info->soundVolumeText = GetComp<eng::Text>(objs, "SoundVolumeText");
    info->musicVolumeText = GetComp<eng::Text>(objs, "MusicVolumeText");
    info->languageText = GetComp<eng::Text>(objs, "LanguageText");
    info->notationText = GetComp<eng::Text>(objs, "NotationText");
    info->textSizeText = GetComp<eng::Text>(objs, "TextSizeText");
    // A new language rewrites every label made from a text key, in every window, and a new
    // notation the HUD's counters.
    info->textsChanged = [sp = &scene, cm] {
        RelocaliseLabels(*sp);
        cm->ShowAllMoney();
    };
    UserInfoView::ApplyStoredSettings();
    info->ShowSettings();
    info->ChangeTabBtnState(0);

    auto* hudInfo = Get(objs, "HudInfoWindow")->AddComponent<HudInfoView>();
    if (eng::GameObject* title = Get(objs, "HudInfoWindow")->FindDeep("HudInfoWindowTitle"))
        hudInfo->title = title->GetComponent<eng::Text>();
    hudInfo->icon = GetComp<eng::Image>(objs, "HudInfoIcon");
    if (hudInfo->icon) hudInfo->icon->preserveAspect = true;
    hudInfo->body = GetComp<eng::Text>(objs, "HudInfoBody");
    if (hudInfo->body) {
        hudInfo->body->wrap = true;
        hudInfo->body->lineSpacing = 1.15f;
    }
    hudInfo->action = Get(objs, "HudInfoAction");
    if (eng::GameObject* a = hudInfo->action)
        for (eng::GameObject* c : a->children())
            if (auto* t = c->GetComponent<eng::Text>()) hudInfo->actionLabel = t;
    OnClick(objs, "HudInfoAction", [hudInfo] { hudInfo->Act(); });
    cm->explain = [hudInfo](HudTopic topic) { hudInfo->Show(topic); };

    auto* cv = Get(objs, "congratulationView")->AddComponent<CongratulationWindowView>();
    cv->icon = GetComp<eng::Image>(objs, "icon");
    cv->des = GetComp<eng::Text>(objs, "des");
    cv->commonReward = Get(objs, "commonReward");
    cv->frameIcon = Get(objs, "frameIcon");
    cv->text2 = Get(objs, "text2");
    // A reward just celebrated: the moment to ask for a rating (the system dialog, while allowed).
    cv->disableAction = [cm](int n) { cm->CongratulationViewDisableActionBack(n); };
    cm->congratulate = [cv](const std::string& icon, const std::string& text, float w, float h, bool framed,
                            std::function<void(int)> onClose) { cv->Celebrate(icon, text, w, h, framed, std::move(onClose)); };

    banner->AddComponent<BannerWindowView>();
    banner->SetActive(false);

    eng::GameObject* noticeRoot = Get(objs, "saveNotice");
    auto* notice = noticeRoot->AddComponent<SaveNoticeView>();
    noticeOut = notice;
    notice->noticeText = GetComp<eng::Text>(objs, "saveNoticeText");
    if (notice->noticeText) {
        // A paragraph, not a one-line label: it wraps and keeps a readable size.
        notice->noticeText->wrap = true;
        notice->noticeText->bestFit = true;
        notice->noticeText->minSize = 16;
        notice->noticeText->lineSpacing = 1.15f;
    }
    OnClick(objs, "saveNoticeOk", [noticeRoot] { noticeRoot->SetActive(false); });
    root->AddComponent<SaveFailureNotice>()->show = [cm](const std::string& text) { cm->ShowWarning(text); };

    // The world's windows and HUD views.
    auto* unlock = Get(objs, "buildingUnlock")->AddComponent<BuildingUnlockVIew>();
    cm->buildingUnlockShown.AddListener([unlock](int level) { unlock->InitView(level); });
    Get(objs, "lvUpView")->AddComponent<LevelUpView>();
    Get(objs, "AlbumWindow")->AddComponent<AlbumWindowView>()->levels = kBuildingLevels;
    auto* bar = Get(objs, "NewAnimalBar")->AddComponent<NewAnimalView>();
    cm->buildingBarDue.AddListener([bar] { bar->UiUpdate(); });
    // The bar builds its parts when it wakes: the press over it goes back on top of them.
    if (eng::GameObject* press = Get(objs, "ShowNextBuildingInfo")) press->SetAsLastSibling();
    cm->mergeBox = Get(objs, "m_mergeBoxBtn")->AddComponent<MergeRewardView>();
    AddWindowFlags(objs);
    if (eng::GameObject* camObj = scene.FindWithTag("MainCamera"))
        if (auto* framing = camObj->GetComponent<CameraFraming>()) framing->freeArea = [hud = objs] { return BoardArea(hud); };
    BindHud(*cm, objs);
    BindButtons(*cm, objs);
    BuildShopWindows(*cm, objs);
    BuildLandmarksWindow(*cm, objs);
    BuildAdWindows(root, objs);
    featuresOut = BuildFeatures(root, objs);
    KeepHudTextsReadable(root, objs["PopLayer"]);
}

}  // namespace

void BuildLauncherScene(eng::Scene& scene) {
    auto* obj = scene.CreateObject("Launcher");
    obj->AddComponent<Launcher>();
}

/// The world announces what happened; the interface and the session answer. The world never
/// calls up to them itself.
void ConnectWorld(BlocksManager& grid, CanvasManager& cm, PlaneGameManager& session) {
    grid.hudTrash = cm.trash;
    grid.hudRoot = cm.UICamera;
    grid.balloonRewardPage = cm.CommonAdsWindow;
    grid.warningToShow.AddListener([&cm](const std::string& text) { cm.ShowWarning(text); });
    grid.boughtWithCoins.AddListener([&cm] { cm.InitShowBuild(); });
    grid.questClaimable.AddListener([&cm] { cm.ShowQuestBadges(); });
    grid.buildingPicked.AddListener([&session] { session.StopGuideAnimation(); });
    grid.mergeCounted.AddListener([&cm, &session] {
        if (PlayerState::maxBuildLv > 5) session.UpdateDailyTask("1900");
        if (auto* box = cm.mergeRewardView()) box->AddMergeCount();
    });
    grid.newBuildingLevel.AddListener([&cm](int level) { cm.ShowBuildingUnlock(level); });
    grid.merged.AddListener([&cm, &session](int exp, bool newLevel) {
        session.RefreshLevelData(exp, newLevel);
        // A new level may put a cheaper level in the shop: the quick-buy offer is due again.
        if (newLevel) cm.InitShowBuild();
        cm.InitBtn();
        cm.RefreshBuildingBar();
    });
    grid.sold.AddListener([&cm](const BigValue& price) {
        cm.ShowSale(price);
        cm.RefreshBuildingBar();
    });
    grid.roadChanged.AddListener([&cm](int onRoad, int capacity) {
        cm.roadOnRoad = onRoad;
        cm.roadCapacity = capacity;
        if (cm.pathContent) cm.pathContent->text = std::to_string(onRoad) + " / " + std::to_string(capacity);
    });
    grid.trashHovered.AddListener([&cm](bool over) { cm.LightTrash(over); });
    grid.buildingPlaced.AddListener([&cm] { cm.RefreshBuildingBar(); });
    grid.paid.AddListener([&cm](const BigValue& amount, eng::Vec3 where) { cm.ShowEarnedCoins(amount, where); });
    ConnectShopWindows(grid, cm);
    cm.dailyTaskDone.AddListener([&session](const std::string& id) { session.UpdateDailyTask(id); });
}

void BuildMainScene(eng::Scene& scene) {
    BuildCity(scene);
    CanvasManager* cm = nullptr;
    SaveNoticeView* notice = nullptr;
    FeatureParts features;
    BuildInterface(scene, cm, notice, features);
    if (cm) AddSceneServices(scene, *cm);
    // The session controller comes last: its creation runs the start-up over everything above.
    auto* session = scene.CreateObject("PlaneGameManager");
    session->SetActive(false);
    auto* pgm = session->AddComponent<PlaneGameManager>();
    pgm->guide = scene.Find("guide");
    pgm->guideClickedEffect = pgm->guide ? pgm->guide->GetComponent<eng::ParticleEffect>() : nullptr;
    if (cm) cm->guide = pgm->guide;
    if (cm) GuideMergeHand::Create(cm->gameObject(), pgm->guide);
    if (auto* grid = blocksManager(); grid && cm) ConnectWorld(*grid, *cm, *pgm);
    session->SetActive(true);
    // Handed in once awake: from then on its destruction takes it back.
    HandInPlaneGameManager(pgm);
    StartFeatures(features, *pgm);
    // What start-up did to a damaged save is the first thing the player reads.
    if (notice) notice->ShowPending();
}

}  // namespace borough
