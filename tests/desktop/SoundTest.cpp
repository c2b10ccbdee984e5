// The mixer, the synthesised sounds, and SDL audio with and without a device.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "engine/Log.h"
#include "platform/desktop/Mixer.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SoundSynth.h"
#include "services/SoundManager.h"

namespace {

// Checks sound from the mixer's arithmetic up to the output device. The mixer tests add short
// clips with known samples, start voices or music, and pull frames through Mix(), which returns
// interleaved stereo: frame i is at out[2 * i] and out[2 * i + 1]. The buffer is prefilled with
// 99, so a sample the mixer fails to write stands out. Each pull moves the voices on, so later
// expectations depend on how many frames were taken before. The remaining tests cover the
// synthesised clips and SdlSound, with environment variables choosing the audio driver.
std::vector<float> Mix(desk::Mixer& m, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(Mixer, PlaysAClipOnceAtItsVolumeOnBothChannels) {
    desk::Mixer m;
    m.AddClip("beep", {0.5f, -0.5f, 0.25f});
    ASSERT_TRUE(m.Play("beep", 0.5f));
    auto out = Mix(m, 4);
    // The three samples at half volume give 0.25, -0.25 and 0.125 on both channels, and the fourth
    // frame is silence. These values are exact in binary, so plain equality works. The voice ends
    // within this same call, hence no active voices afterwards.
    EXPECT_EQ(out, (std::vector<float>{0.25f, 0.25f, -0.25f, -0.25f, 0.125f, 0.125f, 0, 0}));
    EXPECT_EQ(m.ActiveVoices(), 0);
    EXPECT_FALSE(m.Play("missing", 1));
}

TEST(Mixer, APitchResamplesTheClipFasterOrSlower) {
    struct Case {
        float pitch;
        std::vector<float> left;  // the left channel of six frames
    };
    // The clip is a ramp in which sample n is n / 10, so an output value names the position it was
    // read from. At pitch 2 the frames read positions 0, 2, 4 and 6; position 8, the last sample,
    // is expected to be silent already, with no sample after it to blend towards. At pitch 0.5,
    // frame 1 reads position 0.5, halfway between 0 and 0.1. Pitch 100 is held to 4, so frame 1
    // reads position 4 and frame 2 is past the end.
    const Case cases[] = {
        {2.0f, {0, 0.2f, 0.4f, 0.6f, 0, 0}},                 // an octave up: every second sample, half as long
        {0.5f, {0, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}},        // an octave down: halfway values between
        {100.0f, {0, 0.4f, 0, 0, 0, 0}},                     // kept to four times
        {std::nanf(""), {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},  // nonsense: as made
    };
    for (const Case& c : cases) {
        desk::Mixer m;
        m.AddClip("ramp", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f});
        ASSERT_TRUE(m.Play("ramp", 1.0f, c.pitch));
        auto out = Mix(m, 6);
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_NEAR(out[i * 2], c.left[i], 1e-6f) << "pitch " << c.pitch << " frame " << i;
            EXPECT_EQ(out[i * 2], out[i * 2 + 1]);
        }
    }
}

// A clip longer than a second is held as 16-bit samples: played straight, resampled and
// looped it must sound as the floats it was made from, to within one 16-bit step, and the
// values at the edges of the 16-bit range must not wrap.
TEST(Mixer, ALongClipKeptIn16BitsPlaysAsItsFloats) {
    const int rate = 100;  // a second is 100 samples here
    // At this rate 250 samples last two and a half seconds, which is over the limit for keeping
    // floats.
    std::vector<float> wave(250);
    for (size_t i = 0; i < wave.size(); ++i) wave[i] = 0.9f * std::sin(static_cast<float>(i) * 0.37f);
    wave[3] = 1.0f;  // clamps to the largest 16-bit value
    wave[4] = -1.0f;
    struct Case {
        const char* what;
        bool music;
        float pitch;
    };
    for (const Case c : {Case{"straight", false, 1.0f}, Case{"resampled", false, 0.75f}, Case{"looped", true, 1.0f}}) {
        // The same opening samples go into both mixers, once short enough to stay floats and once
        // long enough to be converted, so the wide mixer serves as the reference for the narrow
        // one.
        desk::Mixer wide(rate), narrow(rate);
        const std::vector<float> shortPart(wave.begin(), wave.begin() + rate);  // a second: kept as floats
        wide.AddClip("a", shortPart);
        narrow.AddClip("a", wave);
        ASSERT_TRUE(c.music ? wide.PlayMusic(0, "a", 0.8f) : wide.Play("a", 0.8f, c.pitch)) << c.what;
        ASSERT_TRUE(c.music ? narrow.PlayMusic(0, "a", 0.8f) : narrow.Play("a", 0.8f, c.pitch)) << c.what;
        // Compare over the frames where both clips read the same samples (the first 90).
        const auto a = Mix(wide, 90), b = Mix(narrow, 90);
        // One 16-bit step is 1 / 32768, scaled by the volume of 0.8 like the samples; the extra
        // 1e-7 allows for float rounding.
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 0.8f / 32768.0f + 1e-7f) << c.what << " sample " << i;
    }
    desk::Mixer m(rate);
    m.AddClip("long", wave);
    m.AddClip("short", std::vector<float>(50, 0.5f));
    // That is 250 * 2 + 50 * 4 = 700 bytes.
    EXPECT_EQ(m.ClipBytes(), wave.size() * 2 + 50 * sizeof(float)) << "the long clip at two bytes a sample";
    // A looped long clip comes round to its start.
    ASSERT_TRUE(m.PlayMusic(0, "long", 1.0f));
    // At one sample a frame this uses up the whole clip, so the next frame pulled is sample 0
    // again.
    Mix(m, 250);
    EXPECT_NEAR(Mix(m, 1)[0], wave[0], 1.0f / 32768.0f);
}

