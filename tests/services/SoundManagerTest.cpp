// The sound manager: which effects sound under the switches, a video and the tutorial, and
// which music player plays for the settings and the speed-up boost.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/SaveStore.h"
#include "core/SessionState.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "services/AdService.h"
#include "services/Services.h"
#include "services/SoundManagerService.h"

namespace {

// Remembers every clip played and what each music channel plays.
class RecordingAudio : public eng::AudioDevice {
public:
    // Logs pitch 1 for a plain clip so that clips and pitches keep the same length; the merge test
    // reads both with one index.
    void PlayClip(const std::string& name, float volume) override {
        clips.emplace_back(name, volume);
        pitches.push_back(1);
    }
    void PlayClipPitched(const std::string& name, float volume, float pitch) override {
        clips.emplace_back(name, volume);
        pitches.push_back(pitch);
    }
    void PlayMusic(int channel, const std::string& name, float v) override {
        // A channel counts as playing while its name is not empty, which is what StopMusic and
        // IsMusicPlaying rely on. The channel indexes two-element arrays directly, so it must be 0
        // or 1.
        music[channel] = name;
        volume[channel] = v;
        // Counts calls, not changes of track, so starting the same track again is noticed.
        ++starts;
    }
    void StopMusic(int channel) override { music[channel].clear(); }
    bool IsMusicPlaying(int channel) const override { return !music[channel].empty(); }
    void SetMusicVolume(int channel, float v) override { volume[channel] = v; }
    std::vector<std::pair<std::string, float>> clips;
    std::vector<float> pitches;  // of each clip played
    std::string music[2];
    // No test sets -1, so a channel whose volume was never set can be told from one set to 0.
    float volume[2] = {-1, -1};
    int starts = 0;
};

// Gives each test an engine with a recording device and a new SoundManagerService, and reads
// results from the device instead of the manager. Settings and session flags are shared by the
// whole process, so they are cleared on both sides of a test.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<RecordingAudio>();
        // The raw pointer has to be taken before the move, which leaves device empty. The engine
        // owns the object from then on, so audio is valid only as long as the engine keeps that
        // device.
        audio = device.get();
        engine.SetAudioDevice(std::move(device));
        // Clearing has to come before the manager is made, because its creation already starts
        // music: a leftover "SoundMusic" of 0 or a raised video flag would leave the channels
        // silent.
        for (const char* k : kKeys) SaveStore::DeleteKey(k);
        SessionState::isSpeedUp = false;
        SetVideoOnScreen(false);
        Services::Set set;
        set.sound = std::make_shared<SoundManagerService>();  // a new scene's manager
        Services::Install(set);
    }
    void TearDown() override {
        // Replaces the manager while the engine is still alive; the engine member goes only after
        // TearDown has returned.
        Services::Install({});
        SetVideoOnScreen(false);
        SessionState::isSpeedUp = false;
        for (const char* k : kKeys) SaveStore::DeleteKey(k);
    }
    // The settings these tests write. A test that saves another key has to add it here, or its
    // value carries over into the next test.
    static constexpr const char* kKeys[] = {"SoundEffect", "SoundMusic", "NewPlayerStep1", "SoundVolume",
                                            "MusicVolume"};
    // Returns the clip names in order and empties the log, so each call reports what sounded since
    // the one before. It leaves pitches alone, so a test that pairs the two lists must not call it
    // in between.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& [name, v] : audio->clips) out.push_back(name);
        audio->clips.clear();
        return out;
    }
    // What plays: "bgm", "bgm_speed" or "" on each player.
    std::pair<std::string, std::string> Music() const { return {audio->music[0], audio->music[1]}; }

    eng::Engine engine;
    RecordingAudio* audio = nullptr;
};

// Every effect the game asks for, with the clip it sounds and whether a video silences it.
struct EffectCase {
    SoundEffect effect;
    const char* clip;
    // True when the effect must record nothing while a video shows; the loop compares it directly
    // with whether the log is empty.
    bool silentDuringVideo;
};
const EffectCase kEffects[] = {
    {SoundEffect::PayCash, "pay_cash", true},         {SoundEffect::OnRoad, "on_road", true},
    {SoundEffect::OnRoadReward, "coin", true},        {SoundEffect::Merge, "merge", false},
    {SoundEffect::Unlock, "unlock", false},           {SoundEffect::LevelUp, "level_up", false},
    {SoundEffect::LocationSwitch, "location_switch", false}, {SoundEffect::UIClick, "click", false},
    {SoundEffect::UIQuit, "ui_quit", false},          {SoundEffect::BoxOpen, "box_open", true},
    {SoundEffect::RewardClaim, "reward_claim", false}, {SoundEffect::CurrencyExchange, "exchange", false},
    {SoundEffect::BalloonShow, "balloon", true},      {SoundEffect::AnimalFreeUp, "free_up", true},
};

// [SECTION] Effects

