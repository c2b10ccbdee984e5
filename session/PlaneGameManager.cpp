#include "session/PlaneGameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "core/BlockSaveFile.h"
#include "core/GameClock.h"
#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/StoredValue.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "ui/CanvasManager.h"

#include "world/BlocksManager.h"
#include "ui/NewAnimalView.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/LevelUpView.h"
#include "ui/DialView.h"
#include "services/Services.h"

namespace {

/// Experience after a gain, held at StoredValue::kMaxExp (no wrap past the int range).
int AddExp(int now, int gain) {
    const long long sum = static_cast<long long>(now) + gain;
    return static_cast<int>(std::clamp<long long>(sum, 0, StoredValue::kMaxExp));
}

}  // namespace

// [SECTION] Statics

bool PlaneGameManager::isAd() { return IsVideoOnScreen(); }

void PlaneGameManager::SetIsAd(bool on) { Services::SetVideoShowing(on); }

void PlaneGameManager::SwitchMusic(bool on) {
    if (on) Services::sound().SoundBGM();
    else Services::sound().StopBGM();
}

std::vector<int>& PlaneGameManager::giftBoxQueue() { return PlayerState::pendingBoxLevels; }
float PlaneGameManager::incomeUpTimeLeft() { return PlayerState::buffIncomeTime; }
float PlaneGameManager::speedUpTimeLeft() { return PlayerState::speedBuffTime; }

void PlaneGameManager::ShowBannerAd() {}
void PlaneGameManager::ShowInterstitialAd() {}

// [SECTION] Life cycle

void PlaneGameManager::Awake() {
    // A new session (also after a restart in the same process) starts from clean statics.
    isBack = false;
    isSpeedUp = false;
    isIncomeUp = false;
    isGuideStep = false;
    SetVideoOnScreen(false);
    Init();
    eng::Time::SetTargetFrameRate(kTargetFrameRate);
}

void PlaneGameManager::OnEnable() {
    if (interstitialSource_.lock()) return;
    std::shared_ptr<AdService> ads = Services::adsShared();
    interstitialListener_ = ads->InterstitialAdCompleted.AddListener([] { SetIsAd(false); });
    interstitialSource_ = ads;
}

void PlaneGameManager::OnDisable() {
    if (std::shared_ptr<AdService> ads = interstitialSource_.lock())
        ads->InterstitialAdCompleted.RemoveListener(interstitialListener_);
    interstitialSource_.reset();
}

void PlaneGameManager::OnDestroy() {
    if (planeGameManager() == this) HandInPlaneGameManager(nullptr);
}

namespace {
PlaneGameManager*& SceneSession() {
    static PlaneGameManager* session = nullptr;
    return session;
}
}  // namespace

PlaneGameManager* planeGameManager() { return SceneSession(); }
void HandInPlaneGameManager(PlaneGameManager* session) { SceneSession() = session; }

void PlaneGameManager::Init() {
    // The hint timer and the online time stored by the last run.
    guideTime = 0;
    lastOnlineTime = PlayerState::StoredOnlineTime();
    // The player state, then the HUD from it and the daily tasks of today.
    PlayerState::LoadAll();
    CanvasManager* cm = canvasManager();
    if (cm) cm->InitData();
    InitDailyTask();
    // The income multiplier text.
    if (cm && cm->buffIncomeText)
        cm->buffIncomeText->text =
            Localization::Format("Income", Localization::MultiplierText(PlayerState::IncomeMultiplier()));
    // Boosts with time left run on.
    if (incomeUpTimeLeft() > 0) isIncomeUp = true;
    if (speedUpTimeLeft() > 0) isSpeedUp = true;
    // The plots and their buildings (the first run buys the first two plots).
    if (auto* bm = blocksManager()) {
        bm->InitBlcoks(BlockSaveFile::ReadAll());
        if (PlayerState::plotFileCreated) bm->BuyBlocks(2);
        // The stored income may be older than the plots (a crash between the writes): the
        // plots are the truth.
        bm->RecountIncome();
    }
    // The quick-buy offer and the next-animal preview.
    if (cm) cm->InitShowBuild();
    if (cm) cm->RefreshBuildingBar();
    // The offline earnings window.
    if (cm) cm->ShowOffLineWindow();
    // A wheel spin paid for before the game stopped mid-turn: its prize now (after the offline
    // payout, which an income-boost prize must not multiply).
    if (DialView* dial = cm && cm->DialWindow ? cm->DialWindow->GetComponent<DialView>() : nullptr)
        dial->GrantStoredPrize();
    // The loop runs from now; the tutorial and the music start.
    started = true;
    GamePlayGuide();
    SwitchMusic(true);
}

