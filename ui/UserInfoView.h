#pragma once
// UserInfoView: the player panel (root `MenuInfoWindow`) with its four pages (profile,
// achievements, settings, statistics: ui/StatisticsView) and the tab buttons. The settings page
// holds the sound and music switches with their volumes, the language, the number notation,
// reduced motion, the text size and the colour-safe theme, each saved in the settings
// store as it changes and shown from it. Shown: total coins earned, the settings, music started
// or stopped, isUILayer set; hidden: isUILayer cleared.
#include <functional>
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
    eng::GameObject* StatisticsLayer = nullptr;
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
    // The settings page's values (the rows' labels are the layout's own).
    eng::Text* soundVolumeText = nullptr;  // "80%"
    eng::Text* musicVolumeText = nullptr;
    eng::Text* languageText = nullptr;  // the language's own name
    eng::Text* notationText = nullptr;  // the notation's name and a sample amount in it
    eng::Text* textSizeText = nullptr;  // "125%"
    /// The reduced-motion switch (children as the sound switches).
    eng::GameObject* ReducedMotionBtn = nullptr;
    /// The colour-safe theme's switch (children as the sound switches).
    eng::GameObject* ColourSafeBtn = nullptr;
    /// Called after the language or the notation changed: the scene rewrites the labels of
    /// every window and the HUD's counters.
    std::function<void()> textsChanged;
    /// Called after the colour-safe theme was switched: the scene shows or hides the badges'
    /// shapes and the lit plots' outlines.
    std::function<void()> themeChanged;

    /// Flips "SoundEffect" (1 <-> 0) and saves it; the icons follow.
    void SetSoundEffect();
    /// Flips "SoundMusic"; the icons follow and the music stops or starts.
    void SetSoundMusic();
    /// Marks tab `index` as selected.
    void ChangeTabBtnState(int index);
    /// Selects the settings tab (2).
    void SetSound();

    /// The volume one step (10 %) up (`step` 1) or down (-1), saved; the music playing follows.
    void StepSoundVolume(int step);
    void StepMusicVolume(int step);
    /// The next (1) or previous (-1) shipped language, saved as "Language" and used at once.
    void StepLanguage(int step);
    /// The next or previous notation this language offers, saved as "NumberNotation".
    void StepNotation(int step);
    /// Flips "ReducedMotion"; one-off tweens get shorter from now on.
    void SetReducedMotion();
    /// Flips "ColourSafe"; the board's badges and lit plots follow at once.
    void SetColourSafe();
    /// The next or previous text size (100, 125, 150 %), used at once.
    void StepTextSize(int step);
    /// Shows every setting as stored.
    void ShowSettings();
    /// Hands the stored reduced motion and text size to the engine (the scene calls it at start).
    static void ApplyStoredSettings();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Fills every page from the player's state and the settings.
    void ShowInfo();
    static void ShowSwitch(eng::GameObject* btn, bool on);
};
