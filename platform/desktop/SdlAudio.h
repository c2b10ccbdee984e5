#pragma once
// Sound through SDL2 audio: one output device feeding the mixer, with the synthesised clips
// registered. With no device (or SDL audio failing) everything still answers — music
// players keep their state — but nothing sounds; the log says so once.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Audio.h"
#include "platform/desktop/Mixer.h"

namespace desk {

class SdlSound {
public:
    SdlSound();
    ~SdlSound();
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    /// Synthesises the clips and opens the device (SDL_InitSubSystem of audio only);
    /// returns whether a device plays. `enable` false stays silent without trying (and
    /// without making the clips).
    bool Open(bool enable = true);
    bool audible() const { return device_ != 0; }
    Mixer& mixer() { return mixer_; }

    // Thread-safe controls (they take the device lock).
    void PlayClip(const std::string& name, float volume);
    void PlayMusic(int player, const std::string& name, float volume);
    void StopMusic(int player);
    bool IsMusicPlaying(int player);
    void SetMusicVolume(int player, float volume);

private:
    static void Callback(void* self, Uint8* stream, int len);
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
    void PlayMusic(int channel, const std::string& name, float volume) override { sound_.PlayMusic(channel, name, volume); }
    void StopMusic(int channel) override { sound_.StopMusic(channel); }
    bool IsMusicPlaying(int channel) const override { return sound_.IsMusicPlaying(channel); }
    void SetMusicVolume(int channel, float volume) override { sound_.SetMusicVolume(channel, volume); }

private:
    SdlSound& sound_;
};

}  // namespace desk
