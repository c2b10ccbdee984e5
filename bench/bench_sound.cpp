// What the sounds cost the game's thread: opening the sound (what start-up waits for), the
// first play of an effect (made then), and making each tune (done beside the game).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include "engine/Log.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SoundSynth.h"

namespace {

// No device: the costs are ours, not the sound card's.
void NoDevice() {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
    eng::Log::SetStderrLevel(eng::LogLevel::Error);
}

void BM_OpenSound(benchmark::State& state) {
    NoDevice();
    for (auto _ : state) {
        desk::SdlSound sound;
        sound.Open();
        state.PauseTiming();  // the tunes finish beside the game, not on its clock
        sound.WaitForTunes();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSound)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstPlayOfEachEffect(benchmark::State& state) {
    NoDevice();
    for (auto _ : state) {
        state.PauseTiming();
        desk::SdlSound sound;
        sound.Open();
        sound.WaitForTunes();
        state.ResumeTiming();
        for (const std::string& name : desk::SoundNames())
            if (name.rfind("bgm", 0) != 0) sound.PlayClip(name, 1);
    }
}
BENCHMARK(BM_FirstPlayOfEachEffect)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MakeSound(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(desk::SynthesizeSound(name, 44100));
}
BENCHMARK_CAPTURE(BM_MakeSound, level_up, "level_up")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, bgm, "bgm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeSound, bgm_speed, "bgm_speed")->Unit(benchmark::kMillisecond);

void BM_MakeEverySoundAtOnce(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(desk::SynthesizeSounds(44100));
}
BENCHMARK(BM_MakeEverySoundAtOnce)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
