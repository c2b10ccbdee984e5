#pragma once
// DialView: the lucky wheel (`DialWindow`). Six prize segments drawn by the weights of the
// "DialInfo" table; a spin costs one stored video spin or 10 diamonds, the wheel turns five
// times and a little more (3 s, easing out) and stops on the drawn segment, whose prize is
// granted. Video spins are stored up to 5 and refill by one every 8 hours on the wall clock
// ("DialAdsCount", "DialAdsTime"), also while the game is closed.
//
// The prize is drawn when the spin is paid for and saved with the payment ("DialPrize", the
// segment; -1 when none): a game that stops while the wheel turns (a crash, a quit) grants that
// prize at its next start and says so, and granting it clears the key in the same save point.
#include <cstdint>
#include <string>
#include <vector>

#include "core/OrvaneHelper.h"
#include "engine/Math.h"
#include "services/AdService.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class DialView : public OrvaneHelper {
public:
    static constexpr int kSegments = 6;
    static constexpr int kMaxAdsCount = 5;
    static constexpr int kSpinDiamonds = 10;
    /// The buy button's x with the video button beside it, and alone.
    static constexpr float kBuyBtnBesideX = 128.0f;
    static constexpr float kDegreesPerSegment = 60.0f;
    /// Settings key of the prize of a spin paid for and not yet granted: its segment 0..5.
    static constexpr const char* kPrizeKey = "DialPrize";
    static constexpr int kNoPrize = -1;

    // Scene references
    eng::GameObject* imgPiece = nullptr;  // the turning wheel: children 0..5 are the segments
    eng::GameObject* imgHand = nullptr;
    eng::Text* adsCountText = nullptr;
    eng::Text* price = nullptr;
    eng::Text* balanceText = nullptr;  // the player's diamonds, beside what a spin costs
    eng::Text* nextFreeTime = nullptr;
    eng::GameObject* adsBtn = nullptr;
    eng::GameObject* buyBtn = nullptr;
    eng::GameObject* effectBtn = nullptr;

    int adsCount = 0;
    int64_t refillInterval = 28800;
    bool isRefilling = false;
    std::vector<int> cumulativeRates;
    int spinTurns = 5;
    double spinDuration = 3.0;
    int targetAngle = 0;
    int angleOffset = 0;
    bool canSpin = true;
    /// The segment of the spin running or last run (-1 before any).
    int segment = -1;

    // [SECTION] The rules, on plain values
    /// [0, then the running sum of int(rate x 100)] for the rates in order.
    static std::vector<int> CumulativeRates(const std::vector<double>& rates);
    /// The first i with cumulative[i] < r <= cumulative[i + 1]; 1 when none.
    static int SegmentFor(const std::vector<int>& cumulative, int r);
    /// The label of a segment from its "RewardType", "RewardNum" and "Time" cells; "" keeps
    /// the scene's text.
    static std::string SegmentLabel(const std::string& rewardType, const std::string& rewardNum, const std::string& time);
    struct Refill {
        int count;
        int64_t last;
    };
    /// Stored spins after the clock moved from `last` to `now`: one per whole 8 hours, at most
    /// 5; the clock keeps the part of 8 hours not yet used.
    static Refill RefillAt(int count, int64_t last, int64_t now, int64_t interval = 28800);

    // [SECTION] Buttons
    /// The diamond button: 10 diamonds for a spin.
    void BuyCallBack();
    /// The video button: a stored spin for a video (place "Dial").
    void ShowRewardAdsCallBack();
    /// The close button: hides the window unless a spin is running.
    void BtnCloseCallback();
    void OnRewardedAdCompleted();
    void OnRewardedAdSkipped();

    /// Draws a segment (1..99) and turns the wheel to it; nothing while a spin runs.
    void Spin();
    /// The same with the draw given.
    void SpinWithDraw(int r);
    /// Grants the prize of segment i.
    /// Grants segment i's prize; `celebrate`: the congratulation window then says what was won.
    void GrantPrize(int i, bool celebrate = false);
    /// The segment of a spin paid for and not yet granted ("DialPrize"), or kNoPrize.
    static int StoredPrize();
    /// Start-up: grants the stored prize of a spin the game stopped during, clears it and tells
    /// the player. False when none was stored.
    bool GrantStoredPrize();
    /// Shows and places the buttons and the count for adsCount.
    void RefreshButtons();
    /// Counts whole 8 hours passed into the store (and saves both keys).
    void RefillStep();
    /// The creation steps (once): rows, draw thresholds, labels, buttons.
    void EnsureCreated();
    /// The label segment i shows.
    std::string LabelOf(int i) const;
    /// A segment label as the player reads it: its units and times sign in the current language
    /// ("X1h" reads "x1h", and "x1小时" in Chinese).
    static std::string ShownLabel(const std::string& label);
    /// The picture saying what a segment of reward type `rewardType` gives: coins, gift boxes,
    /// speed, the income boost or diamonds.
    static const char* SegmentIcon(const std::string& rewardType);
    /// The tint that picture is drawn in.
    static eng::Color SegmentTint(const std::string& rewardType);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    /// Turns each prize piece back by the wheel's angle: labels and icons stay upright.
    void KeepPiecesUpright();

private:
    void TurnEnded(int i);
    bool created_ = false;
    RewardedAdListener ads_;
};
