#pragma once
// Tweens: move, scale, rotate and fade objects, or run any value, over a duration with
// easing, delay, loops and a completion callback. They advance by game time in the frame
// loop (after the sequences, before LateUpdate). A tween whose object is destroyed ends
// silently: no further values, no callback.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

enum class Ease { Linear, OutCubic, InCubic, InOutCubic, OutBack };
enum class LoopType { Restart, Yoyo };

/// The eased progress for t in 0..1 (0 -> 0, 1 -> 1; OutBack overshoots in between).
float Evaluate(Ease ease, float t);

using TweenId = uint64_t;
class TweenManager;

/// Handle to one tween. Every call is harmless once the tween has ended.
class Tween {
public:
    Tween() = default;
    Tween(TweenManager* manager, TweenId id) : manager_(manager), id_(id) {}

    TweenId id() const { return id_; }
    /// Still running (or waiting for its delay).
    bool IsActive() const;
    /// Called once, after the final value is applied (not when killed without completing,
    /// nor when the object died).
    Tween& OnComplete(std::function<void()> fn);
    /// Seconds before it starts; the start value is taken when the delay has passed.
    Tween& SetDelay(double seconds);
    Tween& SetEase(Ease ease);
    /// Plays `count` times (-1: for ever); Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Ties the tween to an object: it ends with it and KillAll(obj) finds it.
    Tween& SetTarget(GameObject* obj);
    /// See TweenManager::Kill.
    void Kill(bool complete = false);

private:
    TweenManager* manager_ = nullptr;
    TweenId id_ = 0;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // [SECTION] Starting tweens. A null object or a negative duration is refused with a
    // logged warning and an empty handle (nothing runs, no callback). Duration 0 ends at the
    // next Update.
    /// transform.localPosition -> target (on UI objects this moves the rectangle).
    Tween DoMove(GameObject* obj, Vec3 target, double duration, Ease ease = Ease::Linear);
    /// transform.localScale -> target.
    Tween DoScale(GameObject* obj, Vec3 target, double duration, Ease ease = Ease::Linear);
    /// transform.localEulerAngles -> target, component by component (whole turns count).
    Tween DoRotate(GameObject* obj, Vec3 targetEuler, double duration, Ease ease = Ease::Linear);
    /// Alpha of the object's CanvasGroup, else of its Image or Text colour.
    Tween DoFade(GameObject* obj, float targetAlpha, double duration, Ease ease = Ease::Linear);
    /// Types `text` into the object's Text, character by character (UTF-8 aware).
    Tween DoText(GameObject* obj, std::string text, double duration, Ease ease = Ease::Linear);
    /// Squash and stretch about `pivot` (a point in the object's own frame, such as the middle
    /// of its base): the object flattens first, then springs up and settles back, keeping its
    /// volume, with the pivot held in place (objects without rotation). `amount` (0..0.9) is the
    /// largest change of height as a share; the object ends at its start scale and place.
    Tween DoSquash(GameObject* obj, Vec3 pivot, float amount, double duration);
    /// Shakes transform.localPosition along `strength` (the largest offset) `vibrato` times,
    /// dying away. It moves the object by changes, so whoever else moves it meanwhile keeps
    /// their move, and the shake leaves the object where it would be without it.
    Tween DoShake(GameObject* obj, Vec3 strength, double duration, int vibrato = 3);
    /// Calls `apply` with the value running from `from` to `to` (exactly `to` at the end).
    Tween DoValue(float from, float to, double duration, std::function<void(float)> apply, Ease ease = Ease::Linear);

    // [SECTION] Control
    /// Ends the tween; with `complete` it first jumps to its end value and runs its
    /// callback. False when no such tween is running.
    bool Kill(TweenId id, bool complete = false);
    /// Kill for every tween of the object; returns how many ended.
    int KillAll(GameObject* obj, bool complete = false);
    bool IsActive(TweenId id) const;
    Tween Get(TweenId id) { return {this, id}; }
    /// Tweens that play once run `share` of their duration (delays unchanged); loops keep
    /// theirs. A player's "reduced motion" sets it below 1; 1 is the normal pace.
    void SetOneShotShare(double share) { oneShotShare_ = share > 0 ? share : 1.0; }
    double OneShotShare() const { return oneShotShare_; }

    /// Advances every tween by `dt` game seconds; completed ones call their callback once.
    /// Tweens started by a callback begin at the next Update.
    void Update(double dt);
    /// Ends every tween silently.
    void Clear();
    size_t ActiveCount() const;

private:
    friend class Tween;
    struct Data;
    Data* Find(TweenId id) const;
    Tween Add(GameObject* obj, double duration, Ease ease, std::function<void()> begin, std::function<void(float)> apply,
              const char* what);
    void Finish(Data& t, bool complete);
    void Compact();  // frees ended tweens when no loop over them is running

    std::vector<std::unique_ptr<Data>> tweens_;
    TweenId nextId_ = 1;
    int busy_ = 0;
    double oneShotShare_ = 1.0;
};

}  // namespace eng
