/*
 * Builds each game sound as mono float samples from a table that maps a name to a recipe function.
 * A recipe makes a Track, adds notes and noise into its buffer with Tone, Hiss and Kick, and
 * finishes with Done, which scales the mix to a chosen peak and moves the samples out. The lookups
 * at the end scan that table, so a new sound needs a row there. Nothing is cached: each request
 * runs the synthesis again on the calling thread.
 */
#include "platform/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace desk {

namespace {

constexpr float kTau = 6.28318530718f;

// Equal-tempered pitch: 69 gives 440 Hz and each 12 steps double it, so 81 gives 880 and 57 gives
// 220.
float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

enum class Wave { Sine, Triangle, Square, Bell, Pluck };

// A sample buffer with a write head; notes past the end wrap when it loops.
struct Track {
    int rate;
    std::vector<float> s;
    bool loop = false;
    uint32_t noise = 0x12345u;

    // Length is at least one sample, so the modulo in Put never divides by zero; 0.5 s at 48000
    // gives 24000 samples.
    Track(int r, float seconds, bool looping = false)
        : rate(r), s(static_cast<size_t>(std::max(1.0f, seconds * static_cast<float>(r))), 0.0f), loop(looping) {}

    void Put(long i, float v) {
        // Adds instead of overwriting, so overlapping notes mix. The double modulo also brings
        // negative positions into range: with n 100, -3 becomes 97 and 105 becomes 5. Without
        // loop, samples outside the buffer are dropped.
        long n = static_cast<long>(s.size());
        if (loop) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) s[static_cast<size_t>(i)] += v;
    }
    float Noise() {
        noise = noise * 1664525u + 1013904223u;
        // Takes 16 middle bits, as the low bits of such a generator repeat quickly, and maps 0 to
        // -1 and 65535 to just under 1.
        return static_cast<float>((noise >> 8) & 0xFFFF) / 32768.0f - 1.0f;
    }

    // A note from `at` seconds: frequency glides from f0 to f1, attack then exponential decay.
    void Tone(float at, float dur, float f0, float f1, Wave w, float gain, float attack = 0.005f, float decay = 6.0f) {
        long start = static_cast<long>(at * static_cast<float>(rate));
        long n = static_cast<long>(dur * static_cast<float>(rate));
        float phase = 0;
        for (long i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate);
            float f = f0 + (f1 - f0) * (static_cast<float>(i) / static_cast<float>(n));
            // Phase is summed step by step so a glide bends the pitch without jumps in the wave;
            // it counts cycles, and only its fraction p is used below.
            phase += f / static_cast<float>(rate);
            float p = phase - std::floor(phase);
            float x;
            switch (w) {
                case Wave::Sine: x = std::sin(kTau * p); break;
                case Wave::Triangle: x = 4.0f * std::abs(p - 0.5f) - 1.0f; break;
                case Wave::Square: x = (p < 0.5f ? 0.6f : -0.6f) + 0.25f * std::sin(kTau * p); break;
                case Wave::Bell: x = std::sin(kTau * p) + 0.35f * std::sin(kTau * p * 2.0f) + 0.12f * std::sin(kTau * p * 3.01f); x *= 0.7f; break;
                case Wave::Pluck: x = std::sin(kTau * p) * 0.7f + 0.3f * std::sin(kTau * p * 2.0f) * std::exp(-t * 12.0f); break;
            }
            // With the default decay of 6 a note is down to about 5% after half a second, since
            // exp(-3) is 0.05.
            float env = std::min(1.0f, t / attack) * std::exp(-t * decay);
            float tail = std::min(1.0f, static_cast<float>(n - i) / (0.004f * static_cast<float>(rate)));  // no click at the end
            Put(start + i, x * env * tail * gain);
        }
    }
    // Noise burst through a one-pole low-pass (`bright` 0..1), swelling over `swell` seconds.
    void Hiss(float at, float dur, float gain, float bright, float swell = 0.0f, float decay = 20.0f) {
        long start = static_cast<long>(at * static_cast<float>(rate));
        long n = static_cast<long>(dur * static_cast<float>(rate));
        float lp = 0, prev = 0;
        for (long i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(rate);
            float x = Noise();
            // A bright of 1 passes the noise unchanged; smaller values follow it more slowly and
            // sound duller.
            lp += (x - lp) * bright;
            float hp = lp - prev * 0.6f;  // takes the rumble out
            prev = lp;
            // Any swell above zero picks one half-sine rise and fall across the whole of dur, and
            // decay is then ignored.
            float env = swell > 0 ? std::sin(3.14159f * std::min(1.0f, t / dur)) : std::exp(-t * decay);
            float tail = std::min(1.0f, static_cast<float>(n - i) / (0.004f * static_cast<float>(rate)));
            Put(start + i, hp * env * tail * gain);
        }
    }
    void Kick(float at, float gain) { Tone(at, 0.18f, 120.0f, 45.0f, Wave::Sine, gain, 0.002f, 18.0f); }

    // Since the loudest sample ends up at peak, gains in a recipe matter only relative to each
    // other: a mix reaching 2.5 with peak 0.5 is scaled by 0.2. Silence is left as it is to avoid
    // dividing by zero. The buffer is moved out, so the Track is spent afterwards.
    std::vector<float> Done(float peak) {
        float m = 0;
        for (float v : s) m = std::max(m, std::abs(v));
        if (m > 0)
            for (float& v : s) v *= peak / m;
        return std::move(s);
    }
};

