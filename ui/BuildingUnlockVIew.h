#pragma once
// BuildingUnlockVIew: the unlock window (`buildingUnlock`), shown when a merge makes a building
// level the player never had. It shows the new animal between two of the animals merged into
// it, its income per second, and offers coins worth a span of income for watching a video. A
// player level-up that arrives while it is open waits and opens the level-up window when it
// closes.
#include <map>
#include <string>

#include "core/BigValue.h"
#include "core/ConfigTables.h"
#include "core/OrvaneHelper.h"
#include "services/AdService.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class BuildingUnlockVIew : public OrvaneHelper {
public:
    // Scene references (made in Awake from the window's layout when missing).
    eng::Text* animalName = nullptr;
    eng::Text* text_Profit = nullptr;
    eng::Text* m_levelText = nullptr;
    eng::Text* IncomePerSec = nullptr;
    eng::GameObject* m_adRewardBtn = nullptr;
    eng::GameObject* m_confirmBtn = nullptr;
    /// The three animal icons, made while the window is shown.
    eng::GameObject* left = nullptr;
    eng::GameObject* right = nullptr;
    eng::GameObject* center = nullptr;

    /// The "BuildInfo" row of the new level.
    const ConfigTables::Row* row = nullptr;
    /// The offered coins.
    BigValue reward;
    /// A player level-up arrived while the window was open.
    bool levelUpWaiting = false;
    int waitingLevel = 0;
    bool waitingPlotsAdded = false;
    bool waitingRoadGrew = false;

    /// Seconds of income offered, by the highest building level.
    static double RewardSeconds(int maxBuildLv);
    /// Whether the game's rating window (`commentWindowView`) is offered when this window
    /// closes at highest building level `maxBuildLv`: above 5 and even, or above 15. The rating
    /// service must allow requests too.
    static bool RatingOfferedAt(int maxBuildLv);

    /// Fills the window for the new level L.
    void InitView(int level);
    /// Remembers a level-up to show when this window closes.
    void InitLvUp(int level, bool plotsAdded, bool roadGrew);
    /// Shows the level-up window when a level-up is waiting (once per showing of this window;
    /// closing the window any other way shows it too).
    void ShowLevUp();
    /// The confirm button: ShowLevUp, then the window closes.
    void Confirm();
    /// The two video buttons.
    void ShowRewardedAd();
    void AdsClick();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();
    /// Hides the window (its clean-up runs on hiding).
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The video offer follows the ad service while the window is open.
    void Update() override;

private:
    void ChooseButtons();
    eng::GameObject* MakeIcon(const char* name, eng::Vec3 pos, int level, const char* flag);
    void DestroyIcons();
    std::map<std::string, eng::GameObject*> widgets_;
    RewardedAdListener ads_;
    bool levelUpShown_ = false;
};
