#pragma once
// Sound through SDL2 audio: one output device feeding the mixer. Nothing is synthesised at
// start: an effect is made the first time it plays (a few milliseconds) and kept; the two
// tunes are made by a worker thread begun at Open, and music asked for before its tune is
// ready starts the moment it is. With no device (or SDL audio failing) everything still
// answers — music players keep their state — but nothing sounds; the log says so once.
#include <SDL.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/Audio.h"
#include "platform/desktop/Mixer.h"

namespace desk {

class SdlSound {
public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    /// Opens the device (SDL_InitSubSystem of audio only) and starts making the tunes;
    /// returns whether a device plays. `enable` false stays silent without trying (and
    /// without making any sound). `worker` false makes no thread: the caller makes the tunes
    /// with MakeNextTune (a browser page has no threads).
    bool Open(bool enable = true, bool worker = true);
    /// Makes the next tune not made yet; false once all are made (or sound is off).
    bool MakeNextTune();
    /// Waits until the tunes are made (tests).
    void WaitForTunes();
    bool audible() const { return device_ != 0; }
    Mixer& mixer() { return mixer_; }

    // Thread-safe controls (they take the device lock).
    void PlayClip(const std::string& name, float volume, float pitch = 1.0f);
    void PlayMusic(int player, const std::string& name, float volume);
    void StopMusic(int player);
    bool IsMusicPlaying(int player);
    void SetMusicVolume(int player, float volume);

private:
    static void Callback(void* self, Uint8* stream, int len);
    void Lock();
    void Unlock();
    // Makes `name` when it is one of ours and not made yet (caller holds no lock).
    void MakeEffect(const std::string& name);
    void MakeTunes();
    struct Pending {
        std::string name;
        float volume = 1;
    };
    std::mutex mu_;  // the mixer between the game's thread and the tune worker
    std::array<Pending, Mixer::kMusicPlayers> pending_{};
    std::thread worker_;
    size_t nextTune_ = 0;  // into SoundNames(); used by the worker alone while it runs
    std::atomic<bool> stopping_{false};
    Mixer mixer_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    bool quiet_ = false;
};

/// The engine's audio device backed by SdlSound (the sound outlives engine restarts; a
/// device stops its music when the engine lets it go).
class SdlAudioDevice : public eng::AudioDevice {
public:
    explicit SdlAudioDevice(SdlSound& sound) : sound_(sound) {}
    ~SdlAudioDevice() override;
    void PlayClip(const std::string& name, float volume) override { sound_.PlayClip(name, volume); }
    void PlayClipPitched(const std::string& name, float volume, float pitch) override {
        sound_.PlayClip(name, volume, pitch);
    }
    void PlayMusic(int channel, const std::string& name, float volume) override { sound_.PlayMusic(channel, name, volume); }
    void StopMusic(int channel) override { sound_.StopMusic(channel); }
    bool IsMusicPlaying(int channel) const override { return sound_.IsMusicPlaying(channel); }
    void SetMusicVolume(int channel, float volume) override { sound_.SetMusicVolume(channel, volume); }

private:
    SdlSound& sound_;
};

}  // namespace desk