std::vector<float> Click(int r) {
    Track t(r, 0.06f);
    t.Tone(0, 0.05f, 1500, 1100, Wave::Sine, 1.0f, 0.001f, 70);
    t.Hiss(0, 0.01f, 0.3f, 0.8f);
    return t.Done(0.5f);
}
std::vector<float> UiQuit(int r) {
    Track t(r, 0.14f);
    t.Tone(0, 0.12f, 900, 500, Wave::Sine, 1.0f, 0.002f, 25);
    return t.Done(0.45f);
}
std::vector<float> PayCash(int r) {
    Track t(r, 0.7f);
    t.Hiss(0, 0.05f, 0.5f, 0.9f, 0, 60);
    t.Tone(0.03f, 0.6f, Midi(88), Midi(88), Wave::Bell, 0.8f, 0.002f, 6);
    t.Tone(0.11f, 0.55f, Midi(95), Midi(95), Wave::Bell, 0.7f, 0.002f, 6);
    return t.Done(0.55f);
}
std::vector<float> Merge(int r) {
    Track t(r, 0.35f);
    t.Tone(0, 0.14f, 260, 950, Wave::Sine, 1.0f, 0.002f, 14);
    t.Tone(0.08f, 0.25f, Midi(84), Midi(84), Wave::Bell, 0.5f, 0.002f, 12);
    return t.Done(0.6f);
}
std::vector<float> Arpeggio(int r, const std::vector<float>& notes, float step, float len, Wave w, float peak) {
    Track t(r, step * static_cast<float>(notes.size()) + len);
    for (size_t i = 0; i < notes.size(); ++i) t.Tone(step * static_cast<float>(i), len, Midi(notes[i]), Midi(notes[i]), w, 0.8f, 0.003f, 5);
    return t.Done(peak);
}
// Three quick notes lead into a chord at 0.36 s, which starts while the third still rings until
// 0.42. The chord ends at 1.56 s, so the 1.6 s buffer cuts nothing off.
std::vector<float> LevelUp(int r) {
    Track t(r, 1.6f);
    const float notes[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) t.Tone(0.11f * static_cast<float>(i), 0.2f, Midi(notes[i]), Midi(notes[i]), Wave::Square, 0.45f, 0.004f, 6);
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f}) t.Tone(0.36f, 1.2f, Midi(n), Midi(n), Wave::Square, 0.3f, 0.01f, 2.2f);
    t.Tone(0.36f, 1.2f, Midi(96), Midi(96), Wave::Bell, 0.3f, 0.005f, 3);
    t.Kick(0.36f, 0.6f);
    return t.Done(0.6f);
}
// A new building level: a rising bell run that lands on a held, bright chord with a shimmer.
std::vector<float> UnlockFanfare(int r) {
    Track t(r, 1.4f);
    const float run[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i) t.Tone(0.07f * static_cast<float>(i), 0.3f, Midi(run[i]), Midi(run[i]), Wave::Bell, 0.6f, 0.002f, 8);
    for (float n : {72.0f, 79.0f, 84.0f, 88.0f}) t.Tone(0.3f, 1.05f, Midi(n), Midi(n), Wave::Triangle, 0.32f, 0.02f, 2.6f);
    t.Tone(0.3f, 1.05f, Midi(96), Midi(96), Wave::Bell, 0.35f, 0.004f, 3.5f);
    t.Hiss(0.3f, 0.5f, 0.12f, 0.9f, 1.0f);
    return t.Done(0.55f);
}
std::vector<float> Coin(int r) {
    Track t(r, 0.32f);
    t.Tone(0, 0.07f, Midi(83), Midi(83), Wave::Square, 0.6f, 0.001f, 4);
    t.Tone(0.07f, 0.24f, Midi(88), Midi(88), Wave::Square, 0.6f, 0.001f, 9);
    return t.Done(0.4f);
}
std::vector<float> Warning(int r) {
    Track t(r, 0.34f);
    t.Tone(0, 0.12f, 233, 233, Wave::Square, 0.8f, 0.004f, 3);
    t.Tone(0.17f, 0.12f, 208, 208, Wave::Square, 0.8f, 0.004f, 3);
    return t.Done(0.45f);
}
std::vector<float> Whoosh(int r) {
    Track t(r, 0.45f);
    t.Hiss(0, 0.45f, 1.0f, 0.15f, 1.0f);
    t.Hiss(0.1f, 0.3f, 0.5f, 0.35f, 1.0f);
    return t.Done(0.45f);
}
std::vector<float> BoxOpen(int r) {
    Track t(r, 0.8f);
    t.Kick(0, 0.8f);
    t.Hiss(0, 0.08f, 0.5f, 0.5f, 0, 40);
    for (int i = 0; i < 5; ++i) {
        float n = 84.0f + static_cast<float>(i) * 3.0f;
        t.Tone(0.08f + 0.06f * static_cast<float>(i), 0.4f, Midi(n), Midi(n), Wave::Bell, 0.5f, 0.002f, 8);
    }
    return t.Done(0.55f);
}
std::vector<float> WheelTick(int r) {
    Track t(r, 0.025f);
    t.Tone(0, 0.02f, 2600, 2000, Wave::Sine, 1.0f, 0.0005f, 200);
    t.Hiss(0, 0.006f, 0.6f, 0.9f, 0, 400);
    return t.Done(0.35f);
}
std::vector<float> Exchange(int r) {
    Track t(r, 0.9f);
    for (int i = 0; i < 6; ++i) {
        float at = 0.09f * static_cast<float>(i), n = 88.0f + static_cast<float>(i % 3) * 2.0f;
        t.Tone(at, 0.3f, Midi(n), Midi(n), Wave::Bell, 0.6f, 0.001f, 10);
    }
    return t.Done(0.5f);
}
std::vector<float> Balloon(int r) {
    Track t(r, 0.6f);
    // The slow decay leaves about a fifth of the level at the end, so the 4 ms ramp in Tone is
    // what closes the note.
    t.Tone(0, 0.55f, 480, 880, Wave::Sine, 1.0f, 0.03f, 3);
    return t.Done(0.4f);
}
std::vector<float> OnRoad(int r) {
    Track t(r, 0.1f);
    t.Tone(0, 0.08f, 420, 300, Wave::Triangle, 1.0f, 0.001f, 40);
    return t.Done(0.3f);
}
std::vector<float> Thunk(int r) {
    Track t(r, 0.18f);
    t.Tone(0, 0.16f, 330, 180, Wave::Triangle, 1.0f, 0.001f, 28);
    t.Hiss(0, 0.02f, 0.3f, 0.4f, 0, 150);
    return t.Done(0.45f);
}

