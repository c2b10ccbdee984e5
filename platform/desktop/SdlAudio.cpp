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
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::Open(bool enable) {
    if (!enable) {  // sound switched off by the caller: nothing to make, nothing to report
        quiet_ = true;
        return false;
    }
    for (auto& c : SynthesizeSounds(mixer_.sampleRate())) mixer_.AddClip(c.name, std::move(c.samples));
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
    s->mixer_.Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float) * 2));
}

void SdlSound::PlayClip(const std::string& name, float volume) {
    if (device_) SDL_LockAudioDevice(device_);
    bool ok = mixer_.Play(name, volume);
    if (device_) SDL_UnlockAudioDevice(device_);
    if (!ok && !quiet_) ReportUnknown("sound clip", name);
}

void SdlSound::PlayMusic(int player, const std::string& name, float volume) {
    if (device_) SDL_LockAudioDevice(device_);
    bool ok = mixer_.PlayMusic(player, name, volume);
    if (device_) SDL_UnlockAudioDevice(device_);
    if (!ok && !quiet_) ReportUnknown("music", name);
}

void SdlSound::StopMusic(int player) {
    if (device_) SDL_LockAudioDevice(device_);
    mixer_.StopMusic(player);
    if (device_) SDL_UnlockAudioDevice(device_);
}

bool SdlSound::IsMusicPlaying(int player) {
    if (device_) SDL_LockAudioDevice(device_);
    bool on = mixer_.IsMusicPlaying(player);
    if (device_) SDL_UnlockAudioDevice(device_);
    return on;
}

void SdlSound::SetMusicVolume(int player, float volume) {
    if (device_) SDL_LockAudioDevice(device_);
    mixer_.SetMusicVolume(player, volume);
    if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudioDevice::~SdlAudioDevice() {
    for (int p = 0; p < Mixer::kMusicPlayers; ++p) sound_.StopMusic(p);
}

}  // namespace desk
