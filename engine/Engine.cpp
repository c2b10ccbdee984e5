/*
 * Owns the current scene and the services around it, and drives them one frame at a time. Step and
 * StepUnseen share RunFrame, which runs the due fixed steps, then input, updates, sequences and
 * tweens, and last a scene load requested meanwhile. Pausing, quitting and the end of a seen frame
 * lead to the save point. The static current_ is what Get() hands to game code.
 */
#include "engine/Engine.h"

#include <cassert>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Lookup.h"
#include "engine/Time.h"

namespace eng {

Engine* Engine::current_ = nullptr;

Engine::Engine() : scene_(std::make_unique<Scene>("")), input_(physics_), audio_(std::make_unique<NullAudioDevice>()) {
    if (current_) Log::Warning("a second Engine replaces the first");
    current_ = this;
    Time::Reset();
    Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

Engine::~Engine() {
    // The scene goes first, while current_ and the other members still exist for its objects'
    // teardown.
    scene_.reset();
    // An engine that a later one has replaced must not clear the newer one's registration.
    if (current_ == this) {
        current_ = nullptr;
        Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
}

// The camera asks the engine for its current scene: defined here, so that the camera needs
// nothing of the engine.
Camera* Camera::main() { return Engine::Exists() ? Camera::MainOf(Engine::Get().scene()) : nullptr; }

Engine& Engine::Get() {
    // Code that may run without an engine checks Exists() first, as Camera::main does.
    assert(current_ && "no Engine is running");
    return *current_;
}

bool Engine::Exists() { return current_ != nullptr; }

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    // Checked here because scenes_[name] in DoLoadScene would insert an empty builder for an
    // unknown name, and calling it throws.
    if (!scenes_.count(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return;
    }
    // Loading now would destroy objects whose methods are still running. A second request in the
    // same frame replaces the first.
    if (inFrame_)
        pendingScene_ = name;
    else
        DoLoadScene(name);
}

void Engine::DoLoadScene(const std::string& name) {
    scene_.reset();  // old objects get OnDisable/OnDestroy before the new scene exists
    // Cleared before the builder runs, so what the builder starts, such as tweens, survives.
    physics_.Reset();
    tweens_.Clear();
    input_.Reset();
    scene_ = std::make_unique<Scene>(name);
    scenes_[name](*scene_);
}

void Engine::RegisterResource(const std::string& name, Factory factory) { resources_[name] = std::move(factory); }

bool Engine::HasResource(const std::string& name) const { return resources_.count(name) != 0; }

GameObject* Engine::Instantiate(const std::string& name, GameObject* parent, AskedAt where) {
    auto it = resources_.find(name);
    if (it == resources_.end()) {
        ReportLookupMiss(name, "resources", where);
        return nullptr;
    }
    return it->second(*scene_, parent);
}

void Engine::SetAudioDevice(std::unique_ptr<AudioDevice> device) {
    audio_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

void Engine::Step(double realDelta) { RunFrame(realDelta, false); }

void Engine::StepUnseen(double realDelta) { RunFrame(realDelta, true); }

void Engine::RunFrame(double realDelta, bool unseen) {
    inFrame_ = true;
    Time::BeginFrame(realDelta);
    // Fixed steps catch up with game time.
    while (Time::fixedTime() + Time::fixedDeltaTime() <= Time::time() + 1e-9) {
        // With a 0.02 s step and both clocks level, a 0.05 s frame runs two steps and leaves 0.01
        // s for later frames. The 1e-9 keeps rounding from delaying a step that is just due.
        Time::BeginFixedStep();
        scene_->RunFixedUpdate();
        // A step that would begin and forget no pair: an unseen frame leaves it out (it
        // would only measure every box again).
        if (!unseen || !physics_.AtRest(*scene_)) physics_.Step(*scene_);
        Time::EndFixedStep();
        scene_->ResumeCoroutines(true);
        scene_->FlushDestroyed();
    }
    // Pointer events come before Update so it can react in the same frame; LateUpdate follows the
    // tweens and sees their new values.
    input_.Dispatch(*scene_);
    scene_->RunUpdate();
    scene_->ResumeCoroutines(false);
    tweens_.Update(Time::deltaTime());
    scene_->RunLateUpdate();
    scene_->FlushDestroyed();
    inFrame_ = false;
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // A moved-from string has no specified value, so it is cleared to keep the load from
        // repeating next frame.
        pendingScene_.clear();
        DoLoadScene(name);
    }
    if (savePoint_ && !unseen) savePoint_(false);
}

void Engine::SaveNow() {
    // A save point takes the place of the settings flush, so it has to cover the settings too.
    if (savePoint_)
        savePoint_(true);
    else
        settings_.Flush();
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene_->BroadcastPause(paused);
    // Saving after the broadcast includes what the pause handlers changed; Shutdown keeps the same
    // order.
    if (paused) SaveNow();
}

void Engine::Shutdown() {
    scene_->BroadcastQuit();
    SaveNow();
}

}  // namespace eng
