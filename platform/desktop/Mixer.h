#pragma once
// The sound mixer: named mono clips at one sample rate, 16 effect voices and two looping
// music players, mixed as floats into interleaved stereo and clamped. Plain data: the SDL
// device calls Mix() from its audio thread under its lock; tests call it directly.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace desk {

class Mixer {
public:
    static constexpr int kVoices = 16;
    static constexpr int kMusicPlayers = 2;

    explicit Mixer(int sampleRate = 44100) : rate_(sampleRate) {}
    int sampleRate() const { return rate_; }

    /// Registers (or replaces) a clip; samples are mono floats at the mixer's rate. A clip
    /// longer than a second (a tune) is kept as 16-bit samples, half the memory: its
    /// playback is within 1/32768 of the floats, far below what 16-bit output resolves anyway.
    void AddClip(const std::string& name, std::vector<float> samples);
    /// Bytes of sample data the clips hold.
    size_t ClipBytes() const;
    bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
    std::vector<std::string> ClipNames() const;

    /// Starts `name` once on a free voice (the oldest voice when all are busy); false for an
    /// unknown clip. A `pitch` other than 1 resamples it (linear interpolation): 2 plays it
    /// twice as fast, an octave up; kept within kMinPitch..kMaxPitch.
    bool Play(const std::string& name, float volume, float pitch = 1.0f);
    static constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;
    /// Loops `name` on music player `player` (0 or 1) from its start; false when unknown.
    bool PlayMusic(int player, const std::string& name, float volume);
    void StopMusic(int player);
    bool IsMusicPlaying(int player) const;
    void SetMusicVolume(int player, float volume);
    /// Scales everything (0..1).
    void SetMasterVolume(float v) { master_ = v; }
    int ActiveVoices() const;

    /// Adds `frames` stereo frames into `out` (overwritten, not accumulated), clamped to -1..1.
    void Mix(float* out, int frames);

private:
    struct ClipData {
        std::vector<float> wide;      // short clips
        std::vector<int16_t> narrow;  // long clips, sample * 32768
        size_t size() const { return wide.empty() ? narrow.size() : wide.size(); }
    };
    using Clip = std::shared_ptr<const ClipData>;
    struct Voice {
        Clip clip;
        size_t pos = 0;
        float volume = 1;
        uint64_t started = 0;
        float pitch = 1;
        double at = 0;  // position of a resampled voice, in clip samples
    };
    struct Music {
        Clip clip;
        std::string name;
        size_t pos = 0;
        float volume = 1;
    };
    int rate_;
    float master_ = 1;
    uint64_t counter_ = 0;
    std::unordered_map<std::string, Clip> clips_;
    std::array<Voice, kVoices> voices_{};
    std::array<Music, kMusicPlayers> music_{};
};

}  // namespace desk
