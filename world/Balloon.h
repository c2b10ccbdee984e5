#pragma once
// Balloon: a decoration that flies now and then while a rewarded video is ready; tapping it
// opens the reward window with the balloon's offer. It only flies once the highest building
// level is at least 6.
#include <string>

#include "core/OrvaneHelper.h"

namespace eng {
class GameObject;
}

class Balloon : public OrvaneHelper {
public:
    enum State { Show = 0, WaitForShow = 1, Hide = 2 };

    static constexpr float kHideTime = 60.0f;
    static constexpr float kShowTime = 16.0f;
    static constexpr int kMinBuildLevel = 6;
    /// The first flight starts this much early.
    static constexpr float kStartTimer = 30.0f;
    static constexpr double kSoundDelay = 3.5;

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
};