// A looping tune: `bars` of four beats over a chord progression, with bass, off-beat
// chords, a bell melody (eighth notes, 0 = rest), soft drums and, when asked, 16th arpeggios.
std::vector<float> Tune(int r, float bpm, int transpose, const std::vector<std::vector<float>>& chords,
                        const std::vector<std::vector<float>>& melody, bool arpeggios) {
    // At 112 bpm a beat lasts 0.536 s and eight bars 17.1 s. The chord list must not be empty, as
    // the bar number is taken modulo its size.
    const float beat = 60.0f / bpm;
    const int bars = static_cast<int>(melody.size());
    // The buffer is whole bars long, so anything running past the end folds onto the start and the
    // loop has no seam. In bgm_speed the last sixteenth starts at beat 3.75 of its bar, lasts 0.3
    // beat and so wraps by 0.05.
    Track t(r, beat * 4.0f * static_cast<float>(bars), true);
    const float tr = static_cast<float>(transpose);
    for (int bar = 0; bar < bars; ++bar) {
        const auto& ch = chords[static_cast<size_t>(bar) % chords.size()];
        const float b0 = beat * 4.0f * static_cast<float>(bar);
        for (int k = 0; k < 4; ++k) {
            float at = b0 + beat * static_cast<float>(k);
            // Bass an octave under the chord's first note falls on beats 0 and 2, the chord itself
            // on 1 and 3.
            if (k % 2 == 0) {
                t.Tone(at, beat * 0.95f, Midi(ch[0] - 12 + tr), Midi(ch[0] - 12 + tr), Wave::Triangle, 0.55f, 0.005f, 2.5f);
                t.Kick(at, 0.35f);
            } else {
                for (float n : ch) t.Tone(at, beat * 0.6f, Midi(n + tr), Midi(n + tr), Wave::Pluck, 0.16f, 0.004f, 5);
            }
            t.Hiss(at + beat * 0.5f, 0.05f, 0.12f, 0.9f, 0, 70);
        }
        if (arpeggios)
            for (int k = 0; k < 16; ++k) {
                float n = ch[static_cast<size_t>(k) % ch.size()] + 12 + tr;
                t.Tone(b0 + beat * 0.25f * static_cast<float>(k), beat * 0.3f, Midi(n), Midi(n), Wave::Square, 0.06f, 0.002f, 14);
            }
        const auto& mel = melody[static_cast<size_t>(bar)];
        for (size_t k = 0; k < mel.size(); ++k) {
            if (mel[k] <= 0) continue;
            float at = b0 + beat * 0.5f * static_cast<float>(k);
            // A note is held through the rests after it, up to three eighths and looking no
            // further than its bar: 72, 0, 76 gives the 72 a len of 2, which at 112 bpm is 0.54 s
            // plus 0.2 s of ring-out.
            size_t len = 1;
            while (k + len < mel.size() && mel[k + len] <= 0 && len < 3) ++len;
            float d = beat * 0.5f * static_cast<float>(len) + 0.2f;
            t.Tone(at, d, Midi(mel[k] + tr), Midi(mel[k] + tr), Wave::Bell, 0.42f, 0.004f, 3.5f);
        }
    }
    return t.Done(0.34f);
}