TEST(Mixer, SumsVoicesAndClampsTheResult) {
    desk::Mixer m;
    m.AddClip("loud", std::vector<float>(8, 0.9f));
    m.Play("loud", 1);
    m.Play("loud", 1);
    auto out = Mix(m, 2);
    // Two voices at 0.9 add up to 1.8, which is held at full scale.
    for (float v : out) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(Mixer, SeventeenthClipTakesTheOldestVoice) {
    desk::Mixer m;
    m.AddClip("long", std::vector<float>(1000, 0.01f));
    for (int i = 0; i < desk::Mixer::kVoices; ++i) m.Play("long", 1);
    Mix(m, 10);  // every voice is 10 samples in
    m.AddClip("marker", std::vector<float>(1000, 0.5f));
    m.Play("marker", 1);
    EXPECT_EQ(m.ActiveVoices(), desk::Mixer::kVoices);
    auto out = Mix(m, 1);
    // One of the sixteen quiet voices has given way: 0.5 + 15 * 0.01 = 0.65. Had all of them gone
    // on beside the marker, the sum would be 0.66, well outside the tolerance.
    EXPECT_NEAR(out[0], 0.5f + 15 * 0.01f, 1e-5);
}

TEST(Mixer, MusicLoopsUntilStoppedAndEachPlayerIsSeparate) {
    desk::Mixer m;
    m.AddClip("tune", {0.1f, 0.2f, 0.3f});
    m.AddClip("other", {0.05f});
    ASSERT_TRUE(m.PlayMusic(0, "tune", 1));
    EXPECT_TRUE(m.IsMusicPlaying(0));
    EXPECT_FALSE(m.IsMusicPlaying(1));
    // Five frames of the three-sample tune read 0.1, 0.2, 0.3, 0.1, 0.2. Index 6 is the left
    // channel of the fourth frame, the first after the wrap.
    auto out = Mix(m, 5);
    EXPECT_NEAR(out[6], 0.1f, 1e-6) << "sample 4 is the loop's first again";
    EXPECT_NEAR(out[8], 0.2f, 1e-6);
    m.PlayMusic(1, "other", 0.5f);
    out = Mix(m, 1);
    // The tune carries on from where the last pull stopped, at its third sample 0.3, and the
    // second player adds 0.05 * 0.5 = 0.025.
    EXPECT_NEAR(out[0], 0.3f + 0.025f, 1e-6);
    m.StopMusic(0);
    EXPECT_FALSE(m.IsMusicPlaying(0));
    EXPECT_FALSE(m.PlayMusic(2, "tune", 1)) << "only two players";
    EXPECT_FALSE(m.PlayMusic(0, "nope", 1));
    EXPECT_TRUE(m.PlayMusic(1, "", 1));
    EXPECT_FALSE(m.IsMusicPlaying(1)) << "an empty name stops the player";
}

TEST(SoundSynth, EveryNamedSoundIsAudibleBoundedAndTunesLoopSmoothly) {
    const int rate = 44100;
    auto clips = desk::SynthesizeSounds(rate);
    std::vector<std::string> names;
    for (auto& c : clips) {
        names.push_back(c.name);
        ASSERT_FALSE(c.samples.empty()) << c.name;
        float peak = 0;
        for (float v : c.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.2f) << c.name;
        EXPECT_LE(peak, 0.7f) << c.name << " leaves headroom for the mix";
        if (c.music) {
            EXPECT_GT(c.samples.size(), static_cast<size_t>(rate * 4)) << c.name << " is a few bars long";
            // The loop point: the step from the last sample to the first is an ordinary step.
            float jump = std::abs(c.samples.front() - c.samples.back());
            EXPECT_LT(jump, 0.05f) << c.name;
        } else {
            EXPECT_LT(c.samples.size(), static_cast<size_t>(rate * 2)) << c.name << " is short";
            // A clip that stopped at a loud sample would drop to silence in one step and be heard
            // as a click.
            EXPECT_LT(std::abs(c.samples.back()), 0.02f) << c.name << " ends quietly";
        }
    }
    // The check goes one way: every name here must be synthesised, but a further clip does not
    // fail it.
    for (const char* n : {"click", "pay_cash", "merge", "level_up", "coin", "warning", "whoosh", "box_open", "wheel_tick",
                          "unlock", "reward_claim", "exchange", "balloon", "free_up", "ui_quit", "on_road",
                          "on_road_reward", "location_switch", "bgm", "bgm_speed"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(SoundSynth, EveryClipAndTrackTheSoundManagerNamesIsOneOfOurs) {
    SoundManager m;
    std::vector<std::string> wanted = {m.effectPayCash, m.effectOnRoad, m.effectOnRoadReward, m.effectMerge,
                                       m.effectUnlock, m.effectLevelUp, m.effectLocationSwitch, m.effectUIClick,
                                       m.effectUIQuit, m.effectRewardClaim, m.effectCurrencyExchange,
                                       m.effectBallonShow, m.effecBoxOpen, m.effectAnimalFreeUp};
    for (const auto& name : wanted) {
        // Starts at the opposite of the expected answer, so the test fails if IsSoundName leaves
        // it unset. The tunes below start from false for the same reason.
        bool music = true;
        EXPECT_TRUE(desk::IsSoundName(name, &music)) << name;
        EXPECT_FALSE(music) << name << " is an effect";
    }
    for (const auto& name : {m.audiobgm, m.audiobgmSpeed}) {
        bool music = false;
        EXPECT_TRUE(desk::IsSoundName(name, &music) && music) << name << " is a tune";
    }
    // adjacent_find sees only neighbouring duplicates, so the names have to be sorted first.
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(std::adjacent_find(wanted.begin(), wanted.end()), wanted.end()) << "each effect has its own clip";
}

// Sets an environment variable for the length of a scope and puts the former state back. Declare
// it before the object that reads the variable: destruction runs in reverse, so the variable then
// holds its value until that object is gone.
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer from getenv. had_
        // tells a variable that was set but empty from one that was not set, which the destructor
        // must unset again.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~EnvGuard() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the callers pass string
    // literals.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SdlSound, WithoutADeviceRunsSilentlyAndSaysSoOnce) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    std::vector<std::string> lines;
    // The sink gets a string_view, so each line is copied into a string of its own before the call
    // returns.
    eng::Log::SetSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    {
        desk::SdlSound sound;
        EXPECT_FALSE(sound.Open());
        EXPECT_FALSE(sound.audible());
        desk::SdlAudioDevice device(sound);
        device.PlayClip("click", 1);
        device.PlayMusic(0, "bgm", 1);
        EXPECT_TRUE(device.IsMusicPlaying(0)) << "the players keep their state";
        device.StopMusic(0);
        EXPECT_FALSE(device.IsMusicPlaying(0));
    }
    // The sink refers to the local vector lines, so it has to be removed before the test returns.
    eng::Log::SetSink(nullptr);
    int said = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no audio device: running silently") != std::string::npos;
    }));
    // Exactly one line, although clips and music were asked for after the failed Open as well.
    EXPECT_EQ(said, 1);
}

