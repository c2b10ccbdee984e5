/*
 * Fills the player panel from the player's state and the settings store, and carries out the
 * presses on its settings page. OnEnable runs ShowInfo, which fills the profile and achievement
 * texts and ends in ShowSettings. Each settings handler stores the new value first, then passes it
 * on where something else must follow, and last redraws from what is stored. Language and notation
 * redraw through ShowInfo, since they alter texts beyond the settings page. Widget pointers may be
 * null, and such a widget is skipped.
 */
#include "ui/UserInfoView.h"

#include <algorithm>

#include "core/BigValue.h"
#include "core/Localization.h"
#include "core/PlayerSettings.h"
#include "core/PlayerState.h"
#include "core/SaveStore.h"
#include "core/TaskSaveFile.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "services/Services.h"
#include "services/SoundService.h"
#include "ui/CanvasManager.h"

namespace {
// The achievements' ids in the task table.
constexpr int kFirstAchievement = 1872, kLastAchievement = 1881;
}  // namespace

// Exactly one of the two icons is left active. The child order is the reverse of the tab buttons',
// where child 0 is the unselected look.
void UserInfoView::ShowSwitch(eng::GameObject* btn, bool on) {
    if (!btn) return;
    if (auto* onIcon = btn->GetChild(0)) onIcon->SetActive(on);
    if (auto* offIcon = btn->GetChild(1)) offIcon->SetActive(!on);
}

void UserInfoView::OnEnable() {
    ShowInfo();
    // The music is brought in line with the stored switch at each opening; a value other than 1
    // counts as off.
    if (SaveStore::GetInt("SoundMusic") == 1)
        Services::sound().SoundBGM();
    else
        Services::sound().StopBGM();
    // Paired with WindowHidden in OnDisable, with the same object given as the holder both times.
    SessionState::WindowShown(this);
}

void UserInfoView::ShowInfo() {
    if (coinText) coinText->text = PlayerState::incomeAll.ToString();
    if (playerLvText) playerLvText->text = std::to_string(PlayerState::level);
    // Must be filled before incomeNowText, which falls back on this text when the HUD has none to
    // copy.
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
    // The total counts the records found in the id range, both ends included, not the width of the
    // range. Ten such records with three claimed give "3 / 10".
    for (const TaskRecord& t : TaskSaveFile::ReadAll())
        if (t.Id() >= kFirstAchievement && t.Id() <= kLastAchievement) {
            ++all;
            if (t.IsGet != 0) ++claimed;
        }
    if (achievementsText) achievementsText->text = std::to_string(claimed) + " / " + std::to_string(all);
    if (bestBuildingText) bestBuildingText->text = LocalText("Building" + std::to_string(PlayerState::maxBuildLv));
    // A rank of 0 or below means there is none to show.
    if (rankingText) rankingText->text = PlayerState::userRank > 0 ? std::to_string(PlayerState::userRank) : "--";
    ShowSettings();
}

void UserInfoView::OnDisable() { SessionState::WindowHidden(this); }

