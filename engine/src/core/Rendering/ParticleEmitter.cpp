/*
 * Simulates a set of particles that move, age and die, and emits new ones at a steady rate and in
 * timed bursts. Play starts the clock; each Simulate call then moves the living, removes the
 * expired and emits what falls into the step. ColorOf and SizeOf work out a particle's look from
 * its age when asked.
 */
#include "Engine/Rendering/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kDegrees = 3.14159265358979f / 180;

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings s, std::uint64_t seed) : settings(std::move(s)), random_(seed) {}

// Restarts the clock and the bursts but leaves living particles alone; Clear removes those.
void ParticleEmitter::Play() {
    playing_ = true;
    time_ = 0;
    emitCarry_ = 0;
    nextBurst_ = 0;
}

// Ends emission only: Simulate goes on moving and ageing the particles already born.
void ParticleEmitter::Stop() { playing_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Simulate(float dt, Vector2 origin, float unitScale) {
    if (dt <= 0) return;
    // Age and move the living first, so particles born this step start where they are born.
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move below already uses the new speed.
        p.velocity.y -= settings.gravity * unitScale * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;

    // The lower limit lets the cycle loop at the end finish even for a duration of zero.
    const float duration = std::max(settings.duration, 1e-3f);
    const float before = time_ - settings.startDelay;  // within the current cycle
    time_ += dt;
    float now = time_ - settings.startDelay;
    if (now < 0) return;

    // Continuous emission over the part of this step that lies inside the emitting time.
    const float emitting = std::max(0.0f, (settings.looping ? now : std::min(now, duration)) - std::max(before, 0.0f));
    emitCarry_ += settings.emissionRate * emitting;
    // The fraction is carried over: 2.5 particles due means two now and 0.5 kept for the next
    // step.
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= whole;
    Emit(whole, origin, unitScale);

    // Bursts: each fires once per cycle, when the cycle passes its time.
    std::vector<ParticleBurst> bursts = settings.bursts;
    // nextBurst_ is an index into this sorted order, so equal times must keep their order from
    // step to step.
    std::stable_sort(bursts.begin(), bursts.end(), [](const auto& l, const auto& r) { return l.time < r.time; });
    auto fireBursts = [&](float upTo) {
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= upTo) Emit(bursts[nextBurst_++].count, origin, unitScale);
    };
    // Finishes the current cycle's bursts before the loop below starts the next; a burst timed
    // after the duration never fires.
    fireBursts(std::min(now, duration));
    if (now < duration) return;
    if (!settings.looping) {
        playing_ = false;
        return;
    }
    while (now >= duration) {
        now -= duration;
        // Taking off the duration alone leaves the start delay in time_, so the delay is waited
        // out once, not in every cycle.
        time_ -= duration;
        nextBurst_ = 0;
        fireBursts(std::min(now, duration));
    }
}

void ParticleEmitter::Emit(int count, Vector2 origin, float unitScale) {
    // Particles over the limit are dropped, not made up for later.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) Spawn(origin, unitScale);
}

void ParticleEmitter::Spawn(Vector2 origin, float unitScale) {
    Particle p;
    // Half the spread lies on each side: direction 90 with spread 30 gives 75 to 105 degrees.
    const float angle = (settings.directionDegrees + random_.Range(-0.5f, 0.5f) * settings.spreadDegrees) * kDegrees;
    const float speed = random_.Range(settings.speedMin, settings.speedMax) * unitScale;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (settings.spawnRadius > 0) {
        // The square root spreads births evenly over the disc, which would otherwise crowd at the
        // centre: a draw of 0.25 lands at half the radius.
        const float r = settings.spawnRadius * unitScale * std::sqrt(random_.Value());
        const float a = random_.Range(0.0f, 360.0f) * kDegrees;
        p.position = {origin.x + std::cos(a) * r, origin.y + std::sin(a) * r};
    } else {
        p.position = origin;
    }
    p.lifetime = std::max(1e-3f, random_.Range(settings.lifetimeMin, settings.lifetimeMax));
    p.rotation = random_.Range(0.0f, 360.0f);
    p.rotationSpeed = random_.Range(settings.rotationSpeedMin, settings.rotationSpeedMax);
    particles_.push_back(p);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.Life(), 0.0f, 1.0f);
    const Color& a = settings.colorStart;
    const Color& b = settings.colorEnd;
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return Mix(settings.sizeStart, settings.sizeEnd, std::clamp(p.Life(), 0.0f, 1.0f));
}

}  // namespace Engine
