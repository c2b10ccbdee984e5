/*
 * Keeps a model's parameters in a map and its clips in a vector, and moves a normalized time
 * through the clip of the current state. Setters go through Set and value getters through Find,
 * which also checks the kind. Play chooses the state and caches its clip as an index into clips_;
 * Update and IsFinished reach the clip by that index, which stays right when the vector grows,
 * where a pointer would dangle.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Time.h"

namespace eng {

// [SECTION] Parameters

void Animator::Set(std::string_view name, Kind kind, int i, float f) {
    // The map compares with std::less<>, so this lookup builds no std::string; only the first Set
    // of a name allocates a key.
    auto it = params_.find(name);
    if (it == params_.end()) it = params_.emplace(std::string(name), Param{kind}).first;
    // Overwrites the whole Param, kind included: SetInteger("a", 3) followed by SetFloat("a",
    // 0.5f) leaves i at 0, and GetInteger("a") then gives 0.
    it->second = Param{kind, i, f};
}

const Animator::Param* Animator::Find(std::string_view name, Kind kind) const {
    auto it = params_.find(name);
    return it != params_.end() && it->second.kind == kind ? &it->second : nullptr;
}

void Animator::SetBool(std::string_view name, bool value) { Set(name, Kind::Bool, value ? 1 : 0, 0); }
bool Animator::GetBool(std::string_view name) const {
    const Param* p = Find(name, Kind::Bool);
    return p && p->i != 0;
}
void Animator::SetInteger(std::string_view name, int value) { Set(name, Kind::Int, value, 0); }
int Animator::GetInteger(std::string_view name) const {
    const Param* p = Find(name, Kind::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) { Set(name, Kind::Float, 0, value); }
float Animator::GetFloat(std::string_view name) const {
    const Param* p = Find(name, Kind::Float);
    return p ? p->f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) { Set(name, Kind::Trigger, 1, 0); }
void Animator::ResetTrigger(std::string_view name) { Set(name, Kind::Trigger, 0, 0); }
bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = Find(name, Kind::Trigger);
    return p && p->i != 0;
}
bool Animator::ConsumeTrigger(std::string_view name) {
    bool set = GetTrigger(name);
    // Resetting only a set trigger keeps a mere query from creating the name or turning a
    // parameter of another kind into a trigger.
    if (set) ResetTrigger(name);
    return set;
}
bool Animator::HasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }

// [SECTION] Clips

const AnimationClip* Animator::Clip(std::string_view name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::AddClip(std::string name, float seconds, bool loop) {
    for (auto& c : clips_)
        if (c.name == name) {
            // Replacing in place keeps stateClip_ valid.
            c.length = seconds;
            c.loop = loop;
            return;
        }
    clips_.push_back({std::move(name), seconds, loop});
    // The current state may have been waiting for this clip.
    if (stateClip_ < 0 && clips_.back().name == state_) stateClip_ = static_cast<int>(clips_.size()) - 1;
}

const AnimationClip* Animator::StateClip() const {
    return stateClip_ >= 0 ? &clips_[static_cast<size_t>(stateClip_)] : nullptr;
}

float Animator::GetClipLength(std::string_view name) const {
    const AnimationClip* c = Clip(name);
    return c ? c->length : 0.0f;
}

// [SECTION] State

void Animator::Play(std::string_view state, float normalizedTime) {
    // The clip is looked up here, once per state change, not by name every frame; assign keeps
    // the string's storage, so switching between states allocates nothing.
    if (state_ != state) {
        state_.assign(state);
        const AnimationClip* found = Clip(state_);
        stateClip_ = found ? static_cast<int>(found - clips_.data()) : -1;
    }
    // Playing the current state again restarts it; only the clip lookup is skipped.
    normalizedTime_ = 0;
    const AnimationClip* c = StateClip();
    if (!c || c->length <= 0) return;
    // A looping clip keeps the fraction, so 1.25 starts at 0.25 and -0.25 at 0.75.
    normalizedTime_ = c->loop ? normalizedTime - std::floor(normalizedTime) : Clamp01(normalizedTime);
}

bool Animator::IsFinished() const {
    const AnimationClip* c = StateClip();
    return c && !c->loop && normalizedTime_ >= 1.0f;
}

void Animator::Update() {
    const AnimationClip* c = StateClip();
    if (!c || c->length <= 0) return;
    // Dividing by the length turns seconds into clip fractions: 0.1 s at speed 2 on a 4 s clip
    // adds 0.05.
    float t = normalizedTime_ + static_cast<float>(Time::deltaTime()) * speed / c->length;
    // Subtracting the floor also handles several loops in one step (2.3 becomes 0.3) and a
    // negative speed (-0.1 becomes 0.9).
    normalizedTime_ = c->loop ? t - std::floor(t) : Clamp01(t);
}

}  // namespace eng
