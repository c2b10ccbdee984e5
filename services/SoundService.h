#pragma once
// The game's music and short effects. Effects play once and only while the "SoundEffect"
// setting is on; the music follows the "SoundMusic" setting and stops while a video shows.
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

/// The background music straight on the engine's audio device ("bgm" on player 0, while
/// "SoundMusic" is 1 and no video shows); no effect clips yet.
class DeviceMusicOnly : public SoundService {
public:
    void Play(SoundEffect) override {}
    void PlayAnimal(int) override {}
    void SoundBGM() override;
    void StopBGM() override;
};
