#include "ui/UserInfoView.h"

#include "core/Localization.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/TaskSaveFile.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "ui/CanvasManager.h"

namespace {
// The achievements' ids in the task table.
constexpr int kFirstAchievement = 1872, kLastAchievement = 1881;
}  // namespace

void UserInfoView::ShowSwitch(eng::GameObject* btn, bool on) {
    if (!btn) return;
    if (auto* onIcon = btn->GetChild(0)) onIcon->SetActive(on);
    if (auto* offIcon = btn->GetChild(1)) offIcon->SetActive(!on);
}

void UserInfoView::OnEnable() {
    if (coinText) coinText->text = PlayerState::incomeAll.ToString();
    if (playerLvText) playerLvText->text = std::to_string(PlayerState::level);
    if (incomeSecText) incomeSecText->text = PlayerState::incomeSecond.ToString() + LocalText("PerSecond");
    if (incomeNowText) {
        const CanvasManager* cm = canvasManager();
        incomeNowText->text = cm && cm->incomeSecText ? cm->incomeSecText->text
                              : incomeSecText         ? incomeSecText->text
                                                      : "";
    }
    const std::string name = SaveStore::GetString("Name");
    if (playerNameText) playerNameText->text = name.empty() ? LocalText("UiDefaultName") : name;
    if (titleText) titleText->text = name.empty() ? LocalText("UiPlayer") : name;
    // The achievements page: how many are claimed, and the highest building reached.
    int claimed = 0, all = 0;
    for (const TaskRecord& t : TaskSaveFile::ReadAll())
        if (t.Id() >= kFirstAchievement && t.Id() <= kLastAchievement) {
            ++all;
            if (t.IsGet != 0) ++claimed;
        }
    if (achievementsText) achievementsText->text = std::to_string(claimed) + " / " + std::to_string(all);
    if (bestBuildingText) bestBuildingText->text = LocalText("Building" + std::to_string(PlayerState::maxBuildLv));
    if (rankingText) rankingText->text = PlayerState::userRank > 0 ? std::to_string(PlayerState::userRank) : "--";
    ShowSwitch(SoundEffectBtn, SaveStore::GetInt("SoundEffect") == 1);
    const bool music = SaveStore::GetInt("SoundMusic") == 1;
    ShowSwitch(SoundMusicBtn, music);
    if (music) Services::sound().SoundBGM();
    else Services::sound().StopBGM();
    SessionState::WindowShown(this);
}

void UserInfoView::OnDisable() { SessionState::WindowHidden(this); }

void UserInfoView::SetSoundEffect() {
    const int v = SaveStore::GetInt("SoundEffect") != 1 ? 1 : 0;
    SaveStore::Set("SoundEffect", v);
    ShowSwitch(SoundEffectBtn, v == 1);
}

void UserInfoView::SetSoundMusic() {
    if (SaveStore::GetInt("SoundMusic") == 1) {
        SaveStore::Set("SoundMusic", 0);
        ShowSwitch(SoundMusicBtn, false);
        Services::sound().StopBGM();
    } else {
        SaveStore::Set("SoundMusic", 1);
        ShowSwitch(SoundMusicBtn, true);
        Services::sound().SoundBGM();
    }
}

void UserInfoView::ChangeTabBtnState(int index) {
    for (int j = 0; j < static_cast<int>(TabBtns.size()); ++j) {
        eng::GameObject* tab = TabBtns[static_cast<size_t>(j)];
        if (!tab) continue;
        if (auto* off = tab->GetChild(0)) off->SetActive(j != index);
        if (auto* on = tab->GetChild(1)) on->SetActive(j == index);
    }
}

void UserInfoView::SetSound() { ChangeTabBtnState(2); }
