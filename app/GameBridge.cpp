/*
 * Turns scenario commands into actions on the running game and reports the game's state as one
 * JSON object. BridgeBoot ties the static save store, tables and language to an engine and
 * BridgeStop unties the store, so work on the save belongs between the two. The dump gathers
 * static player state, the canvas manager's fields and a few singletons, and writes them through
 * one shared JsonWriter. The show and press actions first find an object by name, and a lookup
 * that fails returns false with the reason in `error`. Taps and drags are handed a callback that
 * steps the target's frames.
 */
#include "app/GameBridge.h"

#include <cmath>
#include <sstream>

#include "core/BlockSaveFile.h"
#include "core/BuildSaveFile.h"
#include "core/ConfigTables.h"
#include "core/GameRandom.h"
#include "core/JsonWriter.h"
#include "core/Localization.h"
#include "session/PlaneGameManager.h"
#include "core/PlayerSettings.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/SkillSaveFile.h"
#include "core/Statistics.h"
#include "core/TaskSaveFile.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/ScenarioTarget.h"
#include "platform/services/GameAds.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "services/AdManager.h"
#include "services/Services.h"
#include "features/FeatureDump.h"
#include "ui/CanvasManager.h"
#include "ui/SaveNoticeView.h"
#include "ui/SaveTransferView.h"
#include "ui/StatisticsView.h"
#include "ui/WarningView.h"
#include "ui/WindowDump.h"
#include "world/WorldCommands.h"
#include "world/WorldDump.h"