void UserInfoView::SetSoundEffect() {
    // Any stored value but 1 is treated as off and so turns to 1; the switch is drawn from the
    // value just saved.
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

// Changes only the looks of the buttons; the page roots are not touched here. An index outside the
// list leaves every tab unselected.
void UserInfoView::ChangeTabBtnState(int index) {
    for (int j = 0; j < static_cast<int>(TabBtns.size()); ++j) {
        eng::GameObject* tab = TabBtns[static_cast<size_t>(j)];
        if (!tab) continue;
        if (auto* off = tab->GetChild(0)) off->SetActive(j != index);
        if (auto* on = tab->GetChild(1)) on->SetActive(j == index);
    }
}

void UserInfoView::SetSound() { ChangeTabBtnState(2); }

namespace {

std::string Percent(int v) { return std::to_string(v) + "%"; }

// The index `step` places on from `current` in a list of `count`, wrapping round.
size_t Cycle(size_t current, int step, size_t count) {
    // The sum is made in signed numbers because a step back from 0 is negative, and % keeps that
    // sign. With 5 entries, 0 and step -1 give -1, then +5 and % 5 give 4; 4 and step 1 give 0.
    // The count is the divisor, so it must not be 0.
    const long long n = static_cast<long long>(count);
    return static_cast<size_t>(((static_cast<long long>(current) + step) % n + n) % n);
}

std::string NotationName(BigValue::Notation n) {
    switch (n) {
        case BigValue::Notation::Scientific: return LocalText("UiNotationScientific");
        case BigValue::Notation::Engineering: return LocalText("UiNotationEngineering");
        case BigValue::Notation::Myriad: return LocalText("UiNotationMyriad");
        // Units leaves the switch for the return below, which also serves a value that matches no
        // case.
        case BigValue::Notation::Units: break;
    }
    return LocalText("UiNotationUnits");
}

}  // namespace

// Reads everything back from the stores instead of taking the changed value, so a handler can call
// it after any change without saying what changed.
void UserInfoView::ShowSettings() {
    ShowSwitch(SoundEffectBtn, SaveStore::GetInt("SoundEffect") == 1);
    ShowSwitch(SoundMusicBtn, SaveStore::GetInt("SoundMusic") == 1);
    ShowSwitch(ReducedMotionBtn, PlayerSettings::ReducedMotion());
    ShowSwitch(ColourSafeBtn, PlayerSettings::ColourSafe());
    eng::SetText(soundVolumeText, Percent(PlayerSettings::SoundVolume()));
    eng::SetText(musicVolumeText, Percent(PlayerSettings::MusicVolume()));
    eng::SetText(languageText, Localization::LanguageName(Localization::Language()));
    // The name and an amount written in it, so the choice shows what it does.
    eng::SetText(notationText, NotationName(BigValue::CurrentNotation()) + "  " + BigValue(1.23456, 3).ToString());
    eng::SetText(textSizeText, Percent(PlayerSettings::TextSize()));
}

void UserInfoView::StepSoundVolume(int step) {
    // The step is a number of volume steps, not a percentage: with steps of 10, 80 and -1 ask for
    // 70.
    PlayerSettings::SetSoundVolume(PlayerSettings::SoundVolume() + step * PlayerSettings::kVolumeStep);
    ShowSettings();
}

void UserInfoView::StepMusicVolume(int step) {
    PlayerSettings::SetMusicVolume(PlayerSettings::MusicVolume() + step * PlayerSettings::kVolumeStep);
    // Follows the store, so that the new volume is the one in force when it is applied.
    ApplyMusicVolume();
    ShowSettings();
}

void UserInfoView::StepLanguage(int step) {
    const auto& languages = Localization::Languages();
    // A current language missing from the list leaves this at 0, and the step then counts from the
    // first entry.
    size_t current = 0;
    for (size_t i = 0; i < languages.size(); ++i)
        if (languages[i].code == Localization::Language()) current = i;
    const std::string code = languages[Cycle(current, step, languages.size())].code;
    SaveStore::Set("Language", code);
    Localization::SetLanguage(code);
    // Runs after SetLanguage, so labels rewritten by the callback come out in the new language,
    // and before ShowInfo, which copies the HUD's income text.
    if (textsChanged) textsChanged();
    ShowInfo();  // the panel's own texts in the new language
}

void UserInfoView::StepNotation(int step) {
    // The choices depend on the current language, so the step moves through that language's own
    // list rather than through all notations.
    const auto offered = Localization::NotationsOffered(Localization::Language());
    size_t current = 0;
    for (size_t i = 0; i < offered.size(); ++i)
        if (offered[i] == BigValue::CurrentNotation()) current = i;
    SaveStore::Set("NumberNotation", Localization::NotationCode(offered[Cycle(current, step, offered.size())]));
    // Only the code was saved above; this call puts it in force, and must come before any amount
    // is written again.
    Localization::ApplyNumberNotation();
    if (textsChanged) textsChanged();
    ShowInfo();  // the panel's amounts in the new notation
}

void UserInfoView::SetReducedMotion() {
    PlayerSettings::SetReducedMotion(!PlayerSettings::ReducedMotion());
    // Also sets the text scale again, from its unchanged stored value.
    ApplyStoredSettings();
    ShowSettings();
}

void UserInfoView::SetColourSafe() {
    PlayerSettings::SetColourSafe(!PlayerSettings::ColourSafe());
    // Called once the new value is stored, so a handler that reads the setting finds the new one.
    if (themeChanged) themeChanged();
    ShowSettings();
}

void UserInfoView::StepTextSize(int step) {
    const auto& sizes = PlayerSettings::TextSizes();
    // As with the languages, a stored size that is not in the list counts as the first.
    size_t current = 0;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == PlayerSettings::TextSize()) current = i;
    // Sizes do not wrap round: a step past the largest stays there.
    const long long next =
        std::clamp<long long>(static_cast<long long>(current) + step, 0, static_cast<long long>(sizes.size()) - 1);
    // The index was clamped as a signed number, so a step down from 0 stays at 0; with three
    // sizes, 2 and step 1 stay at 2. The list must not be empty, or the upper bound would fall
    // below the lower.
    PlayerSettings::SetTextSize(sizes[static_cast<size_t>(next)]);
    ApplyStoredSettings();
    ShowSettings();
}

void UserInfoView::ApplyStoredSettings() {
    // The text scale needs no running engine, unlike the tweens below, so it is set in either
    // case.
    eng::Text::SetSizeScale(PlayerSettings::TextScale());
    // The share is written for both states: 1.0 gives one-shot tweens their full length back when
    // reduced motion is switched off.
    if (eng::Engine::Exists())
        eng::Engine::Get().tweens().SetOneShotShare(
            PlayerSettings::ReducedMotion() ? PlayerSettings::kReducedMotionTweenShare : 1.0);
}
