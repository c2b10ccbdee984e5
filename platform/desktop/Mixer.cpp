/*
 * Turns playing clips into blocks of interleaved stereo floats. Clips are kept by name as shared
 * data; Play and PlayMusic put a reference to one into a voice or music slot, and Mix adds the
 * slots' samples into the buffer, moves their positions on and frees voices that ran out, while
 * music wraps round. The slots are shared state and nothing here locks them, so a caller that
 * mixes on another thread has to serialise its calls.
 */
#include "platform/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desk {

namespace {

// One clip's samples as floats, whichever way they are stored.
struct WideSamples {
    const float* p;
    float operator[](size_t i) const { return p[i]; }
};
struct NarrowSamples {
    const int16_t* p;
    float operator[](size_t i) const { return static_cast<float>(p[i]) * (1.0f / 32768.0f); }
};

// Adds `frames` of a voice at its own pitch into `out`; returns false once the clip is done.
template <typename Samples>
bool MixResampled(const Samples& s, size_t size, float volume, float pitch, double& at, float* out, int frames) {
    // Interpolation reads s[k + 1], so `at` has to stay below the last index. With 4 samples and
    // pitch 1.5 the reads fall at 0 and 1.5; the next position, 3, ends the clip. `size` must not
    // be 0, or the subtraction would wrap.
    const double last = static_cast<double>(size - 1);
    for (int i = 0; i < frames && at < last; ++i) {
        const auto k = static_cast<size_t>(at);
        const float f = static_cast<float>(at - static_cast<double>(k));
        const float x = (s[k] + (s[k + 1] - s[k]) * f) * volume;
        out[i * 2] += x;
        out[i * 2 + 1] += x;
        at += pitch;
    }
    return at < last;
}

template <typename Samples>
void MixStraight(const Samples& s, size_t from, int n, float volume, float* out) {
    for (int i = 0; i < n; ++i) {
        const float x = s[from + static_cast<size_t>(i)] * volume;
        out[i * 2] += x;
        out[i * 2 + 1] += x;
    }
}

// Needs a size above 0 and `pos` inside the clip. The returned position keeps to that for the next
// block, even when a short clip wraps several times within one.
template <typename Samples>
size_t MixLoop(const Samples& s, size_t size, size_t pos, float volume, float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        const float x = s[pos] * volume;
        out[i * 2] += x;
        out[i * 2 + 1] += x;
        if (++pos >= size) pos = 0;  // seamless loop
    }
    return pos;
}

}  // namespace

void Mixer::AddClip(const std::string& name, std::vector<float> samples) {
    auto clip = std::make_shared<ClipData>();
    // At a rate of 44100, a clip of 44100 samples stays as floats and one of 44101 goes to 16
    // bits. The upper clamp is 32767 because 1.0 scales to 32768, which int16_t cannot hold.
    if (samples.size() > static_cast<size_t>(rate_)) {
        clip->narrow.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            clip->narrow[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * 32768.0f, -32768.0f, 32767.0f)));
    } else {
        clip->wide = std::move(samples);
    }
    // Replaces only the map entry: voices and music already playing hold their own reference to
    // the old data and carry on with it.
    clips_[name] = std::move(clip);
}

size_t Mixer::ClipBytes() const {
    size_t n = 0;
    for (auto& [name, c] : clips_) n += c->wide.size() * sizeof(float) + c->narrow.size() * sizeof(int16_t);
    return n;
}

std::vector<std::string> Mixer::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [n, c] : clips_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

bool Mixer::Play(const std::string& name, float volume, float pitch) {
    auto it = clips_.find(name);
    // Empty clips are turned away here, since the mixing loops count on at least one sample.
    if (it == clips_.end() || it->second->size() == 0) return false;
    // `started` is a rising count, so the smallest is the oldest; a free voice further along the
    // array still wins over a busy one.
    Voice* slot = &voices_[0];
    for (auto& v : voices_) {
        if (!v.clip) {
            slot = &v;
            break;
        }
        if (v.started < slot->started) slot = &v;  // steal the oldest
    }
    const float p = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
    *slot = Voice{it->second, 0, std::clamp(volume, 0.0f, 1.0f), ++counter_, p, 0};
    return true;
}

bool Mixer::PlayMusic(int player, const std::string& name, float volume) {
    if (player < 0 || player >= kMusicPlayers) return false;
    if (name.empty()) {
        StopMusic(player);
        return true;
    }
    auto it = clips_.find(name);
    if (it == clips_.end() || it->second->size() == 0) return false;
    music_[static_cast<size_t>(player)] = Music{it->second, name, 0, std::clamp(volume, 0.0f, 1.0f)};
    return true;
}

void Mixer::StopMusic(int player) {
    if (player >= 0 && player < kMusicPlayers) music_[static_cast<size_t>(player)] = Music{};
}

bool Mixer::IsMusicPlaying(int player) const {
    return player >= 0 && player < kMusicPlayers && music_[static_cast<size_t>(player)].clip != nullptr;
}

void Mixer::SetMusicVolume(int player, float volume) {
    if (player >= 0 && player < kMusicPlayers) music_[static_cast<size_t>(player)].volume = std::clamp(volume, 0.0f, 1.0f);
}

int Mixer::ActiveVoices() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip != nullptr; }));
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (auto& v : voices_) {
        if (!v.clip) continue;
        const ClipData& c = *v.clip;
        const size_t size = c.size();
        if (v.pitch != 1.0f) {
            // Resampled: read between samples, `pitch` clip samples per output frame.
            const bool more =
                c.wide.empty()
                    ? MixResampled(NarrowSamples{c.narrow.data()}, size, v.volume, v.pitch, v.at, out, frames)
                    : MixResampled(WideSamples{c.wide.data()}, size, v.volume, v.pitch, v.at, out, frames);
            if (!more) v = Voice{};
            continue;
        }
        const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), size - v.pos));
        if (c.wide.empty())
            MixStraight(NarrowSamples{c.narrow.data()}, v.pos, n, v.volume, out);
        else
            MixStraight(WideSamples{c.wide.data()}, v.pos, n, v.volume, out);
        v.pos += static_cast<size_t>(n);
        if (v.pos >= size) v = Voice{};
    }
    for (auto& m : music_) {
        if (!m.clip) continue;
        const ClipData& c = *m.clip;
        m.pos = c.wide.empty() ? MixLoop(NarrowSamples{c.narrow.data()}, c.size(), m.pos, m.volume, out, frames)
                               : MixLoop(WideSamples{c.wide.data()}, c.size(), m.pos, m.volume, out, frames);
    }
    // Clamping waits until everything is summed, so that opposite signs can cancel: 0.9 + 0.8 -
    // 0.9 gives 0.8, where clamping after each addition would give 0.1.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

}  // namespace desk
