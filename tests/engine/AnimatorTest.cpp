// Animator and particle effect: the two data-only components a model's look is driven by.
#include "engine/Animator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ParticleEffect.h"

using eng::Animator;
using eng::ParticleEffect;

namespace {

// Runs Animator and ParticleEffect through whole engine frames of 1/30 s and compares their public
// state with values worked out from the elapsed time. The fixture owns one engine; a test adds a
// component to a fresh object, fills in its fields, steps some frames and reads back clip progress
// or particles. Effects get their settings after they are added but before the first step, and
// must still obey them. Expected numbers therefore depend on this frame length: changing it shifts
// the frame counts in the tables.
constexpr double kFrame = 1.0 / 30;

class AnimatorTest : public ::testing::Test {
protected:
    eng::Engine engine;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Each call makes a new object, even for a name already in use, so several effects called
    // "rain" can run side by side.
    template <class T>
    T* Add(const char* name) {
        return engine.scene().CreateObject(name)->AddComponent<T>();
    }
};

TEST_F(AnimatorTest, ParametersKeepTheirKindAndUnknownNamesReadAsZero) {
    auto* anim = Add<Animator>("cat");
    anim->SetInteger("animation", 3);
    anim->SetBool("isOpen", true);
    anim->SetFloat("blend", 0.25f);
    EXPECT_EQ(anim->GetInteger("animation"), 3);
    EXPECT_TRUE(anim->GetBool("isOpen"));
    EXPECT_FLOAT_EQ(anim->GetFloat("blend"), 0.25f);

    EXPECT_EQ(anim->GetInteger("missing"), 0);
    EXPECT_FALSE(anim->GetBool("missing"));
    EXPECT_FALSE(anim->HasParameter("missing"));
    EXPECT_FALSE(anim->GetBool("animation")) << "an int is not read as a bool";

    anim->SetBool("isOpen", false);
    EXPECT_FALSE(anim->GetBool("isOpen"));
    anim->SetTrigger("Jump");
    // Reading a trigger leaves it set; ConsumeTrigger is the call that reports it and clears it in
    // one go.
    EXPECT_TRUE(anim->GetTrigger("Jump"));
    Frames(2);
    EXPECT_TRUE(anim->GetTrigger("Jump")) << "a trigger waits for whoever uses it";
    EXPECT_TRUE(anim->ConsumeTrigger("Jump"));
    EXPECT_FALSE(anim->GetTrigger("Jump"));
    anim->SetTrigger("Jump");
    anim->ResetTrigger("Jump");
    EXPECT_FALSE(anim->ConsumeTrigger("Jump"));
}

TEST_F(AnimatorTest, ClipLengthsAreKnownByNameAndZeroOtherwise) {
    auto* anim = Add<Animator>("cat");
    anim->AddClip("Jump", 0.45f);
    anim->AddClip("Idle", 2.0f, true);
    anim->AddClip("Jump", 0.6f);  // replaces the first
    EXPECT_FLOAT_EQ(anim->GetClipLength("Jump"), 0.6f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Idle"), 2.0f);
    EXPECT_EQ(anim->GetClipLength("Run"), 0.0f);
    // The second "Jump" takes over the slot of the first, so the list stays at two clips and the
    // order is kept.
    ASSERT_EQ(anim->clips().size(), 2u);
    EXPECT_EQ(anim->clips()[0].name, "Jump");
}

TEST_F(AnimatorTest, NormalizedTimeAdvancesByGameTimeOverClipLength) {
    auto* anim = Add<Animator>("cat");
    anim->AddClip("Jump", 0.5f);
    anim->AddClip("Idle", 1.0f, true);
    struct Case {
        const char* state;
        float speed;
        int frames;
        float normalized;
        bool finished;
    };
    const Case cases[] = {
        {"Jump", 1, 6, 0.4f, false},   // 0.2 s of 0.5 s
        {"Jump", 2, 6, 0.8f, false},
        {"Jump", 1, 30, 1.0f, true},   // a single clip stops at its end
        {"Jump", 0, 30, 0.0f, false},  // speed 0 freezes it
        {"Idle", 1, 36, 0.2f, false},  // 1.2 s of a 1 s loop wraps
        {"Walk", 1, 10, 0.0f, false},  // a state without a clip stays at its start
    };
    // The cases share one animator, so they also show that Play starts over on the state already
    // playing: the second row reaches 0.4 s / 0.5 s = 0.8 from zero, not from the 0.4 left by the
    // first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        anim->speed = c.speed;
        anim->Play(c.state);
        EXPECT_EQ(anim->currentState(), c.state);
        Frames(c.frames);
        EXPECT_NEAR(anim->normalizedTime(), c.normalized, 1e-3f);
        EXPECT_EQ(anim->IsFinished(), c.finished);
    }
    anim->speed = 1;
    // The second argument is the starting point as a fraction of the clip: 0.5 plus 0.1 s / 0.5 s
    // gives 0.7.
    anim->Play("Jump", 0.5f);
    Frames(3);
    EXPECT_NEAR(anim->normalizedTime(), 0.7f, 1e-3f);
}

TEST_F(AnimatorTest, ParticleEffectStopsAfterItsDurationUnlessLooping) {
    struct Case {
        bool loop;
        int frames;
        bool playing;
    };
    // At 30 frames a second, 29 frames are 0.97 s of the 1 s duration and the 30th reaches its
    // end, which already counts as stopped.
    const Case cases[] = {{false, 29, true}, {false, 30, false}, {false, 90, false}, {true, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " frames " << c.frames);
        auto* fx = Add<ParticleEffect>("smoke");
        fx->duration = 1.0f;
        fx->loop = c.loop;
        fx->rate = 30;
        EXPECT_TRUE(fx->isPlaying()) << "plays on awake";
        Frames(c.frames);
        EXPECT_EQ(fx->isPlaying(), c.playing);
        EXPECT_LE(fx->time(), 1.0f);
        eng::Destroy(fx->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ConfettiTakesItsColoursFromThePaletteRisesAndShrinksAway) {
    const std::vector<eng::Color> palette = {eng::Color::Rgb(0xff0000), eng::Color::Rgb(0x00ff00),
                                             eng::Color::Rgb(0x0000ff)};
    auto* fx = Add<ParticleEffect>("confetti");
    // With a rate of 0 the burst is the sole source of particles, and the pool is just large
    // enough to hold it, so exactly 30 must be alive after one frame.
    fx->duration = 0.1f;
    fx->burst = 30;
    fx->rate = 0;
    fx->maxParticles = 30;
    fx->lifetime = 1.0f;
    fx->speed = 1.0f;
    fx->upward = 5.0f;
    fx->startSize = 2.0f;
    fx->shrink = true;
    fx->colors = palette;
    Frames(1);
    ASSERT_EQ(fx->AliveCount(), 30);
    std::vector<bool> used(palette.size(), false);
    for (const auto& p : fx->particles()) {
        auto it = std::find(palette.begin(), palette.end(), p.color);
        ASSERT_NE(it, palette.end()) << "a colour from the palette";
        used[static_cast<size_t>(it - palette.begin())] = true;
        // A launch of speed 1 in any direction on top of 5 upward leaves at least 4; the bound
        // sits a little lower to allow for the first frame and rounding.
        EXPECT_GT(p.velocity.y, 3.9f) << "thrown upward";
    }
    EXPECT_EQ(std::count(used.begin(), used.end(), true), 3) << "every colour comes up in thirty";
    Frames(15);  // half their life
    // The list can also hold particles whose life has run out, so they are skipped. For the others
    // life is the time left: with 0.5 s of 1 s to go, the size is 2 * 0.5 = 1.
    for (const auto& p : fx->particles())
        if (p.alive()) {
            EXPECT_NEAR(p.size, 2.0f * p.life / 1.0f, 1e-4f);
        }
}

TEST_F(AnimatorTest, ParticlesAreTheSameForTheSameSeedAndObeyTheSettings) {
    auto make = [&](uint32_t seed) {
        auto* fx = Add<ParticleEffect>("rain");
        fx->seed = seed;
        fx->rate = 20;
        fx->burst = 5;
        fx->maxParticles = 12;
        fx->lifetime = 2;
        fx->speed = 3;
        fx->gravity = 10;
        fx->shapeRadius = 0.5f;
        fx->startColor = eng::Color::Rgb(0xffd700);
        fx->startSize = 0.3f;
        return fx;
    };
    // Two effects share a seed and must match particle by particle; the third differs in nothing
    // but its seed, so any difference comes from there.
    ParticleEffect* a = make(7);
    ParticleEffect* b = make(7);
    ParticleEffect* other = make(8);
    Frames(15);  // 5 + 10 particles asked for, the pool holds 12
    EXPECT_EQ(a->AliveCount(), 12);
    bool differs = false;
    for (size_t i = 0; i < a->particles().size(); ++i) {
        const auto& p = a->particles()[i];
        EXPECT_EQ(p.position, b->particles()[i].position);
        EXPECT_EQ(p.velocity, b->particles()[i].velocity);
        differs |= !(p.position == other->particles()[i].position);
        EXPECT_EQ(p.color, eng::Color::Rgb(0xffd700));
        EXPECT_FLOAT_EQ(p.size, 0.3f);
        // The pool is full after 7 emitted particles, about 0.35 s in, so even the youngest has
        // fallen for about 0.15 s: 3 - 1.5 = 1.5, under the limit of 2.
        EXPECT_LT(p.velocity.y, 3.0f - 10 * 0.1f) << "gravity has pulled every particle down";
    }
    EXPECT_TRUE(differs);

    // Stop ends the emission but leaves living particles to run out their time, unlike hiding the
    // object, which clears them at once.
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    int alive = a->AliveCount();
    // Counting goes on from the 15 frames already run, so the loop ends at frame 63, which is 2.1
    // s.
    for (int frame = 16; frame <= 63; ++frame) {  // no new ones after the stop
        Frames(1);
        EXPECT_LE(a->AliveCount(), alive);
        alive = a->AliveCount();
    }
    // At 2.1 s the burst of the first frame has run out its 2 s, later particles live on.
    EXPECT_GT(alive, 0);
    EXPECT_LE(alive, 12 - 5);
    // Now at 78 frames, or 2.6 s: even a particle born at the stop, 0.5 s in, has used up its 2 s.
    Frames(15);
    EXPECT_EQ(a->AliveCount(), 0);
}

TEST_F(AnimatorTest, ParticleEffectWithoutPlayOnAwakeWaitsAndReplaysWhenShownAgain) {
    auto* fx = Add<ParticleEffect>("tap");
    // Cleared after the component was added but before its first frame, which is still early
    // enough to hold the effect back.
    fx->playOnAwake = false;
    fx->burst = 3;
    Frames(3);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->AliveCount(), 0);

    fx->Play();
    // Play sends out the burst within the call; no frame has to pass first.
    EXPECT_EQ(fx->AliveCount(), 3);
    fx->playOnAwake = true;
    fx->gameObject()->SetActive(false);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_EQ(fx->AliveCount(), 0) << "hiding an effect clears it";
    fx->gameObject()->SetActive(true);
    // Being shown again restarts the effect through playOnAwake, and the new burst is checked
    // after one frame.
    Frames(1);
    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->AliveCount(), 3);
}

}  // namespace