TEST_F(SoundManagerTest, EachEffectSoundsItsClipOnceAndAVideoSilencesOnlyItsOwn) {
    // Without this key OnRoadReward is silent, and its "coin" row would fail even with no video.
    SaveStore::Set("NewPlayerStep1", 1);
    for (const EffectCase& c : kEffects) {
        SetVideoOnScreen(false);
        Services::sound().Play(c.effect);
        // Comparing the whole list catches a clip played twice as well as a wrong one.
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip}) << c.clip;
        SetVideoOnScreen(true);
        Services::sound().Play(c.effect);
        EXPECT_EQ(Played().empty(), c.silentDuringVideo) << c.clip << " during a video";
    }
}

TEST_F(SoundManagerTest, DuringAVideoPayAndBoxAreSilentWhileAClickSounds) {
    SetVideoOnScreen(true);
    Services::sound().Play(SoundEffect::PayCash);
    Services::sound().Play(SoundEffect::BoxOpen);
    Services::sound().Play(SoundEffect::UIClick);
    EXPECT_EQ(Played(), std::vector<std::string>{"click"});
}

TEST_F(SoundManagerTest, WithEffectsSwitchedOffNothingSoundsWhateverTheCaller) {
    // Lifts the tutorial's own block on the road reward, so its silence below is due to the switch
    // alone.
    SaveStore::Set("NewPlayerStep1", 1);
    SaveStore::Set("SoundEffect", 0);
    for (const EffectCase& c : kEffects) Services::sound().Play(c.effect);
    Services::sound().PlayAnimal(3);
    EXPECT_TRUE(Played().empty());
    SaveStore::Set("SoundEffect", 1);
    Services::sound().Play(SoundEffect::UIClick);
    EXPECT_EQ(Played(), std::vector<std::string>{"click"}) << "switched back on, effects sound again";
}

TEST_F(SoundManagerTest, RoadRewardWaitsForTheFirstTutorialPurchaseAndPlaysSofter) {
    Services::sound().Play(SoundEffect::OnRoadReward);
    EXPECT_TRUE(Played().empty()) << "silent before \"NewPlayerStep1\"";
    SaveStore::Set("NewPlayerStep1", 1);
    Services::sound().Play(SoundEffect::OnRoadReward);
    ASSERT_EQ(audio->clips.size(), 1u);
    // No "SoundVolume" is saved, so the player's volume is full and 0.6 is the clip's own factor.
    EXPECT_FLOAT_EQ(audio->clips[0].second, 0.6f);
}

TEST_F(SoundManagerTest, EffectsPlayAtThePlayersVolumeAndNotAtAllAtZero) {
    SaveStore::Set("NewPlayerStep1", 1);
    // The setting is a percentage: 50 plays the click at 0.5, and the road reward at 0.6 x 0.5 =
    // 0.3.
    SaveStore::Set("SoundVolume", 50);
    Services::sound().Play(SoundEffect::UIClick);
    Services::sound().Play(SoundEffect::OnRoadReward);
    ASSERT_EQ(audio->clips.size(), 2u);
    EXPECT_FLOAT_EQ(audio->clips[0].second, 0.5f);
    EXPECT_FLOAT_EQ(audio->clips[1].second, 0.3f) << "a softer clip stays softer";
    audio->clips.clear();
    SaveStore::Set("SoundVolume", 0);
    Services::sound().Play(SoundEffect::UIClick);
    EXPECT_TRUE(Played().empty()) << "at 0 % nothing is sent to the device";
    SaveStore::Set("SoundVolume", 250);  // out of range, as an edited save may hold
    Services::sound().Play(SoundEffect::UIClick);
    ASSERT_EQ(audio->clips.size(), 1u);
    // 250 % is held to 100 %, giving 1.0 and not 2.5.
    EXPECT_FLOAT_EQ(audio->clips[0].second, 1.0f);
}

TEST_F(SoundManagerTest, MusicStartsAtThePlayersVolumeAndFollowsItsChange) {
    // The manager's creation has already started "bgm" at the default volume. Stopping it makes
    // the next SoundBGM a fresh start, which must pass 40 % on as 0.4.
    SoundManager::StopBGM();
    SaveStore::Set("MusicVolume", 40);
    SoundManager::SoundBGM();
    EXPECT_FLOAT_EQ(audio->volume[0], 0.4f);
    SaveStore::Set("MusicVolume", 90);
    // Sets both channels although only channel 0 is playing, so a later switch to the other track
    // finds its volume in place.
    ApplyMusicVolume();
    EXPECT_FLOAT_EQ(audio->volume[0], 0.9f) << "what plays follows the setting";
    EXPECT_FLOAT_EQ(audio->volume[1], 0.9f) << "and so does the speed-up track";
}

TEST_F(SoundManagerTest, TheBuildingsOwnSoundDoesNothing) {
    // Effects are on by default here, so the silence comes from PlayAnimal and not from the
    // switch.
    Services::sound().PlayAnimal(7);
    EXPECT_TRUE(Played().empty());
}

// [SECTION] Merges in a row

