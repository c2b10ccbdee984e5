#pragma once
// Animator: the animation state of a model as data (the renderer or the game reads it).
// Named parameters (bool, int, float, trigger), clips with their lengths, and the current
// state with its normalized time, advanced each Update by game time x speed / clip length.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

/// A clip of the model: a state of the same name plays it.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
};

class Animator : public Component {
public:
    /// Playback rate of the current state (0 freezes it).
    float speed = 1.0f;

    // [SECTION] Parameters. Setting a name creates it (or changes its kind); reading an
    // unknown name, or a name of another kind, gives false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    /// A trigger stays set until ResetTrigger (or ConsumeTrigger) clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    /// Reads and clears a trigger in one go (for whoever acts on it).
    bool ConsumeTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // [SECTION] Clips
    /// Adds a clip, or replaces the one of the same name.
    void AddClip(std::string name, float seconds, bool loop = false);
    /// Length in seconds of the named clip; 0 when there is no such clip.
    float GetClipLength(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return clips_; }

    // [SECTION] State
    /// Enters `state` at `normalizedTime` (0 = start, 1 = end of its clip).
    void Play(std::string_view state, float normalizedTime = 0);
    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view state) const { return state_ == state; }
    /// Progress through the current state's clip: a clip that does not loop stops at 1, a
    /// looping one wraps to [0, 1). A state without a clip (or of length 0) stays at 0.
    float normalizedTime() const { return normalizedTime_; }
    /// A non-looping state that reached its end.
    bool IsFinished() const;

    void Update() override;

private:
    enum class Kind { Bool, Int, Float, Trigger };
    struct Param {
        Kind kind;
        int i = 0;  // bool, int and trigger
        float f = 0;
    };
    void Set(std::string_view name, Kind kind, int i, float f);
    const Param* Find(std::string_view name, Kind kind) const;
    const AnimationClip* Clip(std::string_view name) const;
    /// The current state's clip, resolved when the state or the clips change.
    const AnimationClip* StateClip() const;

    std::map<std::string, Param, std::less<>> params_;
    std::vector<AnimationClip> clips_;
    std::string state_;
    int stateClip_ = -1;  // index into clips_ of state_'s clip, -1: none
    float normalizedTime_ = 0;
};

}  // namespace eng
