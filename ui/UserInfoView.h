#pragma once
// UserInfoView: the player panel (root `MenuInfoWindow`) with its three pages, the tab
// buttons and the sound and music switches. Shown: total coins earned, switch icons from the
// settings, music started or stopped, isUILayer set; hidden: isUILayer cleared.
#include <vector>

#include "core/OrvaneHelper.h"

namespace eng {
class Text;
class Image;
}  // namespace eng

class UserInfoView : public OrvaneHelper {
public:
    // Pages
    eng::GameObject* UserInfoLayer = nullptr;
    eng::GameObject* AchievementLayer = nullptr;
    eng::GameObject* SettingLayer = nullptr;
    /// Tab buttons: child 0 is the unselected look, child 1 the selected one.
    std::vector<eng::GameObject*> TabBtns;
    eng::Text* playerLvText = nullptr;
    eng::Text* playerNameText = nullptr;
    /// Shows the total coins ever earned.
    eng::Text* coinText = nullptr;
    eng::Text* incomeSecText = nullptr;     // the base income per second
    eng::Text* incomeNowText = nullptr;     // with the boosts in force, as the HUD shows it
    eng::Text* titleText = nullptr;         // the window's title: the player's name once chosen
    eng::Text* achievementsText = nullptr;  // achievements claimed, of all there are
    eng::Text* bestBuildingText = nullptr;  // the highest building reached
    eng::Text* rankingText = nullptr;
    eng::Text* CollectText = nullptr;
    eng::Image* equipImg1 = nullptr;
    eng::Image* equipImg2 = nullptr;
    /// The switches: child 0 is the "on" icon, child 1 the "off" icon.
    eng::GameObject* SoundEffectBtn = nullptr;
    eng::GameObject* SoundMusicBtn = nullptr;
    std::vector<eng::GameObject*> GolryButtons;

    /// Flips "SoundEffect" (1 <-> 0) and saves it; the icons follow.
    void SetSoundEffect();
    /// Flips "SoundMusic"; the icons follow and the music stops or starts.
    void SetSoundMusic();
    /// Marks tab `index` as selected.
    void ChangeTabBtnState(int index);
    /// Selects the settings tab (2).
    void SetSound();

    void OnEnable() override;
    void OnDisable() override;

private:
    static void ShowSwitch(eng::GameObject* btn, bool on);
};
