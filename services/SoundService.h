#pragma once
// The game's music and short effects. Effects play once and only while the "SoundEffect"
// setting is on; the music follows the "SoundMusic" setting and stops while a video shows.
// Both play at the player's volumes ("SoundVolume", "MusicVolume", core/PlayerSettings.h).
enum class SoundEffect {
    PayCash,
    OnRoad,
    OnRoadReward,
    Merge,
    Unlock,
    LevelUp,
    LocationSwitch,
    UIClick,
    UIQuit,
    BoxOpen,
    RewardClaim,
    CurrencyExchange,
    BalloonShow,
    AnimalFreeUp,
};

class SoundService {
public:
    virtual ~SoundService() = default;
    virtual void Play(SoundEffect effect) = 0;
    /// A building's own sound (index = building level).
    virtual void PlayAnimal(int index) = 0;
    /// Brings the music in line with the settings and the boosts.
    virtual void SoundBGM() = 0;
    /// Stops every music player.
    virtual void StopBGM() = 0;
};

/// The player's effect and music volumes, 0..1.
float EffectsVolume();
float MusicVolume();
/// Brings the audio device's two music players to MusicVolume() (the settings tab calls it as
/// the player changes the volume, so the music playing follows at once).
void ApplyMusicVolume();

/// The background music straight on the engine's audio device ("bgm" on player 0, while
/// "SoundMusic" is 1 and no video shows); no effect clips yet.
class DeviceMusicOnly : public SoundService {
public:
    void Play(SoundEffect) override {}
    void PlayAnimal(int) override {}
    void SoundBGM() override;
    void StopBGM() override;
};