void PlaneGameManager::GamePlayGuide() {
    if (SaveStore::GetInt("NewPlayer") == 0) {
        isGuideStep = true;
        if (auto* cm = canvasManager(); cm && cm->GuideLayer) cm->GuideLayer->SetActive(true);
    } else {
        isGuideStep = false;
    }
}

void PlaneGameManager::OnApplicationPause(bool paused) {
    if (isAd()) return;  // a video itself sends the game to the background
    CanvasManager* cm = canvasManager();
    if (paused) {
        if (cm && cm->isShowOfflinewView && cm->OfflineWindow) cm->OfflineWindow->SetActive(false);
        isBack = true;
    } else {
        if (cm) cm->ShowOffLineWindow();
        PlayerState::RestartOnlineTime();
        isBack = false;
    }
}

// [SECTION] Per frame

void PlaneGameManager::Update() {
    if (!started) return;
    const float dt = static_cast<float>(eng::Time::deltaTime());
    CanvasManager* cm = canvasManager();

    // The merge hint timer.
    guideTime += dt;
    if (guideTime >= guideTimeWait && !guideActive) {
        ShowGuideAnimation();
    } else if (guideTime < guideTimeWait && !guideActive) {
        SetShown(guide, false);
        isGuideShow = false;
    }
    // The hint pointer travels toward its target, never overshooting.
    if (isGuideShow && guide) {
        eng::Vec3& p = guide->transform.localPosition;
        eng::Vec3 d{guideTarget.x - p.x, guideTarget.y - p.y, guideTarget.z - p.z};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const float step = kPointerSpeed * dt;
        if (len <= step) p = guideTarget;
        else p = {p.x + d.x / len * step, p.y + d.y / len * step, p.z + d.z / len * step};
        if (p.x == guideTarget.x && p.y == guideTarget.y && p.z == guideTarget.z) {
            isGuideShow = false;
            if (tapSequence_) StopCoroutine(tapSequence_);
            tapSequence_ = StartCoroutine(TapSequence());
        }
    }
    // Owed gift boxes.
    if (!giftBoxQueue().empty() && !(cm && cm->isUILayer)) GetGiftBox();
    // The income boost counts down and ends.
    if (isIncomeUp) {
        if (PlayerState::buffIncomeTime > 0) {
            PlayerState::buffIncomeTime -= dt;
            if (cm && cm->goldRainEffect && !cm->goldRainEffect->isPlaying()) cm->goldRainEffect->Play();
        } else {
            PlayerState::EndIncomeBoost();
            if (cm && cm->goldRainEffect) cm->goldRainEffect->Stop();
        }
    }
    // The speed boost counts down and ends.
    if (cm) SetShown(cm->buffSpeedIcon, true);
    const float speedBase = PlayerState::speedBuffNum;  // "SpeedBuffNum", checked when loaded
    speedMultiplier = speedBase;
    if (isSpeedUp) {
        if (PlayerState::speedBuffTime > 0) {
            PlayerState::speedBuffTime -= dt;
            speedMultiplier = kSpeedUpFactor * speedBase;
        } else {
            PlayerState::SetSpeedBuffTime(0);
            isSpeedUp = false;
            speedMultiplier = speedBase;
        }
    }
    // The music follows the boost: the speed tune from the frame it starts, however it was
    // granted, and the ordinary tune from the frame it ends (once no video is on screen).
    if (isSpeedUp != musicForSpeedUp_ && !isAd()) {
        musicForSpeedUp_ = isSpeedUp;
        Services::sound().SoundBGM();
    }
    // The earning-speed text. The texts below are formatted only when what they show changed
    // (the values, the language or the notation): a steady frame writes none of them.
    const double texts = Localization::TextsVersion();
    if (cm && speedText_.Changed(cm->buffSpeedText, {texts, speedMultiplier})) {
        cm->buffSpeedText->text = LocalText("EarnSpeed") + " x" + Localization::MultiplierText(speedMultiplier);
        speedText_.Wrote(cm->buffSpeedText);
    }
    // The boost timers, stored once a second.
    timeSaveInterval += dt;
    if (timeSaveInterval >= kTimeSaveInterval) {
        PlayerState::SetBuffIncomeTime(PlayerState::buffIncomeTime);
        PlayerState::SetSpeedBuffTime(PlayerState::speedBuffTime);
        timeSaveInterval = 0;
    }
    // The income per second as shown (with the multipliers in force).
    if (cm) {
        const BigValue& inc = PlayerState::incomeSecond;
        const double multiplier = PlayerState::IncomeMultiplier();
        const BigValue shown(inc.Mantissa() * multiplier * speedMultiplier, inc.Exponent());
        if (incomeText_.Changed(cm->incomeSecText, {texts, shown.Mantissa(), static_cast<double>(shown.Exponent())})) {
            cm->UpdateIncomeSecText(shown.ToString());
            incomeText_.Wrote(cm->incomeSecText);
        }
        if (boostText_.Changed(cm->buffIncomeText, {texts, multiplier})) {
            cm->buffIncomeText->text = Localization::Format("Income", Localization::MultiplierText(multiplier));
            boostText_.Wrote(cm->buffIncomeText);
        }
        // The coins multiplier follows the income skill and the income boost as they change.
        if (coinsTimesText_.Changed(cm->playerBuffText, {texts, multiplier})) {
            cm->playerBuffText->text = Localization::Format("UiCoinsTimes", Localization::MultiplierText(multiplier));
            coinsTimesText_.Wrote(cm->playerBuffText);
        }
    }
    // The ordinary gift box.
    if (!(cm && cm->isOnShop) && !isGuideStep) {
        giftTimer += dt;
        if (giftTimer >= kGiftBoxInterval) {
            if (auto* bm = blocksManager())
                bm->CreateGiftBox(PlayerState::RandomBoxLevel(PlayerState::kBoxTableFree, PlayerState::maxBuildLv),
                                  "box_normal");
            giftTimer = 0;
        }
    }
}