TEST(SdlSound, MakesNothingAtOpenAndMusicAskedEarlyStartsWhenItsTuneIsReady) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    desk::SdlSound sound;
    sound.Open();
    EXPECT_FALSE(sound.mixer().HasClip("click")) << "effects are made when first played";
    sound.PlayMusic(1, "bgm_speed", 0.8f);
    EXPECT_TRUE(sound.IsMusicPlaying(1)) << "the player counts as playing while its tune is made";
    // Asked for and cancelled before the wait, so the tune being finished later must not bring
    // this player back to life.
    sound.PlayMusic(0, "bgm", 1);
    sound.StopMusic(0);
    sound.WaitForTunes();
    // Asks the mixer itself, whereas the check before the wait asked SdlSound, which also counts a
    // player whose tune is still being made.
    EXPECT_TRUE(sound.mixer().IsMusicPlaying(1)) << "the tune started the moment it was ready";
    EXPECT_FALSE(sound.IsMusicPlaying(0)) << "a player stopped while waiting stays stopped";
    sound.PlayClip("click", 1);
    EXPECT_TRUE(sound.mixer().HasClip("click"));
    // Only the click is counted; the music running on player 1 is not one of the active voices.
    EXPECT_EQ(sound.mixer().ActiveVoices(), 1);
    eng::Log::SetSink(nullptr);
}

TEST(SdlSound, ClipsReachTheOutputDevice) {
    const std::string file = (std::filesystem::temp_directory_path() / ("desk_audio_" + std::to_string(getpid()) + ".raw")).string();
    {
        // SDL's disk driver writes the output to a file instead of a device, and a delay of 0
        // keeps it from pausing between writes.
        EnvGuard driver("SDL_AUDIODRIVER", "disk");
        EnvGuard out("SDL_DISKAUDIOFILE", file);
        EnvGuard delay("SDL_DISKAUDIODELAY", "0");
        desk::SdlSound sound;
        if (!sound.Open()) GTEST_SKIP() << "SDL has no disk audio driver here";
        sound.PlayClip("coin", 1);
        // Gives the output time to run while the clip plays. The file is read only after this
        // scope closes, when the sound object has been destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    std::filesystem::remove(file);
    ASSERT_FALSE(samples.empty());
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    // The synthesised clips peak above 0.2, so 0.1 leaves room for level differences while still
    // ruling out silence.
    EXPECT_GT(peak, 0.1f) << "the coin sound was mixed into the output";
}

}  // namespace
