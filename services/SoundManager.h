#pragma once
// SoundManager: the game's background music and short effects. Effects play once, at the
// player's effect volume (times a clip's own share where said), and only while "SoundEffect"
// is 1 and that volume is above 0; some are also silent while
// a rewarded video is on screen. The two music players are kept statically once a manager
// exists, so that the advertising state and the player panel can switch the music without
// one. Clips are named assets of the audio device (the desktop synthesises them).
#include <optional>
#include <string>
#include <vector>

/// A looping music player: one of the audio device's two music channels with its track.
class MusicPlayer {
public:
    MusicPlayer(int channel, std::string clip) : channel_(channel), clip_(std::move(clip)) {}
    void Play() const;
    void Stop() const;
    bool isPlaying() const;
    const std::string& clip() const { return clip_; }

private:
    int channel_;
    std::string clip_;
};

/// Merges in quick succession: each merge within kGap seconds of the one before sounds a
/// semitone higher than it, up to an octave; after a longer pause the next starts again at
/// the clip's own pitch.
class MergeStreak {
public:
    static constexpr double kGap = 2.0;
    static constexpr int kMaxSteps = 12;
    /// Counts a merge at `now` (seconds, any steady clock) and returns the pitch it plays at.
    float Next(double now);
    /// Semitones above the clip's pitch of the last merge counted.
    int steps() const { return steps_; }

private:
    double last_ = 0;
    bool any_ = false;
    int steps_ = 0;
};

class SoundManager {
public:
    /// Stores the two music players statically and brings the music in line.
    SoundManager();

    // [SECTION] Scene fields: the clips
    std::string effectPayCash = "pay_cash";
    std::string effectOnRoad = "on_road";
    std::string effectOnRoadReward = "coin";
    std::string effectMerge = "merge";
    std::string effectUnlock = "unlock";
    std::string effectLevelUp = "level_up";
    std::string effectLocationSwitch = "location_switch";
    std::string effectUIClick = "click";
    std::string effectUIQuit = "ui_quit";
    std::string effectRewardClaim = "reward_claim";
    std::string effectCurrencyExchange = "exchange";
    std::string effectBallonShow = "balloon";
    std::string effecBoxOpen = "box_open";
    std::string effectAnimalFreeUp = "free_up";
    std::vector<std::string> animalSound;
    /// The tracks of the two music players (normal, and while the speed-up boost runs).
    std::string audiobgm = "bgm";
    std::string audiobgmSpeed = "bgm_speed";

    // [SECTION] Effects (silent with "SoundEffect" other than 1)
    /// Silent during a video.
    void SoundPayCash();
    /// Silent during a video.
    void SoundOnRoad();
    /// At volume 0.6; silent during a video and until "NewPlayerStep1" is 1.
    void SoundOnRoadReward();
    /// The unlock fanfare when the merge reached a new building level, else the merge sound,
    /// pitched up by the streak of merges in quick succession (both count in it).
    void SoundMerge(bool unlocked);
    /// The streak of merges (real time, so a speed-up boost does not change it).
    MergeStreak mergeStreak;
    void SoundLevelUp();
    void SoundLocationSwitch();
    void SoundUIClick();
    void SoundUIQuit();
    /// Silent during a video.
    void SoundBoxOpen();
    void SoundRewardClaim();
    void SoundCurrencyExchange();
    /// Silent during a video.
    void SoundBallonShow();
    /// Silent during a video.
    void SoundAnimalFreeUp();
    /// A building's own sound: does nothing.
    void SoundAnimal(int index);

    // [SECTION] Music
    /// Nothing during a video; otherwise the normal music, or the speed-up music while the
    /// boost runs, when "SoundMusic" is 1; neither when it is not.
    static void SoundBGM();
    /// Stops both music players (each only if it exists).
    static void StopBGM();
    /// On: SoundBGM; off: StopBGM.
    static void SoundAdsSwitch(bool on);

    static std::optional<MusicPlayer> bgm;
    static std::optional<MusicPlayer> bgmSpeed;

private:
    void Effect(const std::string& clip, float volume = 1.0f, float pitch = 1.0f);
};
