#pragma once
// Balloon: a decoration that flies now and then while a rewarded video is ready; tapping it
// opens the reward window with the balloon's offer. It only flies once the highest building
// level is at least 6.
//
// The flight is laid out on the screen, not in the town: it enters just past the left edge,
// drifts slowly across the sky below the top bar and leaves past the right edge, whatever the
// camera's framing (a board of many plots zooms the camera out). It stays big enough to hit,
// and its tap area reaches a little past the picture: a drifting target is forgiving.
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
}

class Balloon : public OrvaneHelper {
public:
    enum State { Show = 0, WaitForShow = 1, Hide = 2 };

    static constexpr float kHideTime = 60.0f;
    /// One flight (the game's rule: 16 s on show).
    static constexpr float kShowTime = 16.0f;
    static constexpr int kMinBuildLevel = 6;
    /// The first flight starts this much early.
    static constexpr float kStartTimer = 30.0f;
    static constexpr double kSoundDelay = 3.5;
    /// Where the flight runs, as shares of the screen: x from kFlightFromX to kFlightToX, at
    /// height kFlightY from the top, bobbing by kBobShare. The stretch between the HUD's side
    /// columns, so that it is within reach of a tap all the way, and slow (a twenty-fifth of the
    /// screen's width a second) so that a player who sees it can still tap it.
    static constexpr float kFlightFromX = 0.18f, kFlightToX = 0.82f, kFlightY = 0.33f, kBobShare = 0.015f;
    /// The balloon's picture is at least this share of the screen's height (scaled up when the
    /// camera is zoomed out)...
    static constexpr float kMinHeightShare = 0.11f;
    /// ...and its tap area this much larger than the picture.
    static constexpr float kTapMargin = 1.35f;

    /// The reward window (the scene hands over CommonAdsWindow) and the balloon's parts (made
    /// in Awake when missing).
    eng::GameObject* rewardPage = nullptr;
    eng::GameObject* plane = nullptr;
    eng::GameObject* plane2 = nullptr;
    eng::GameObject* m_show = nullptr;

    State state = Hide;
    float stateTimer = kStartTimer;
    int blinkCounter = 0;

    /// Bound to the button on the flying balloon.
    void Click();
    /// "Show", "WaitForShow" or "Hide".
    static const char* StateName(State s);
    /// The flying balloon is on screen.
    bool IsShown() const;

    void Awake() override;
    void Update() override;

private:
    eng::Coroutine SoundLater();
    /// Places the flying balloon for the share `progress` (0..1) of its flight.
    void PlaceOnFlight(float progress);
    /// The picture's height (model units) and its scale as made.
    float modelHeight_ = 0;
    float modelScale_ = 1;
};
