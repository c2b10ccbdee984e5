/*
 * Plays synthesised clips through an SDL device whose callback pulls samples from the mixer. The
 * game's thread, the tune worker and SDL's audio thread all reach that mixer, so Lock takes the
 * mutex and then the device lock around changes to it and to pending_. Effects are made on the
 * calling thread at first play, while tunes come from MakeNextTune, and a tune requested too early
 * waits in pending_ until its clip is added. Open settles device_ before the worker begins,
 * because Lock reads it.
 */
#include "platform/desktop/SdlAudio.h"

#include "engine/Log.h"
#include "platform/desktop/SoundSynth.h"

namespace desk {

namespace {
// Clip names the game asks for that are unknown are reported once each, not every time.
void ReportUnknown(const std::string& what, const std::string& name) {
    static std::vector<std::string> told;
    for (auto& t : told)
        if (t == what + name) return;
    told.push_back(what + name);
    eng::Log::Warning("no " + what + " named \"" + name + "\"");
}
}  // namespace

SdlSound::SdlSound() = default;

SdlSound::~SdlSound() {
    // The flag lets the worker stop after the tune in hand. It must be joined before the device
    // closes, as it locks that device, and the closing ends the callbacks before mixer_ is
    // destroyed.
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open(bool enable, bool worker) {
    if (!enable) {  // sound switched off by the caller: nothing to make, nothing to report
        quiet_ = true;
        return false;
    }
    // The tunes are made beside the game once the device is settled (the worker locks it).
    struct StartTunes {
        SdlSound* self;
        bool worker;
        ~StartTunes() {
            // Runs at whichever return ends Open below, so the tunes are made with or without a
            // device, and device_ no longer changes once the thread exists.
            if (worker) self->worker_ = std::thread([s = self] { s->MakeTunes(); });
        }
    } startTunes{this, worker};
    // Audio gets its own subsystem start: a failure here must not take the window down.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        eng::Log::Info(std::string("no audio device: running silently (") + SDL_GetError() + ")");
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlSound::Callback;
    want.userdata = this;
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback
    // keeps getting stereo floats at the mixer's rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        eng::Log::Info(std::string("no audio device: running silently (") + SDL_GetError() + ")");
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSound::Callback(void* self, Uint8* stream, int len) {
    auto* s = static_cast<SdlSound*>(self);
    // A frame is two floats, 8 bytes, so a len of 8192 asks for 1024 frames.
    s->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

void SdlSound::Lock() {
    mu_.lock();
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlSound::Unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
    mu_.unlock();
}

void SdlSound::MakeEffect(const std::string& name) {
    bool music = false;
    if (quiet_ || !IsSoundName(name, &music) || music) return;
    {
        std::lock_guard<std::mutex> g(mu_);
        if (mixer_.HasClip(name)) return;
    }
    auto clip = SynthesizeSound(name, mixer_.sampleRate());
    // Synthesis ran unlocked so playback is not held up; another thread may have added the clip
    // meanwhile, hence the second HasClip.
    Lock();
    if (!mixer_.HasClip(name)) mixer_.AddClip(name, std::move(clip->samples));
    Unlock();
}

void SdlSound::MakeTunes() {
    while (!stopping_ && MakeNextTune()) {
    }
}

bool SdlSound::MakeNextTune() {
    if (quiet_) return false;
    const auto& names = SoundNames();
    while (nextTune_ < names.size()) {
        // The index moves past effects too: with 20 effects ahead of two tunes, the first call
        // leaves it at 21, the second at 22, and the third returns false.
        const std::string& name = names[nextTune_++];
        bool music = false;
        IsSoundName(name, &music);
        if (!music) continue;
        auto clip = SynthesizeSound(name, mixer_.sampleRate());
        Lock();
        mixer_.AddClip(name, std::move(clip->samples));
        // Done under the same lock as AddClip, so no request can fall between the clip arriving
        // and the waiting players being served.
        for (int p = 0; p < Mixer::kMusicPlayers; ++p) {
            Pending& want = pending_[static_cast<size_t>(p)];
            if (want.name != name) continue;
            mixer_.PlayMusic(p, name, want.volume);
            want = Pending{};
        }
        Unlock();
        return true;
    }
    return false;
}

void SdlSound::WaitForTunes() {
    if (worker_.joinable()) worker_.join();
}

void SdlSound::PlayClip(const std::string& name, float volume, float pitch) {
    MakeEffect(name);
    Lock();
    bool ok = mixer_.Play(name, volume, pitch);
    Unlock();
    if (!ok && !quiet_) ReportUnknown("sound clip", name);
}

void SdlSound::PlayMusic(int player, const std::string& name, float volume) {
    bool music = false;
    Lock();
    bool ok = mixer_.PlayMusic(player, name, volume);
    // Drop an older wait, or that tune would take over the player once made.
    if (ok && player >= 0 && player < Mixer::kMusicPlayers) pending_[static_cast<size_t>(player)] = Pending{};
    // A tune still being made: the player plays it as soon as it is ready.
    const bool waiting = !ok && !quiet_ && player >= 0 && player < Mixer::kMusicPlayers && IsSoundName(name, &music) && music;
    if (waiting) {
        mixer_.StopMusic(player);
        pending_[static_cast<size_t>(player)] = Pending{name, volume};
    }
    Unlock();
    if (!ok && !waiting && !quiet_) ReportUnknown("music", name);
}

void SdlSound::StopMusic(int player) {
    Lock();
    mixer_.StopMusic(player);
    if (player >= 0 && player < Mixer::kMusicPlayers) pending_[static_cast<size_t>(player)] = Pending{};
    Unlock();
}

bool SdlSound::IsMusicPlaying(int player) {
    Lock();
    // A waiting tune counts as playing, so a caller that polls this need not ask again.
    bool on = mixer_.IsMusicPlaying(player) ||
              (player >= 0 && player < Mixer::kMusicPlayers && !pending_[static_cast<size_t>(player)].name.empty());
    Unlock();
    return on;
}

void SdlSound::SetMusicVolume(int player, float volume) {
    Lock();
    mixer_.SetMusicVolume(player, volume);
    if (player >= 0 && player < Mixer::kMusicPlayers) pending_[static_cast<size_t>(player)].volume = volume;
    Unlock();
}

SdlAudioDevice::~SdlAudioDevice() {
    for (int p = 0; p < Mixer::kMusicPlayers; ++p) sound_.StopMusic(p);
}

}  // namespace desk
