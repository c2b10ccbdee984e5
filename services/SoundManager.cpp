/*
 * Decides whether, how loud and at what pitch a sound plays, then passes it to the engine's audio
 * device. Effects go through Effect, which checks the setting and the volume; music goes through
 * two static players, one per device channel. Whether music is playing is asked of the device and
 * not stored here, so a new manager leaves a track that is already running alone.
 */
#include "services/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/AdService.h"
#include "services/SoundService.h"

namespace {
eng::AudioDevice* Device() { return eng::Engine::Exists() ? &eng::Engine::Get().audio() : nullptr; }
bool EffectsOn() { return SaveStore::GetInt("SoundEffect") == 1; }
}  // namespace

// Empty until the first SoundManager is constructed, so the music methods test them before use.
std::optional<MusicPlayer> SoundManager::bgm;
std::optional<MusicPlayer> SoundManager::bgmSpeed;

void MusicPlayer::Play() const {
    if (auto* d = Device()) d->PlayMusic(channel_, clip_, MusicVolume());
}

void MusicPlayer::Stop() const {
    if (auto* d = Device()) d->StopMusic(channel_);
}

bool MusicPlayer::isPlaying() const {
    auto* d = Device();
    return d && d->IsMusicPlaying(channel_);
}

SoundManager::SoundManager() {
    // Both players must exist before SoundBGM, which skips an empty one.
    bgm.emplace(0, audiobgm);
    bgmSpeed.emplace(1, audiobgmSpeed);
    SoundBGM();
}

float MergeStreak::Next(double now) {
    // Merges at 10.0, 11.5 and 14.0 s give steps 0, 1 and 0, as the last gap is 2.5 s. A clock
    // that runs backwards also resets the streak.
    steps_ = any_ && now - last_ <= kGap && now >= last_ ? std::min(steps_ + 1, kMaxSteps) : 0;
    any_ = true;
    last_ = now;
    // Twelve steps double the pitch: step 3 gives about 1.19, step 12 gives 2.
    return static_cast<float>(std::exp2(static_cast<double>(steps_) / 12.0));
}

void SoundManager::Effect(const std::string& clip, float volume, float pitch) {
    const float player = EffectsVolume();
    if (!EffectsOn() || clip.empty() || player <= 0.0f) return;
    auto* d = Device();
    if (!d) return;
    // The clip's share is scaled by the player's volume: 0.6 at half volume plays at 0.3.
    if (pitch == 1.0f)
        d->PlayClip(clip, volume * player);
    else
        d->PlayClipPitched(clip, volume * player, pitch);
}

void SoundManager::SoundPayCash() {
    if (!IsVideoOnScreen()) Effect(effectPayCash);
}
void SoundManager::SoundOnRoad() {
    if (!IsVideoOnScreen()) Effect(effectOnRoad);
}
void SoundManager::SoundOnRoadReward() {
    if (!IsVideoOnScreen() && SaveStore::GetInt("NewPlayerStep1") == 1) Effect(effectOnRoadReward, 0.6f);
}
void SoundManager::SoundMerge(bool unlocked) {
    // Counted before Effect checks the settings, so merges made while muted still extend the
    // streak.
    const float pitch = mergeStreak.Next(eng::Time::unscaledTime());
    if (unlocked)
        Effect(effectUnlock);  // the fanfare keeps its tune
    else
        Effect(effectMerge, 1.0f, pitch);
}
void SoundManager::SoundLevelUp() { Effect(effectLevelUp); }
void SoundManager::SoundLocationSwitch() { Effect(effectLocationSwitch); }
void SoundManager::SoundUIClick() { Effect(effectUIClick); }
void SoundManager::SoundUIQuit() { Effect(effectUIQuit); }
void SoundManager::SoundBoxOpen() {
    if (!IsVideoOnScreen()) Effect(effecBoxOpen);
}
void SoundManager::SoundRewardClaim() { Effect(effectRewardClaim); }
void SoundManager::SoundCurrencyExchange() { Effect(effectCurrencyExchange); }
void SoundManager::SoundBallonShow() {
    if (!IsVideoOnScreen()) Effect(effectBallonShow);
}
void SoundManager::SoundAnimalFreeUp() {
    if (!IsVideoOnScreen()) Effect(effectAnimalFreeUp);
}
void SoundManager::SoundAnimal(int) {}

void SoundManager::SoundBGM() {
    // Leaves both players as they are, so the video flag must be cleared before music can resume.
    if (IsVideoOnScreen()) return;
    if (SaveStore::GetInt("SoundMusic") == 1) {
        if (!SessionState::isSpeedUp) {
            // The isPlaying checks let repeated calls keep the current track running instead of
            // restarting it.
            if (bgmSpeed && bgmSpeed->isPlaying()) bgmSpeed->Stop();
            if (bgm && !bgm->isPlaying()) bgm->Play();
            return;
        }
        if (bgmSpeed && !bgmSpeed->isPlaying()) bgmSpeed->Play();
        if (bgm && bgm->isPlaying()) bgm->Stop();
        return;
    }
    if (bgmSpeed && bgmSpeed->isPlaying()) bgmSpeed->Stop();
    if (bgm && bgm->isPlaying()) bgm->Stop();
}

void SoundManager::StopBGM() {
    if (bgm) bgm->Stop();
    if (bgmSpeed) bgmSpeed->Stop();
}

void SoundManager::SoundAdsSwitch(bool on) {
    if (on) SoundBGM();
    else StopBGM();
}
