#pragma once
// Particle effect: play, stop and the playing state, plus a small deterministic particle
// simulation for the renderer. Each Play restarts the effect from its seed, so the same
// settings and frame times give the same particles on every run.
#include <cstdint>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

/// One particle, relative to the effect's object (the renderer adds the object's world
/// position). It is alive while `life` > 0.
struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float life = 0;  // seconds left
    float size = 1;
    Color color{};
    bool alive() const { return life > 0; }
};

class ParticleEffect : public Component {
public:
    // [SECTION] Settings (read at Play and while emitting)
    /// Length of one cycle in seconds; a non-looping effect stops emitting after it.
    float duration = 1.0f;
    bool loop = false;
    /// Starts by itself before its first update, and again each time it is re-enabled.
    bool playOnAwake = true;
    /// Particles per second while playing, plus `burst` at the start of each cycle.
    float rate = 10.0f;
    int burst = 0;
    /// Seconds each particle lives.
    float lifetime = 1.0f;
    /// Start speed, outward from the centre.
    float speed = 1.0f;
    /// Downward acceleration (world units / s^2).
    float gravity = 0.0f;
    Color startColor{};
    /// When not empty, each particle takes one of these at random instead of startColor
    /// (confetti).
    std::vector<Color> colors;
    float startSize = 1.0f;
    /// Particles shrink to nothing over their life instead of keeping startSize.
    bool shrink = false;
    /// Extra start speed straight up (world units / s), so a burst rises like a fountain.
    float upward = 0.0f;
    /// Particles start at a random point within this radius of the centre.
    float shapeRadius = 0.0f;
    /// Size of the particle pool; when every slot is in use new particles are dropped.
    int maxParticles = 64;
    uint32_t seed = 1;

    // [SECTION] Control
    /// Starts the effect from the beginning (clears live particles, reseeds).
    void Play();
    /// Stops emitting; live particles run out their life. `clear` removes them at once.
    void Stop(bool clear = false);
    /// Removes every live particle (the effect keeps playing if it was).
    void Clear();
    /// True from Play until Stop, or until the end of a non-looping cycle.
    bool isPlaying() const { return playing_ || autoPlayPending_; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    /// Fixed-size pool (maxParticles at the last Play); check alive() on each.
    const std::vector<Particle>& particles() const { return particles_; }
    int AliveCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float time_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed to the next frame
    bool playing_ = false;
    bool autoPlayPending_ = false;
};

}  // namespace eng
