#pragma once
// Audio device interface: effect clips and looping music players. The headless backend
// records calls; the desktop backend mixes synthesised clips into SDL2 audio.
#include <string>

namespace eng {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Plays the effect clip `name` once at `volume` (0..1).
    virtual void PlayClip(const std::string& name, float volume) = 0;
    /// PlayClip at `pitch` times its speed and frequency (1: as made; 2: an octave up). A
    /// device that cannot resample plays it as made.
    virtual void PlayClipPitched(const std::string& name, float volume, float /*pitch*/) { PlayClip(name, volume); }
    /// Starts looping music `name` on player `channel` (0 or 1); empty name stops it.
    virtual void PlayMusic(int channel, const std::string& name, float volume) = 0;
    virtual void StopMusic(int channel) = 0;
    virtual bool IsMusicPlaying(int channel) const = 0;
    virtual void SetMusicVolume(int channel, float volume) = 0;
};

/// No sound: remembers what would play (used headless and when no device exists).
class NullAudioDevice : public AudioDevice {
public:
    void PlayClip(const std::string& name, float volume) override {
        lastClip = name;
        lastClipVolume = volume;
        lastPitch = 1;
        ++clipsPlayed;
    }
    void PlayClipPitched(const std::string& name, float volume, float pitch) override {
        lastClip = name;
        lastClipVolume = volume;
        lastPitch = pitch;
        ++clipsPlayed;
    }
    void PlayMusic(int channel, const std::string& name, float volume) override {
        if (channel >= 0 && channel < 2) {
            music[channel] = name;
            musicVolume[channel] = volume;
        }
    }
    void StopMusic(int channel) override {
        if (channel >= 0 && channel < 2) music[channel].clear();
    }
    bool IsMusicPlaying(int channel) const override { return channel >= 0 && channel < 2 && !music[channel].empty(); }
    void SetMusicVolume(int channel, float volume) override {
        if (channel >= 0 && channel < 2) musicVolume[channel] = volume;
    }
    std::string lastClip;
    float lastPitch = 1;
    float lastClipVolume = 0;
    int clipsPlayed = 0;
    std::string music[2];
    float musicVolume[2] = {1, 1};
};

}  // namespace eng
