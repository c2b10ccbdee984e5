#include "services/SoundService.h"

#include "core/SaveStore.h"
#include "engine/Engine.h"
#include "services/AdService.h"

void DeviceMusicOnly::SoundBGM() {
    if (!eng::Engine::Exists()) return;
    auto& audio = eng::Engine::Get().audio();
    if (SaveStore::GetInt("SoundMusic") != 1) {
        // Switched off (also during a video): nothing may keep playing.
        audio.StopMusic(0);
        audio.StopMusic(1);
        return;
    }
    if (!IsVideoOnScreen() && !audio.IsMusicPlaying(0)) audio.PlayMusic(0, "bgm", 1.0f);
}

void DeviceMusicOnly::StopBGM() {
    if (!eng::Engine::Exists()) return;
    auto& audio = eng::Engine::Get().audio();
    audio.StopMusic(0);
    audio.StopMusic(1);
}
