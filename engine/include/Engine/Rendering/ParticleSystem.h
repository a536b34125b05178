#pragma once
// A particle effect on an object: emits from the object's position (see ParticleEmitter for
// what can be set), steps with game time, and draws its particles as tinted sprites.
#include <cstdint>
#include <string>

#include "Engine/Rendering/ParticleEmitter.h"
#include "Engine/Rendering/Renderer.h"

namespace Engine {

class ParticleSystem : public Renderer {
public:
    ParticleSystem();
    // The next effect made draws the numbers the first effect of the process drew, so a
    // picture taken after this does not depend on how many effects came before it.
    static void RestartSeeds();

    ParticleSettings& Settings() { return emitter_.settings; }
    const ParticleSettings& Settings() const { return emitter_.settings; }
    std::string sprite = "Particles/SoftDot";
    bool playOnAwake = true;

    void Play() { emitter_.Play(); }
    void Stop() { emitter_.Stop(); }
    void Clear() { emitter_.Clear(); }
    bool IsPlaying() const { return emitter_.IsPlaying(); }
    bool IsAlive() const { return emitter_.IsAlive(); }
    std::size_t ParticleCount() const { return emitter_.Particles().size(); }
    // Steps the effect now by `seconds`, as if that much game time had passed.
    void Simulate(float seconds);

    void AppendTo(DrawList& list) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Where new particles start and the scale of the settings' lengths: the object's world
    // position and scale for world-space particles, its own space otherwise.
    Vector2 Origin() const;
    float UnitScale() const;
    ParticleEmitter emitter_;
};

}  // namespace Engine