void PlaneGameManager::GetGiftBox() {
    if (giftBoxQueue().empty()) return;
    if (auto* bm = blocksManager()) bm->CreateGiftBox(giftBoxQueue()[0], "box_high");
}

// [SECTION] Daily tasks

void PlaneGameManager::InitDailyTask() {
    const int64_t stamp = SaveStore::GetLong("LoginTime");
    const GameClock::Day today = GameClock::Today();
    if (GameClock::IsLaterDay(today, GameClock::LocalDay(stamp))) {
        for (TaskRecord& t : PlayerState::taskRecords) {
            if (t.TaskId == "1900" || t.TaskId == "1901") {
                t.CurAchieveNum = 0;
                t.IsGet = 0;
                PlayerState::SaveTaskRecord(t);
            }
        }
        const auto& rows = ConfigTables::GetTable("OfflineInfo");
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            SaveStore::Set("offlineTimes" + ConfigTables::RowText(&*it, "Multiple", "0"), 0);
        // The stamp only moves forward to a later day, so a clock set back and forward again
        // never resets twice on one day.
        SaveStore::Set("LoginTime", GameClock::NowLocalSeconds());
    }
    CanvasManager* cm = canvasManager();
    if (cm) {
        SetShown(cm->newTipObj, false);
        SetShown(cm->questsNewObj, false);
    }
    if (PlayerState::maxBuildLv < 6) return;
    for (const TaskRecord& t : PlayerState::taskRecords) {
        if (t.IsClaimable()) {
            if (cm) {
                SetShown(cm->newTipObj, true);
                SetShown(cm->questsNewObj, true);
            }
            break;
        }
    }
}

void PlaneGameManager::UpdateDailyTask(const std::string& taskId) {
    for (TaskRecord& t : PlayerState::taskRecords) {
        if (t.TaskId != taskId || t.IsGet != 0) continue;
        t.CurAchieveNum += 1;
        PlayerState::SaveTaskRecord(t);
        if (t.CurAchieveNum >= t.NeedAchieveNum)
            if (CanvasManager* cm = canvasManager()) {
                SetShown(cm->newTipObj, true);
                SetShown(cm->questsNewObj, true);
            }
        return;
    }
}

// [SECTION] Level-up

