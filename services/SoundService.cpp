/*
 * Turns the player's percentage volumes into fractions (50 becomes 0.5) and plays the background
 * music directly on the engine's audio device. Each function that touches the device first checks
 * that the engine exists, and does nothing without one.
 */
#include "services/SoundService.h"

#include "core/PlayerSettings.h"
#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "services/AdService.h"

float EffectsVolume() { return static_cast<float>(PlayerSettings::SoundVolume()) / 100.0f; }
float MusicVolume() { return static_cast<float>(PlayerSettings::MusicVolume()) / 100.0f; }

void ApplyMusicVolume() {
    if (!eng::Engine::Exists()) return;
    auto& audio = eng::Engine::Get().audio();
    for (int channel = 0; channel < 2; ++channel) audio.SetMusicVolume(channel, MusicVolume());
}

void DeviceMusicOnly::SoundBGM() {
    if (!eng::Engine::Exists()) return;
    auto& audio = eng::Engine::Get().audio();
    if (SaveStore::GetInt("SoundMusic") != 1) {
        // Switched off (also during a video): nothing may keep playing.
        audio.StopMusic(0);
        audio.StopMusic(1);
        return;
    }
    // Skipped when the track already plays, so repeated calls don't restart it.
    if (!IsVideoOnScreen() && !audio.IsMusicPlaying(0)) audio.PlayMusic(0, "bgm", MusicVolume());
}

void DeviceMusicOnly::StopBGM() {
    if (!eng::Engine::Exists()) return;
    auto& audio = eng::Engine::Get().audio();
    audio.StopMusic(0);
    audio.StopMusic(1);
}