// Every sound by name; the tunes share one progression and melody, the faster one a tone up
// with running arpeggios.
struct Recipe {
    const char* name;
    // A plain function pointer, so lambdas in the table must not capture anything.
    std::vector<float> (*make)(int rate);
    bool music;
};

const std::vector<std::vector<float>>& Chords() {
    static const std::vector<std::vector<float>> c = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    return c;
}
// One row per bar with eight eighths each; the row count also sets the tune's length.
const std::vector<std::vector<float>>& Melody() {
    static const std::vector<std::vector<float>> m = {
        {72, 0, 76, 79, 76, 0, 72, 74}, {76, 0, 72, 69, 72, 0, 0, 0},  {69, 72, 77, 0, 76, 74, 72, 0},
        {74, 0, 71, 74, 79, 0, 77, 76}, {72, 0, 76, 79, 84, 0, 79, 76}, {81, 0, 79, 76, 72, 0, 76, 0},
        {77, 76, 74, 72, 74, 0, 72, 69}, {71, 0, 74, 0, 72, 0, 0, 0}};
    return m;
}

// Names must be unique, as lookups stop at the first match. Tunes stay last, since SoundNames
// promises effects first and keeps this order.
const Recipe kRecipes[] = {
    {"click", Click, false},
    {"ui_quit", UiQuit, false},
    {"pay_cash", PayCash, false},
    {"merge", Merge, false},
    {"unlock", UnlockFanfare, false},
    {"level_up", LevelUp, false},
    {"coin", Coin, false},
    {"warning", Warning, false},
    {"whoosh", Whoosh, false},
    {"box_open", BoxOpen, false},
    {"wheel_tick", WheelTick, false},
    {"reward_claim", [](int r) { return Arpeggio(r, {79, 84, 88, 91, 96}, 0.06f, 0.5f, Wave::Bell, 0.55f); }, false},
    {"exchange", Exchange, false},
    {"balloon", Balloon, false},
    {"free_up", [](int r) { return Arpeggio(r, {76, 79, 84, 88}, 0.09f, 0.5f, Wave::Sine, 0.45f); }, false},
    {"on_road", OnRoad, false},
    {"on_road_reward", [](int r) { return Arpeggio(r, {91, 96}, 0.05f, 0.25f, Wave::Bell, 0.35f); }, false},
    {"location_switch", Thunk, false},
    // The opening story: a soft key tick while the text types, a rising "oh!" at the surprise.
    {"ac_key", [](int r) { return Arpeggio(r, {100}, 0.02f, 0.05f, Wave::Sine, 0.25f); }, false},
    {"ac_surprised", [](int r) { return Arpeggio(r, {72, 79, 84}, 0.07f, 0.4f, Wave::Bell, 0.45f); }, false},
    {"bgm", [](int r) { return Tune(r, 112, 0, Chords(), Melody(), false); }, true},
    {"bgm_speed", [](int r) { return Tune(r, 140, 2, Chords(), Melody(), true); }, true},
};

}  // namespace

std::vector<std::string> SoundNames() {
    std::vector<std::string> out;
    for (const Recipe& r : kRecipes) out.push_back(r.name);
    return out;
}

// An unknown name leaves music untouched, so callers should set it beforehand.
bool IsSoundName(const std::string& name, bool* music) {
    for (const Recipe& r : kRecipes)
        if (name == r.name) {
            if (music) *music = r.music;
            return true;
        }
    return false;
}

std::optional<SynthClip> SynthesizeSound(const std::string& name, int sampleRate) {
    // Searches the same table as IsSoundName, so a name accepted there gives a result here.
    for (const Recipe& r : kRecipes)
        if (name == r.name) return SynthClip{r.name, r.make(sampleRate), r.music};
    return std::nullopt;
}

std::vector<SynthClip> SynthesizeSounds(int r) {
    std::vector<SynthClip> out;
    for (const Recipe& recipe : kRecipes) out.push_back({recipe.name, recipe.make(r), recipe.music});
    return out;
}

}  // namespace desk
