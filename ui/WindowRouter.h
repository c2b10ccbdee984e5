#pragma once
// WindowRouter: the window roots over the city and the flags they hold while shown, the
// warning toast, the rewarded videos the windows ask for. "Open" means the root is shown;
// each window's own script sets and clears its flags. One part of CanvasManager
// (ui/CanvasManager.h).
#include <functional>
#include <string>

#include "core/SessionState.h"
#include "engine/ui/Signal.h"

namespace eng {
class GameObject;
}

class RewardedAdListener;
enum class HudTopic;

class WindowRouter {
public:
    // [SECTION] Window-state flags (all false at start)
    /// A window is open over the city: the world ignores taps, gift boxes wait.
    bool& isUILayer = SessionState::isUILayer;
    /// The shop, the free-upgrade offer or the tutorial overlay is open: no automatic gift box.
    bool isOnShop = false;
    /// A window that covers the whole HUD is open (lucky wheel, exchange); each such window
    /// says so through SessionState::OtherLayerShown/Hidden.
    bool& isOtherLayerOpen = SessionState::isOtherLayerOpen;
    /// The offline-earnings or daily-reward window is on screen.
    bool isShowOfflinewView = false;

    // [SECTION] Window roots (set by the scene)
    eng::GameObject* Warning = nullptr;
    eng::GameObject* store = nullptr;
    eng::GameObject* buildingFreeUp = nullptr;
    eng::GameObject* OfflineWindow = nullptr;
    eng::GameObject* DailyRewardWindow1 = nullptr;
    eng::GameObject* MoreLayerWindow = nullptr;
    eng::GameObject* SpeedUpWindow = nullptr;
    eng::GameObject* m_skillUpWindow = nullptr;
    eng::GameObject* DialWindow = nullptr;
    eng::GameObject* MenuCurrencyExchangeWindow = nullptr;
    eng::GameObject* MenuInfoWindow = nullptr;
    eng::GameObject* congratulationView = nullptr;
    /// Shows congratulationView filled (icon, text, width, height, framed, onClose); bound by
    /// the scene to the window's own script.
    std::function<void(const std::string&, const std::string&, float, float, bool, std::function<void(int)>)>
        congratulate;
    eng::GameObject* buildingUnlock = nullptr;
    eng::GameObject* lvUpView = nullptr;
    eng::GameObject* questsView = nullptr;
    eng::GameObject* RankWindow = nullptr;
    eng::GameObject* commentWindowView = nullptr;
    eng::GameObject* RandomPrizeWindow = nullptr;
    eng::GameObject* CommonAdsWindow = nullptr;
    eng::GameObject* blackGuideView = nullptr;
    eng::GameObject* GuideLayer = nullptr;
    eng::GameObject* guide = nullptr;
    eng::GameObject* Loading = nullptr;
    /// The small window that explains a pressed HUD figure (ui/HudInfoView.h).
    eng::GameObject* HudInfoWindow = nullptr;
    /// Opens HudInfoWindow on a topic; bound by the scene to the window's own script.
    std::function<void(HudTopic)> explain;

    // [SECTION] Announcements (the scene connects the session)
    /// A window counts one step of a daily task ("1901": a rewarded video watched).
    eng::Signal<const std::string&> dailyTaskDone;
    /// Announced by CountVideoWatched after it counted the daily video task.
    eng::Signal<> videoWatched;

    // [SECTION] Operations
    /// The warning toast shows `text` (already localised) for 1.6 s.
    void ShowWarning(const std::string& text);
    /// A notice the player did not ask for (a reminder come due while playing): shown as the
    /// toast at once when no window is open, else once the windows have closed, so it never
    /// lies over a window's own message (the offline window says the vault is full itself).
    void ShowNotice(const std::string& text);
    /// Shows the notice kept back, once no window is open (each frame, from CanvasManager).
    void ShowPendingNotice();
    /// The notice kept back ("" for none).
    const std::string& PendingNotice() const { return pendingNotice_; }
    /// Shows OfflineWindow when offline earnings are due.
    void ShowOffLineWindow();
    /// The scene has the guide and the player has not finished it: time away is paid once the
    /// guide ends (its last bubble opens the offline window), so the window does not open over
    /// the guide's mask.
    bool OfflineWindowWaitsForTheGuide() const;
    /// Asks for a rewarded video for `placement` on behalf of the window listening with
    /// `asker`, the one window its outcome reaches; sets the on-screen flag when one starts,
    /// else warns "NetWordBroken". A video that completes is counted (CountVideoWatched) after
    /// the window's handler, so every rewarded video counts once, whichever window showed it.
    void ShowRewardAd(const std::string& placement, RewardedAdListener& asker);
    /// A video was watched to its end: counts the daily video task ("1901") through
    /// dailyTaskDone once the highest building level is above 5, then announces videoWatched.
    void CountVideoWatched();
    /// Opens the congratulation window over whatever is open (a reward's own window may still
    /// be showing) with `icon` and `text` (already localised). While the guide leads a new
    /// player it opens nothing: its mask holds the taps the window's close needs. A window
    /// already shown takes the new reward's text; the earlier close callback still runs.
    /// Returns whether the window shows.
    bool ShowCongratulation(const std::string& icon, const std::string& text, float width, float height,
                            bool framed, std::function<void(int)> onClose);
    /// Opens the explanation of a HUD figure (HudInfoWindow) on `topic`.
    void ShowHudInfo(HudTopic topic);
    /// True when one of the windows that hold back random prize events is shown.
    bool IsSomeWindowOpen() const;

private:
    std::string pendingNotice_;
};