TEST_F(SoundManagerTest, MergesInQuickSuccessionRiseInPitchAndAPauseStartsAgain) {
    // An equal-tempered semitone: twelve of them multiplied together double the pitch.
    const float semitone = std::exp2(1.0f / 12.0f);
    struct Step {
        double after;  // seconds since the merge before
        SoundEffect effect;
        const char* clip;
        float pitch;
    };
    // The pitches in semitones above the first are 0, 1, 2, then 4, 0, 1 for the merges. The
    // unlock is the third step up but is played at its normal pitch, which is why the next merge
    // jumps from 2 to 4. A gap of 1.9 s keeps the row going and one of 2.5 s ends it.
    const Step steps[] = {
        {0.5, SoundEffect::Merge, "merge", 1.0f},                                       // the first
        {0.8, SoundEffect::Merge, "merge", semitone},                                   // quick: a step up
        {1.9, SoundEffect::Merge, "merge", semitone * semitone},                        // still within the gap
        {0.4, SoundEffect::Unlock, "unlock", 1.0f},                                     // the fanfare keeps its tune...
        {0.4, SoundEffect::Merge, "merge", semitone * semitone * semitone * semitone},  // ...but counts
        {2.5, SoundEffect::Merge, "merge", 1.0f},                                       // after a pause: from the start
        {0.3, SoundEffect::Merge, "merge", semitone},
    };
    // The clock is shared, so it is reset before and after. The frames then bring it to 0.5, 1.3,
    // 3.2, 3.6, 4.0, 6.5 and 6.8 s.
    eng::Time::Reset();
    for (const Step& st : steps) {
        eng::Time::BeginFrame(st.after);
        Services::sound().Play(st.effect);
    }
    // Has to stop the test on a mismatch, since the loop below indexes clips and pitches by step.
    ASSERT_EQ(audio->clips.size(), std::size(steps));
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(audio->clips[i].first, steps[i].clip) << "merge " << i;
        EXPECT_NEAR(audio->pitches[i], steps[i].pitch, 1e-4f) << "merge " << i;
    }
    eng::Time::Reset();
}

TEST(MergeStreak, ClimbsNoHigherThanAnOctave) {
    MergeStreak streak;
    float pitch = 0;
    // Thirty merges half a second apart stay within the gap, so without a ceiling the pitch would
    // climb far beyond 2.0, an octave above the first.
    for (int i = 0; i < 30; ++i) pitch = streak.Next(0.5 * i);
    EXPECT_EQ(streak.steps(), MergeStreak::kMaxSteps);
    EXPECT_FLOAT_EQ(pitch, 2.0f);
    // The last merge was at 14.5 s, so 100 is a long pause. 50 then lies before 100: the
    // difference is negative, and a bare "smaller than the gap" test would take it for a quick
    // merge.
    EXPECT_FLOAT_EQ(streak.Next(100.0), 1.0f);
    EXPECT_FLOAT_EQ(streak.Next(50.0), 1.0f) << "a clock that went back starts again";
}

// [SECTION] Music

TEST_F(SoundManagerTest, CreatingTheManagerStartsTheNormalMusic) {
    // The test calls nothing itself: "bgm" is already playing from the manager's creation in
    // SetUp.
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"bgm", ""}));
}

TEST_F(SoundManagerTest, SpeedUpSwitchesToTheFasterMusicAndBackOnlyWhenAsked) {
    SessionState::isSpeedUp = true;
    EXPECT_EQ(Music().first, "bgm") << "the music changes only when brought in line";
    SoundManager::SoundBGM();
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", "bgm_speed"}));
    // Taken once the fast track is running, so any further start must come from the repeated
    // SoundBGM.
    const int starts = audio->starts;
    SoundManager::SoundBGM();
    EXPECT_EQ(audio->starts, starts) << "a playing track is not restarted";
    SessionState::isSpeedUp = false;
    SoundManager::SoundBGM();
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"bgm", ""}));
}

TEST_F(SoundManagerTest, WithMusicOffNeitherTrackPlays) {
    for (bool speedUp : {false, true}) {
        SessionState::isSpeedUp = speedUp;
        SaveStore::Set("SoundMusic", 1);
        // Starts the track that belongs to this speed-up state first, so that switching the music
        // off has something to stop.
        SoundManager::SoundBGM();
        SaveStore::Set("SoundMusic", 0);
        SoundManager::SoundBGM();
        EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", ""})) << "speed-up " << speedUp;
    }
}

TEST_F(SoundManagerTest, AVideoStopsTheMusicAndItsEndBringsBackTheRightTrack) {
    // Unlike the bare SetVideoOnScreen flag used elsewhere, this call also brings the music in
    // line: it falls silent here and returns below without a SoundBGM.
    Services::SetVideoShowing(true);
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", ""}));
    SessionState::isSpeedUp = true;  // the video's reward was the speed-up boost
    SoundManager::SoundBGM();
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", ""})) << "nothing starts over a video";
    Services::SetVideoShowing(false);
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", "bgm_speed"}));
    SoundManager::SoundAdsSwitch(false);
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", ""}));
    // Switching back on picks the track from the boost flag, which is still set, so "bgm_speed"
    // returns and not "bgm".
    SoundManager::SoundAdsSwitch(true);
    EXPECT_EQ(Music(), (std::pair<std::string, std::string>{"", "bgm_speed"}));
}

}  // namespace