// The state's clip is resolved when the state is entered: a clip added or changed later, while
// other clips are added around it, is still the one that plays.
TEST_F(AnimatorTest, AClipAddedOrChangedAfterItsStateWasEnteredIsTheOneThatPlays) {
    auto* anim = Add<Animator>("dog");
    anim->Play("Walk");
    Frames(3);
    EXPECT_EQ(anim->normalizedTime(), 0.0f);  // no clip yet
    for (const char* other : {"A", "B", "C", "D", "E"}) anim->AddClip(other, 9.0f);
    anim->AddClip("Walk", 1.0f, true);
    // The three frames before the clip existed count for nothing: 15 frames give 0.5 s of 1 s,
    // where counting them would give 0.6.
    Frames(15);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
    for (const char* other : {"F", "G", "H", "I", "J", "K", "L"}) anim->AddClip(other, 9.0f);
    anim->AddClip("Walk", 0.25f, false);  // now short and not looping
    // 0.5 s is well past the new 0.25 s length, and without looping the state must come to rest at
    // its end.
    Frames(15);
    EXPECT_TRUE(anim->IsFinished());
    anim->Play("A");
    // 0.3 s of the 9 s clip is 1/30.
    Frames(9);
    EXPECT_NEAR(anim->normalizedTime(), 1.0f / 30, 1e-3f);
}
