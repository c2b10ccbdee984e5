#pragma once
// The running engine: the current scene, the frame loop, scene loading by name, the
// resources registry, settings, physics, pointer input, tweens and the audio device.
// One Engine exists at a time; game code reaches it through Engine::Get().
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Lookup.h"
#include "engine/Physics.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Tween.h"

namespace eng {

class Engine {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    /// Builds a resource under `parent` (nullptr: a root) and returns its root object.
    using Factory = std::function<GameObject*(Scene&, GameObject* parent)>;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // [SECTION] Scenes
    void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Loads the named scene at the end of the current frame (at once outside a frame).
    /// Unknown names are logged and ignored.
    void LoadScene(const std::string& name);
    /// The current scene (an empty one named "" before any load).
    Scene& scene() { return *scene_; }
    const std::string& sceneName() const { return scene_->name(); }

    // [SECTION] Resources
    void RegisterResource(const std::string& name, Factory factory);
    bool HasResource(const std::string& name) const;
    /// Builds the named resource; nullptr when no such name is registered (the caller logs; the
    /// lookup hook of engine/Lookup.h hears of it with the asking line).
    GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr, AskedAt where = {});

    // [SECTION] Frame loop
    /// One frame of `realDelta` seconds: fixed steps (FixedUpdate, physics, fixed waits),
    /// pointer dispatch, Update, sequences, tweens, LateUpdate, deferred destroys, scene load.
    void Step(double realDelta);
    /// The same frame for a simulation that runs ahead with nobody watching (the play bot's
    /// fast-forward): everything of Step but the physics step when that step would begin and
    /// forget no pair (Physics::AtRest), and the save point, which the caller runs when its
    /// stretch ends. Game state comes out of it as out of Step.
    void StepUnseen(double realDelta);
    /// Application goes to the background (runs a save point) or comes back.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    /// Quit as the game quits: OnApplicationQuit, then a save point.
    void Shutdown();
    /// The save point: called at the end of every frame with force false, and with force
    /// true on pause and quit. Without one the settings are flushed on pause and quit only.
    using SavePointFn = std::function<void(bool force)>;
    void SetSavePoint(SavePointFn fn) { savePoint_ = std::move(fn); }
    /// Runs the save point now (forced).
    void SaveNow();
    bool inFrame() const { return inFrame_; }

    // [SECTION] Services
    SettingsStore& settings() { return settings_; }
    Physics& physics() { return physics_; }
    PointerInput& input() { return input_; }
    TweenManager& tweens() { return tweens_; }
    AudioDevice& audio() { return *audio_; }
    void SetAudioDevice(std::unique_ptr<AudioDevice> device);

    /// Size of the game's view in pixels (the camera's aspect and UI scaling use it).
    int screenWidth() const { return Screen::width(); }
    int screenHeight() const { return Screen::height(); }
    void SetScreenSize(int w, int h) { Screen::Set(w, h); }

private:
    void DoLoadScene(const std::string& name);
    void RunFrame(double realDelta, bool unseen);
    static Engine* current_;
    std::unique_ptr<Scene> scene_;
    std::map<std::string, SceneBuilder> scenes_;
    std::map<std::string, Factory> resources_;
    std::string pendingScene_;
    SettingsStore settings_;
    Physics physics_;
    PointerInput input_;
    TweenManager tweens_;
    std::unique_ptr<AudioDevice> audio_;
    SavePointFn savePoint_;
    bool paused_ = false;
    bool inFrame_ = false;
};

/// Shorthands for game code.
inline GameObject* Instantiate(const std::string& name, GameObject* parent = nullptr, AskedAt where = {}) {
    return Engine::Get().Instantiate(name, parent, where);
}
inline void Destroy(GameObject* obj, double delay = 0) { Engine::Get().scene().Destroy(obj, delay); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Get().scene().FindObjectOfType<T>(includeInactive);
}

}  // namespace eng
