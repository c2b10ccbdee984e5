/*
 * Reads and writes the player's options straight through the SaveStore; apart from the fixed list
 * of text sizes, nothing is cached here. Volumes and the text size go through the same rounding
 * when stored and when read, so an odd stored number is corrected for the caller but not rewritten
 * until the next set.
 */
#include "core/PlayerSettings.h"

#include <algorithm>
#include <cstdlib>

#include "core/SaveStore.h"

namespace PlayerSettings {
namespace {

int Volume(int percent) {
    // Adding half a step before the integer division rounds to the nearest step: 94 gives 90, 95
    // gives 100.
    const int stepped = (std::clamp(percent, 0, 100) + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
    return std::min(stepped, 100);
}

int NearestTextSize(int percent) {
    // The start value needs a non-empty list. For example, 137 gives 125 (12 away, against 13 to
    // 150).
    int best = TextSizes().front();
    for (int s : TextSizes())
        if (std::abs(s - percent) < std::abs(best - percent)) best = s;
    return best;
}

}  // namespace

const std::vector<int>& TextSizes() {
    static const std::vector<int> sizes = {100, 125, 150};
    return sizes;
}

int SoundVolume() { return Volume(SaveStore::GetInt("SoundVolume")); }
int MusicVolume() { return Volume(SaveStore::GetInt("MusicVolume")); }

int SetSoundVolume(int percent) {
    const int v = Volume(percent);
    SaveStore::Set("SoundVolume", v);
    return v;
}

int SetMusicVolume(int percent) {
    const int v = Volume(percent);
    SaveStore::Set("MusicVolume", v);
    return v;
}

bool ReducedMotion() { return SaveStore::GetInt("ReducedMotion") == 1; }
void SetReducedMotion(bool on) { SaveStore::Set("ReducedMotion", on ? 1 : 0); }

bool ColourSafe() { return SaveStore::GetInt("ColourSafe") == 1; }
void SetColourSafe(bool on) { SaveStore::Set("ColourSafe", on ? 1 : 0); }

int TextSize() { return NearestTextSize(SaveStore::GetInt("TextSize")); }
float TextScale() { return static_cast<float>(TextSize()) / 100.0f; }

int SetTextSize(int percent) {
    const int v = NearestTextSize(percent);
    SaveStore::Set("TextSize", v);
    return v;
}

}  // namespace PlayerSettings