namespace borough {
namespace {

// Searches the whole scene by object name; presses fall back to it when the name is not a field of
// the canvas manager.
eng::GameObject* FindNamed(const std::string& name) { return eng::Engine::Get().scene().FindDeep(name); }

CanvasManager* Canvas() { return canvasManager(); }

void Money(JsonWriter& j, const char* key, const BigValue& v) { j.Key(key).Money(v); }

// Writes one true or false per field under `key`. Each field pairs a name with a member pointer,
// so `cm.*f.member` reads that object from this canvas manager. An unset object counts as not
// shown, which keeps the set of keys the same in each dump.
void Shown(JsonWriter& j, const char* key, std::span<const CanvasManager::Field<eng::GameObject>> fields,
           const CanvasManager& cm) {
    j.Key(key).BeginObject();
    for (const auto& f : fields) {
        eng::GameObject* o = cm.*f.member;
        j.Key(f.name).Bool(o && o->activeInHierarchy());
    }
    j.EndObject();
}

// The Mayor panel's statistics page as on show (empty until first shown), the save row's last
// result, and whether the paste's question is up.
void DumpMayorPanel(JsonWriter& j) {
    j.Key("mayor").BeginObject();
    j.Key("statistics");
    if (auto* stats = eng::FindObjectOfType<StatisticsView>(true)) stats->Dump(j);
    else j.BeginArray().EndArray();
    auto* transfer = eng::FindObjectOfType<SaveTransferView>(true);
    // False when the view or its button row does not exist. A row that is active itself but sits
    // under a hidden parent also counts as hidden, because activeInHierarchy looks at the parents
    // too.
    j.Key("saveButtons").Bool(transfer && transfer->buttons && transfer->buttons->activeInHierarchy());
    j.Key("saveLine").String(transfer ? transfer->ShownLine() : "");
    j.Key("pasteAsked").Bool(transfer && transfer->Asking());
    j.EndObject();
}

// Writes its keys straight into the object the caller has open, so it neither begins nor ends one
// itself. Every nested object or array begun here must be ended before the next top-level key, or
// the later keys land inside it.
void DumpSession(JsonWriter& j, CanvasManager& cm) {
    Money(j, "coins", PlayerState::coins);
    Money(j, "diamonds", PlayerState::diamonds);
    Money(j, "pathCoins", PlayerState::pathCoins);
    Money(j, "incomeSecond", PlayerState::incomeSecond);
    Money(j, "incomeAll", PlayerState::incomeAll);
    j.Key("level").Number(PlayerState::level);
    j.Key("exp").Number(PlayerState::exp);
    j.Key("allExp").Number(PlayerState::allExp);
    j.Key("levelCount").Number(PlayerState::LevelCount());
    j.Key("maxBuildLv").Number(PlayerState::maxBuildLv);
    j.Key("unlockLv").Number(PlayerState::unlockLv);
    j.Key("stats").BeginObject();
    // The counters are listed by hand, so a new one reaches the dump only when it is added here.
    for (Statistics::Counter c : {Statistics::Counter::Merges, Statistics::Counter::Bought, Statistics::Counter::Sold,
                                  Statistics::Counter::BoxesOpened, Statistics::Counter::VideosWatched,
                                  Statistics::Counter::PrizesWon, Statistics::Counter::AwaySecondsPaid})
        j.Key(Statistics::Key(c)).Number(static_cast<double>(Statistics::Get(c)));
    // Worked out from the online time, not read as a counter like the ones above.
    j.Key("secondsPlayed").Number(static_cast<double>(Statistics::SecondsPlayed(PlayerState::onlineTime)));
    j.EndObject();
    j.Key("plots");
    DumpPlots(j);
    j.Key("pendingBoxLevels").BeginArray();
    for (int lv : PlayerState::pendingBoxLevels) j.Number(lv);
    j.EndArray();

    // May be null, so the reads through `pgm` fall back to false or to a multiplier of 1; the
    // static members need no instance.
    const PlaneGameManager* pgm = planeGameManager();
    j.Key("isUILayer").Bool(cm.isUILayer);
    j.Key("isOnShop").Bool(cm.isOnShop);
    j.Key("isOtherLayerOpen").Bool(cm.isOtherLayerOpen);
    j.Key("isShowOfflinewView").Bool(cm.isShowOfflinewView);
    j.Key("isAd").Bool(PlaneGameManager::isAd());
    j.Key("isSpeedUp").Bool(PlaneGameManager::isSpeedUp);
    j.Key("isIncomeUp").Bool(PlaneGameManager::isIncomeUp);
    j.Key("isGuideStep").Bool(pgm && pgm->isGuideStep);
    j.Key("isBack").Bool(PlaneGameManager::isBack);
    j.Key("someWindowOpen").Bool(cm.IsSomeWindowOpen());

    j.Key("windows").BeginArray();
    // Lists only the names of the windows now showing, in field order, whereas the buttons and
    // markers below give a true or false for each field.
    for (const auto& f : CanvasManager::WindowFields()) {
        eng::GameObject* o = cm.*f.member;
        if (o && o->activeInHierarchy()) j.String(f.name);
    }
    j.EndArray();
    j.Key("hud").BeginObject();
    for (const auto& f : CanvasManager::TextFields()) {
        eng::Text* t = cm.*f.member;
        // A field without a text object is left out altogether, so a missing key differs from an
        // empty string.
        if (t) j.Key(f.name).String(t->text);
    }
    j.EndObject();
    Shown(j, "buttons", CanvasManager::ButtonFields(), cm);
    Shown(j, "markers", CanvasManager::MarkerFields(), cm);
    float expWidth = 0;
    if (cm.expImg)
        if (auto* rt = cm.expImg->rectTransform()) expWidth = rt->sizeDelta.x;
    j.Key("expBarWidth").Number(expWidth);

    WarningView* wv = cm.Warning ? cm.Warning->GetComponent<WarningView>() : nullptr;
    // Null means no warning is up. `wv` can only be set when cm.Warning is, so the second test
    // does not need its own null check.
    if (wv && cm.Warning->activeInHierarchy()) j.Key("warning").String(wv->ShownText());
    else j.Key("warning").Null();
    SaveNoticeView* notice = eng::FindObjectOfType<SaveNoticeView>(true);
    if (notice && notice->gameObject()->activeInHierarchy()) j.Key("saveNotice").String(notice->ShownText());
    else j.Key("saveNotice").Null();

    j.Key("boosts").BeginObject();
    j.Key("speedBuffTime").Number(PlayerState::speedBuffTime);
    j.Key("buffIncomeTime").Number(PlayerState::buffIncomeTime);
    j.Key("speedMultiplier").Number(pgm ? pgm->speedMultiplier : 1.0);
    // The same multiplier is written again under "multipliers", so a change to how it is read
    // belongs in both places.
    j.Key("incomeBuffNum").Number(PlayerState::IncomeMultiplier());
    j.EndObject();

    j.Key("multipliers").BeginObject();
    j.Key("incomeBuffNum").Number(PlayerState::IncomeMultiplier());
    j.Key("speedBuffNum").Number(PlayerState::speedBuffNum);
    j.Key("cutPriceBuffNum").Number(PlayerState::cutPriceBuffNum);
    j.Key("offLineIncomeBuffNum").Number(PlayerState::offLineIncomeBuffNum);
    j.EndObject();
    // Seconds to hours with the fraction kept: 9000 seconds gives 2.5.
    j.Key("offlineCapHours").Number(static_cast<double>(PlayerState::MaxOfflineSeconds()) / 3600.0);

    j.Key("quickBuy").BeginObject();
    j.Key("level").Number(cm.showBuildLevel);
    Money(j, "price", cm.showPriceBigNumber);
    // Prefers the fill the image really shows; without an image it takes the progress the canvas
    // manager works out.
    j.Key("fill").Number(cm.m_showBuildProgressImage ? cm.m_showBuildProgressImage->fillAmount() : cm.ShowBuildProgress());
    j.Key("icon").String(cm.m_showAnimalImage ? cm.m_showAnimalImage->sprite : "");
    j.EndObject();

    j.Key("dailyTasks").BeginArray();
    for (const TaskRecord& t : PlayerState::taskRecords) {
        // Only these two records pass. They appear in the order the player's records hold them,
        // and the array is empty when neither is there.
        if (t.TaskId != "1900" && t.TaskId != "1901") continue;
        j.BeginObject();
        j.Key("id").String(t.TaskId);
        j.Key("progress").Number(t.CurAchieveNum);
        j.Key("need").Number(t.NeedAchieveNum);
        j.Key("claimed").Number(t.IsGet);
        j.EndObject();
    }
    j.EndArray();
    j.Key("offlineTimes").BeginObject();
    // One key per table row, named by its Multiple: a row with "2" reads the saved number
    // "offlineTimes2" and writes it under "2". A row without the column uses "0".
    for (const auto& row : ConfigTables::GetTable("OfflineInfo")) {
        const std::string m = ConfigTables::RowText(&row, "Multiple", "0");
        j.Key(m).Number(SaveStore::GetInt("offlineTimes" + m));
    }
    j.EndObject();
    j.Key("loginTime").Number(static_cast<double>(SaveStore::GetLong("LoginTime")));
    j.Key("onlineTime").Number(PlayerState::onlineTime);
    j.Key("isExitFree").Number(PlayerState::isExitFree);

    auto& audio = eng::Engine::Get().audio();
    // Music counts as on if either of the two channels is playing.
    j.Key("music").Bool(audio.IsMusicPlaying(0) || audio.IsMusicPlaying(1));
    j.Key("soundEffect").Number(SaveStore::GetInt("SoundEffect"));
    j.Key("soundMusic").Number(SaveStore::GetInt("SoundMusic"));
    j.Key("settings").BeginObject();
    j.Key("language").String(Localization::Language());
    j.Key("notation").String(Localization::NotationCode(BigValue::CurrentNotation()));
    j.Key("soundVolume").Number(PlayerSettings::SoundVolume());
    j.Key("musicVolume").Number(PlayerSettings::MusicVolume());
    j.Key("textSize").Number(PlayerSettings::TextSize());
    j.Key("reducedMotion").Bool(PlayerSettings::ReducedMotion());
    j.Key("colourSafe").Bool(PlayerSettings::ColourSafe());
    j.EndObject();
    DumpMayorPanel(j);
    // The world's own fields, and the windows that follow it.
    j.Key("world").BeginObject();
    DumpWorldFields(j);
    DumpWindowFields(j);
    j.EndObject();
    // Comes after "world" is closed, so the features' keys sit at the top level of the dump.
    DumpFeatureFields(j);
}

/// The simulated network: its forced answer, its state and the seconds left of a video on screen.
void DumpAds(JsonWriter& j) {
    const auto network = SimulatedAdNetwork::Shared();
    j.Key("ads").BeginObject();
    j.Key("answer").String(SimulatedAdNetwork::ForceName(network->force()));
    j.Key("state").String(SimulatedAdNetwork::StateName(network->state()));
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once no time is left.
    j.Key("secondsLeft").Number(std::ceil(network->secondsLeft()));
    j.Key("simulate").Bool(AdManager::m_instance && AdManager::m_instance->m_simulateAds);
    j.EndObject();
}

}  // namespace

// Runs at every boot, including the one after an import in the same process, so it must reset
// whatever static state outlives an engine. The language is initialised after the reset, which
// would otherwise undo it. Without `seeded` the random generator is left as it is.
void BridgeBoot(eng::Engine& engine, const std::string& language, bool seeded, unsigned seed) {
    SaveStore::Bind(&engine.settings());
    // Record files and tables are read afresh by each run (the profile may have changed).
    BlockSaveFile::Close();
    BuildSaveFile::Close();
    TaskSaveFile::Close();
    SkillSaveFile::Close();
    ConfigTables::ClearCache();
    Localization::Reset();
    Localization::Init(language);
    if (seeded) GameRandom::Seed(seed);
}

// The save store points into the engine's settings, so this must run before the engine is
// destroyed. The record files are closed while the store is still bound.
void BridgeStop() {
    BlockSaveFile::Close();
    BuildSaveFile::Close();
    TaskSaveFile::Close();
    SkillSaveFile::Close();
    SaveStore::Bind(nullptr);
}

std::string BridgeDump(eng::Engine& engine) {
    JsonWriter j;
    j.BeginObject();
    j.Key("time").Number(eng::Time::time());
    j.Key("frame").Number(static_cast<double>(eng::Time::frameCount()));
    j.Key("scene").String(engine.sceneName());
    // Outside mainScene, or before its canvas manager exists, the dump holds only time, frame and
    // scene.
    if (CanvasManager* cm = engine.sceneName() == "mainScene" ? Canvas() : nullptr) {
        DumpSession(j, *cm);
        DumpAds(j);
    }
    j.EndObject();
    return j.str();
}

bool BridgeShow(const std::string& root, bool show, std::string& error) {
    CanvasManager* cm = Canvas();
    eng::GameObject* obj = nullptr;
    if (cm)
        for (const auto& f : CanvasManager::WindowFields())
            if (root == f.name) obj = cm->*f.member;
    // A known window name whose object is not set ends up here as well, with the same message as
    // an unknown name.
    if (!obj) {
        error = "no window root named '" + root + "'";
        return false;
    }
    obj->SetActive(show);
    return true;
}

namespace {

/// The button a press path names, shown; nullptr with `error` set otherwise.
eng::Button* PressedButton(const std::string& path, std::string& error) {
    // Splits at the first slash only: "A/B/C" gives root "A" and a button named "B/C", which is
    // looked up as a single name.
    size_t slash = path.find('/');
    if (slash == std::string::npos) {
        error = "press needs ROOT/BUTTON, got '" + path + "'";
        return nullptr;
    }
    std::string root = path.substr(0, slash), button = path.substr(slash + 1);
    CanvasManager* cm = Canvas();
    // A canvas manager field wins over a scene object of the same name; the scene is searched only
    // when the field gives nothing.
    eng::GameObject* r = cm ? cm->ObjectByField(root) : nullptr;
    if (!r) r = FindNamed(root);
    if (!r) {
        error = "no window root or HUD field named '" + root + "'";
        return nullptr;
    }
    // The root may itself be the button, so "X/X" presses X without looking among its children.
    eng::GameObject* b = r->name() == button ? r : r->FindDeep(button);
    eng::Button* btn = b ? b->GetComponent<eng::Button>() : nullptr;
    if (!btn) {
        error = "no button '" + button + "' under '" + root + "'";
        return nullptr;
    }
    if (!b->activeInHierarchy()) {
        error = "button '" + path + "' is not shown";
        return nullptr;
    }
    if (!btn->IsInteractable()) {
        error = "button '" + path + "' does not take presses now";
        return nullptr;
    }
    return btn;
}

/// "Canvas/OfflineWindow/Bg": the object's place in the interface, for messages.
std::string ObjectPath(const eng::GameObject* o) {
    std::string out;
    // Climbs to the top and puts each parent in front: "Bg", then "OfflineWindow/Bg", then
    // "Canvas/OfflineWindow/Bg". A null object gives an empty string.
    for (; o; o = o->parent()) out = out.empty() ? o->name() : o->name() + "/" + out;
    return out;
}

}  // namespace

// Nothing is pushed to the input until every check has passed, so a refused press leaves the game
// as it was. True means the press was dispatched to this button, not that its handler achieved
// anything.
bool BridgePress(const std::string& path, std::string& error) {
    eng::Button* btn = PressedButton(path, error);
    if (!btn) return false;
    // A player's finger lands on the middle of the button: whatever is drawn over that point
    // (another window, the guide's mask, a backdrop) takes the press instead.
    eng::UiNode node;
    if (!eng::UiSystem::ComputeNode(btn->gameObject(), node)) {
        error = "button '" + path + "' is on no canvas";
        return false;
    }
    const eng::Vec2 mid = node.ToScreen().Apply(node.local.center());
    const eng::Vec2 screen = eng::UiSystem::ScreenSize();
    // The far edges are outside: on a screen 540 wide, 539.5 is still on it and 540 is not.
    if (mid.x < 0 || mid.y < 0 || mid.x >= screen.x || mid.y >= screen.y) {
        error = "button '" + path + "' is off screen";
        return false;
    }
    eng::Scene& scene = eng::Engine::Get().scene();
    eng::GameObject* hit = eng::UiSystem::Raycast(scene, mid);
    if (!hit) {
        error = "button '" + path + "' does not catch presses (nothing under its middle takes them)";
        return false;
    }
    // The ray may hit something inside the button, such as its label, so the comparison is with
    // the click handler found from the hit object and not with the object itself.
    if (eng::PointerHandler::Find(hit, eng::PointerEvents::Click) != btn) {
        error = "button '" + path + "' is covered by '" + ObjectPath(hit) + "'";
        return false;
    }
    auto& input = eng::Engine::Get().input();
    // Both phases go to the same point and are queued before the dispatch, so they arrive together
    // as one click with no drag between them.
    input.Push(eng::PointerPhase::Down, mid);
    input.Push(eng::PointerPhase::Up, mid);
    input.Dispatch(scene);  // at once, as `press-direct` did: no frame runs between
    return true;
}

// Makes the same lookup, visibility and interactable checks as BridgePress but ignores position
// and cover, so a button behind another window can still be clicked.
bool BridgePressDirect(const std::string& path, std::string& error) {
    eng::Button* btn = PressedButton(path, error);
    return btn && btn->Click();
}

// Frames are stepped through the target and not the engine, so the host's own work around a frame,
// such as moving the scripted clock, happens as well. Each step is a thirtieth of a second.
bool BridgeTap(ScenarioTarget& target, int plot, std::string& error) {
    return TapPlot(plot, error, [&target] { target.Frame(1.0 / 30.0); });
}

bool BridgeDrag(ScenarioTarget& target, int from, int to, std::string& error) {
    return DragPlot(from, to, error, [&target] { target.Frame(1.0 / 30.0); });
}

bool BridgeAds(const std::string& mode, std::string& error) {
    using Force = SimulatedAdNetwork::Force;
    // Left unset on purpose: each branch below either sets it or returns, so an unknown word never
    // reaches SetForce.
    Force force;
    if (mode == "ready") force = Force::Ready;
    else if (mode == "none") force = Force::None;
    else if (mode == "fail") force = Force::Fail;
    else {
        error = "unknown ad answer '" + mode + "' (ready, none or fail)";
        return false;
    }
    SimulatedAdNetwork::Shared()->SetForce(force);
    return true;
}

void BridgeSeed(unsigned seed) { GameRandom::Seed(seed); }

}  // namespace borough
