#include "platform/desktop/Mixer.h"

#include <algorithm>
#include <cmath>

namespace desk {

void Mixer::AddClip(const std::string& name, std::vector<float> samples) {
    clips_[name] = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::vector<std::string> Mixer::ClipNames() const {
    std::vector<std::string> out;
    for (auto& [n, c] : clips_) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

bool Mixer::Play(const std::string& name, float volume, float pitch) {
    auto it = clips_.find(name);
    if (it == clips_.end() || it->second->empty()) return false;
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
    if (it == clips_.end() || it->second->empty()) return false;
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
        const auto& s = *v.clip;
        if (v.pitch != 1.0f) {
            // Resampled: read between samples, `pitch` clip samples per output frame.
            const double last = static_cast<double>(s.size() - 1);
            int i = 0;
            for (; i < frames && v.at < last; ++i) {
                const auto k = static_cast<size_t>(v.at);
                const float f = static_cast<float>(v.at - static_cast<double>(k));
                const float x = (s[k] + (s[k + 1] - s[k]) * f) * v.volume;
                out[i * 2] += x;
                out[i * 2 + 1] += x;
                v.at += v.pitch;
            }
            if (v.at >= last) v = Voice{};
            continue;
        }
        int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(frames), s.size() - v.pos));
        for (int i = 0; i < n; ++i) {
            float x = s[v.pos + static_cast<size_t>(i)] * v.volume;
            out[i * 2] += x;
            out[i * 2 + 1] += x;
        }
        v.pos += static_cast<size_t>(n);
        if (v.pos >= s.size()) v = Voice{};
    }
    for (auto& m : music_) {
        if (!m.clip) continue;
        const auto& s = *m.clip;
        for (int i = 0; i < frames; ++i) {
            float x = s[m.pos] * m.volume;
            out[i * 2] += x;
            out[i * 2 + 1] += x;
            if (++m.pos >= s.size()) m.pos = 0;  // seamless loop
        }
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
}

}  // namespace desk