void PlaneGameManager::RefreshLevelData(int expGain, bool showUnlockView) {
    PlayerState::SetExp(AddExp(PlayerState::exp, expGain));
    PlayerState::SetAllExp(AddExp(PlayerState::allExp, expGain));
    CanvasManager* cm = canvasManager();
    const int need = ConfigTables::RowInt(&PlayerState::currentLevelRow, "Exp", 0);
    const int levelCount = PlayerState::LevelCount();
    if (need > 0 && static_cast<float>(PlayerState::exp) / static_cast<float>(need) >= 1.0f &&
        PlayerState::level < levelCount) {
        const int oldMaxBuild = ConfigTables::RowInt(&PlayerState::currentLevelRow, "MaxBuild", 0);
        const int newMaxBuild = ConfigTables::RowInt(&PlayerState::nextLevelRow, "MaxBuild", 0);
        const int oldPaths = PlayerState::maxPaths;
        const int newLevel = std::min(PlayerState::level + 1, levelCount);
        // SetLevel stores "Level" and moves currentLevelRow / nextLevelRow / maxPaths on.
        PlayerState::SetLevel(newLevel);
        if (newLevel > 4) Services::analytics().LogEvent("userlevel_" + std::to_string(newLevel));
        if (cm && cm->playerLvText) cm->playerLvText->text = std::to_string(newLevel);
        PlayerState::SetExp(PlayerState::exp - need);
        [[maybe_unused]] bool plotsAdded = false;
        if (newMaxBuild > oldMaxBuild) {
            if (auto* bm = blocksManager())
                for (int i = 0; i < newMaxBuild - oldMaxBuild; ++i) bm->CreateBlock();
            plotsAdded = true;
        }
        [[maybe_unused]] const bool roadsAdded = PlayerState::maxPaths > oldPaths;
        if (showUnlockView) {
            BuildingUnlockVIew* view =
                cm && cm->buildingUnlock ? cm->buildingUnlock->GetComponent<BuildingUnlockVIew>() : nullptr;
            if (view) view->InitLvUp(newLevel, plotsAdded, roadsAdded);
            else eng::Log::Error("test");
        } else {
            if (cm && cm->lvUpView) cm->lvUpView->SetActive(true);
            LevelUpView* view = cm && cm->lvUpView ? cm->lvUpView->GetComponent<LevelUpView>() : nullptr;
            if (view) view->InitView(newLevel, plotsAdded, roadsAdded, 0);
            else eng::Log::Error("test");
        }
    }
    if (cm) cm->UiUpdateExp();
}

// [SECTION] Merge hint

void PlaneGameManager::HideGuide() {
    SetShown(guide, false);
    isGuideShow = false;
}

void PlaneGameManager::ShowGuideAnimation() {
    auto* bm = blocksManager();
    if (!bm) return;
    const std::vector<BlockRecord> records = BlockSaveFile::ReadAll();
    auto slotIsBuild = [&](size_t i) {
        if (i >= bm->Blocks.size()) return false;
        eng::GameObject* plot = bm->Blocks[i];
        eng::GameObject* slot = plot ? plot->GetChild(3) : nullptr;
        return slot && slot->tag == "Build";
    };
    const size_t n = std::min(records.size(), bm->Blocks.size());
    for (size_t i = 0; i < n; ++i) {
        if (records[i].BuildLv == 0 || !slotIsBuild(i)) continue;
        const eng::Vec3 pi = bm->Blocks[i]->transform.localPosition;
        bool found = false;
        float bestDist = 0;
        for (size_t j = i + 1; j < n; ++j) {
            if (records[j].BuildLv != records[i].BuildLv || !slotIsBuild(j)) continue;
            const eng::Vec3 pj = bm->Blocks[j]->transform.localPosition;
            guideStart = {pi.x + 7, 20, pi.z - 3};
            const eng::Vec3 cand{pj.x + 7, 20, pj.z - 3};
            const float dx = cand.x - guideStart.x, dz = cand.z - guideStart.z;
            const float dist = dx * dx + dz * dz;
            if (guide) {
                guide->SetActive(true);
                guide->transform.localPosition = guideStart;
            }
            guideActive = true;
            if (!found || dist < bestDist) {
                guideTarget = cand;
                bestDist = dist;
                found = true;
            }
        }
        if (found) {
            if (tapSequence_) StopCoroutine(tapSequence_);
            tapSequence_ = StartCoroutine(TapSequence());
            return;
        }
    }
}

void PlaneGameManager::StopGuideAnimation() {
    guideActive = false;
    guideTime = 0;
    HideGuide();
    if (tapSequence_) {
        StopCoroutine(tapSequence_);
        tapSequence_ = {};
    }
}

eng::Coroutine PlaneGameManager::TapSequence() {
    co_await eng::WaitSeconds(0.3);
    HideGuide();
    if (guide) guide->transform.localPosition = guideStart;
    co_await eng::WaitSeconds(0.3);
    SetShown(guide, true);
    if (guideClickedEffect && !guideClickedEffect->isPlaying()) guideClickedEffect->Play();
    co_await eng::WaitSeconds(0.4);
    isGuideShow = true;
}
