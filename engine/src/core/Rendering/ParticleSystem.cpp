#include "Engine/Rendering/ParticleSystem.h"

#include <cmath>

#include "Engine/Rendering/SpriteLibrary.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

// Every effect gets its own sequence of random numbers, the same from run to run.
constexpr std::uint64_t SEED_STEP = 0x9E3779B97F4A7C15ULL;
std::uint64_t lastSeed = SEED_STEP;

std::uint64_t NextSeed() { return lastSeed += SEED_STEP; }

}  // namespace

ParticleSystem::ParticleSystem() : emitter_(ParticleSettings{}, NextSeed()) {}

void ParticleSystem::RestartSeeds() { lastSeed = SEED_STEP; }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

Vector2 ParticleSystem::Origin() const {
    if (!emitter_.settings.worldSpace) return {0, 0};
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

float ParticleSystem::UnitScale() const {
    // Local particles are moved into the world with the whole transform when drawn.
    return emitter_.settings.worldSpace ? std::abs(GetTransform().LossyScale().x) : 1.0f;
}

void ParticleSystem::Update() { emitter_.Simulate(Time::DeltaTime(), Origin(), UnitScale()); }

void ParticleSystem::Simulate(float seconds) {
    // In steps of at most a frame, so bursts and lifetimes land as they would in play.
    constexpr float kStep = 1.0f / 60;
    while (seconds > 0) {
        const float dt = std::min(seconds, kStep);
        emitter_.Simulate(dt, Origin(), UnitScale());
        seconds -= dt;
    }
}

void ParticleSystem::AppendTo(DrawList& list) const {
    const auto& particles = emitter_.Particles();
    if (particles.empty()) return;
    const Sprite* s = SpriteLibrary::Shared().Find(sprite);
    Vector2 uvMin{0, 1}, uvMax{1, 0};
    if (s) SpriteUv(s, uvMin, uvMax);
    auto mesh = std::make_shared<Mesh>();
    const float scale = std::abs(GetTransform().LossyScale().x);
    const bool local = !emitter_.settings.worldSpace;
    const Affine2D toWorld = GetTransform().LocalToWorld();
    for (const Particle& particle : particles) {
        const float half = emitter_.SizeOf(particle) * scale / 2;
        if (half <= 0) continue;
        Particle p = particle;
        if (local) {
            const Vector3 at = toWorld.Apply({p.position.x, p.position.y, 0});
            p.position = {at.x, at.y};
        }
        const Color c = emitter_.ColorOf(p);
        const float r = p.rotation * 3.14159265f / 180;
        const float cx = std::cos(r) * half, sx = std::sin(r) * half;
        // Corners of a square of side 2 * half turned by the particle's rotation.
        const Vector2 a{p.position.x - cx + sx, p.position.y - sx - cx};
        const Vector2 b{p.position.x + cx + sx, p.position.y + sx - cx};
        const Vector2 cc{p.position.x + cx - sx, p.position.y + sx + cx};
        const Vector2 d{p.position.x - cx - sx, p.position.y - sx + cx};
        mesh->AddQuad(Vertex{a, {uvMin.x, uvMin.y}, c}, Vertex{b, {uvMax.x, uvMin.y}, c}, Vertex{cc, {uvMax.x, uvMax.y}, c},
                      Vertex{d, {uvMin.x, uvMax.y}, c});
    }
    DrawItem item;
    FillCommon(item);
    item.sprite = sprite;
    item.position = GetTransform().Position();
    item.mesh = std::move(mesh);
    list.items.push_back(std::move(item));
}

}  // namespace Engine
