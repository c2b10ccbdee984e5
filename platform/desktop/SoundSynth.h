#pragma once
// The game's sounds, synthesised by our code (no sound files ship with the game): short
// effect clips and two looping tunes, as mono float samples, each made on its own when
// first wanted.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desk {

struct SynthClip {
    std::string name;
    std::vector<float> samples;
    bool music = false;  // a seamless loop
};

/// Every clip and tune at `sampleRate`. Effects: "click", "ui_quit", "pay_cash", "merge",
/// "unlock", "level_up", "coin", "warning", "whoosh", "box_open", "wheel_tick",
/// "reward_claim", "exchange", "balloon", "free_up", "on_road", "on_road_reward",
/// "location_switch". Music: "bgm" (normal) and "bgm_speed" (while the speed-up runs).
std::vector<SynthClip> SynthesizeSounds(int sampleRate);
/// The names above, effects first.
std::vector<std::string> SoundNames();
/// Whether `name` is one of them; `music` (when given) says whether it is a tune.
bool IsSoundName(const std::string& name, bool* music = nullptr);
/// One sound by name (nullopt for an unknown name).
std::optional<SynthClip> SynthesizeSound(const std::string& name, int sampleRate);

}  // namespace desk
