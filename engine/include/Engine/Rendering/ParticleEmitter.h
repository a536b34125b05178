#pragma once
// The simulation of a simple particle system: particles born at a rate and in bursts, flying
// out from a point or circle with a speed, pulled by gravity, changing colour and size over
// their life. Kept apart from drawing and from the scene so it steps with plain numbers.
//
// It has its own random generator: effects must never draw from the game's shared one, or
// a burst of sparks would change the next deal.
#include <cstdint>
#include <vector>

#include "Engine/Rendering/Color.h"
#include "Engine/Scene/Vector.h"
#include "Engine/Services/Random.h"

namespace Engine {

struct ParticleBurst {
    float time = 0;  // seconds after the start of a cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1;  // one cycle, seconds
    bool looping = false;
    float startDelay = 0;  // seconds before the first particle
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    // Lengths are in the emitting object's own units; the particle system scales them by the
    // object's scale, so an effect built in pixels under a scaled board keeps its shape.
    float speedMin = 2, speedMax = 4;  // units a second
    float sizeStart = 0.3f, sizeEnd = 0.0f;  // units, over life
    Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
    float gravity = 0;  // units a second squared, pulling down (negative pushes up)
    float emissionRate = 0;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    float spawnRadius = 0;  // particles start anywhere within this circle
    float spreadDegrees = 360;  // directions within this angle around `direction`
    float directionDegrees = 90;  // 0 = right, 90 = up
    float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees a second
    int maxParticles = 500;
    bool worldSpace = true;  // particles stay where they were born when the emitter moves
};

struct Particle {
    Vector2 position;  // world (or the emitter's local space)
    Vector2 velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, rotationSpeed = 0;
    float Life() const { return lifetime > 0 ? age / lifetime : 1; }  // 0 at birth, 1 at death
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(ParticleSettings settings = {}, std::uint64_t seed = 1);

    ParticleSettings settings;

    void Play();   // starts (or restarts) a cycle; live particles stay
    void Stop();   // no new particles; live ones finish their lives
    void Clear();  // removes every live particle at once
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }

    // Advances by `dt` seconds; new particles start at `origin`. `unitScale` turns the
    // settings' lengths (spawn radius, speeds, gravity) into the units of `origin`.
    void Simulate(float dt, Vector2 origin, float unitScale = 1);
    // Adds `count` particles now, whatever the emitter's state.
    void Emit(int count, Vector2 origin, float unitScale = 1);

    const std::vector<Particle>& Particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    void Spawn(Vector2 origin, float unitScale);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    float time_ = 0;  // since Play, delay included
    float emitCarry_ = 0;
    std::size_t nextBurst_ = 0;
};

}  // namespace Engine
