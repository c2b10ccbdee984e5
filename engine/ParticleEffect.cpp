#include "engine/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"

namespace eng {

// Our own generator (xorshift32): the standard distributions differ between libraries.
float ParticleEffect::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::Play() {
    autoPlayPending_ = false;
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    rng_ = seed != 0 ? seed : 0x9e3779b9u;  // xorshift never leaves 0
    particles_.assign(static_cast<size_t>(std::max(0, maxParticles)), Particle{});
    Emit(burst);
}

void ParticleEffect::Stop(bool clear) {
    autoPlayPending_ = false;
    playing_ = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() {
    for (auto& p : particles_) p.life = 0;
}

int ParticleEffect::AliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.alive(); }));
}

// Deferred to the first Update so that settings made just after AddComponent still apply.
void ParticleEffect::OnEnable() {
    if (playOnAwake) autoPlayPending_ = true;
}

// A hidden effect ends: showing it again starts afresh.
void ParticleEffect::OnDisable() {
    Stop(true);
}

void ParticleEffect::Emit(int count) {
    if (lifetime <= 0) return;
    size_t slot = 0;
    for (int n = 0; n < count; ++n) {
        while (slot < particles_.size() && particles_[slot].alive()) ++slot;
        if (slot == particles_.size()) return;  // pool full: drop the rest
        // A uniform direction on the sphere and a uniform point within the radius.
        float z = 2 * Random01() - 1;
        float a = 2 * 3.14159265f * Random01();
        float rxy = std::sqrt(std::max(0.0f, 1 - z * z));
        Vec3 dir{rxy * std::cos(a), rxy * std::sin(a), z};
        float r = shapeRadius * std::cbrt(Random01());
        Particle& p = particles_[slot];
        p.position = dir * r;
        p.velocity = dir * speed + Vec3{0, upward, 0};
        p.life = lifetime;
        p.size = startSize;
        p.color = startColor;
        // Only a palette draws once more, so the effects without one keep their particles.
        if (!colors.empty()) {
            auto pick = static_cast<size_t>(Random01() * static_cast<float>(colors.size()));
            p.color = colors[std::min(pick, colors.size() - 1)];
        }
    }
}

void ParticleEffect::Update() {
    // Particles born this frame start their life at once; older ones move first.
    float dt = static_cast<float>(Time::deltaTime());
    for (auto& p : particles_) {
        if (!p.alive()) continue;
        p.life -= dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        if (shrink && lifetime > 0) p.size = startSize * std::max(0.0f, p.life) / lifetime;
    }
    if (autoPlayPending_ && playOnAwake) Play();
    autoPlayPending_ = false;
    if (!playing_) return;

    if (duration <= 0) {  // no cycle: a looping effect emits on, a single one ends at once
        emitCarry_ += rate * dt;
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        if (!loop) playing_ = false;
        return;
    }
    // Emission up to the end of the cycle; a looping effect starts the next one at once.
    const float cycle = std::max(duration, 1e-3f);  // bounds the cycles run in one frame
    float left = dt;
    while (left > 0 && playing_) {
        float step = std::max(0.0f, std::min(left, cycle - time_));
        emitCarry_ += rate * step;
        int count = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(count);
        Emit(count);
        time_ += step;
        left -= step;
        if (time_ >= cycle - 1e-6f) {
            if (loop) {
                time_ = 0;
                Emit(burst);
            } else {
                time_ = cycle;
                playing_ = false;
            }
        }
    }
}

}  // namespace eng
