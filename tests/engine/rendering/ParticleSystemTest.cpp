// A particle effect placed in a scaled scene: its spread, speeds and sizes are in the units of
// the object it sits on, so an effect built in pixels under a board scaled to the screen
// stays the shape it was built; local particles follow their object, world ones stay behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

class ParticleSystemTest : public testing::Test {
protected:
    // A burst of fast particles from a circle, on an object under a board scaled to 1/100.
    ParticleSystem& AddBurst(bool worldSpace) {
        GameObject& board = GameObject::Create("Board");
        board.GetTransform().SetLocalScale({0.01f, 0.01f, 1});
        board.GetTransform().SetLocalPosition({3, 2, 0});
        emitter = &GameObject::Create("Effect", &board);
        auto& particles = emitter->AddComponent<ParticleSystem>();
        particles.playOnAwake = false;
        auto& s = particles.Settings();
        s.bursts = {{0, 40}};
        s.lifetimeMin = s.lifetimeMax = 5;
        s.spawnRadius = 10;
        s.speedMin = s.speedMax = 60;
        s.sizeStart = s.sizeEnd = 8;
        s.worldSpace = worldSpace;
        particles.Play();
        return particles;
    }
    // The farthest any drawn corner lies from `centre`, in world units.
    static float Reach(const ParticleSystem& particles, Vector2 centre) {
        DrawList list;
        particles.AppendTo(list);
        float reach = 0;
        for (const DrawItem& item : list.items)
            for (const Vertex& v : item.mesh->vertices)
                reach = std::max(reach, std::hypot(v.position.x - centre.x, v.position.y - centre.y));
        return reach;
    }

    Headless::TestApp app;
    GameObject* emitter = nullptr;
};

TEST_F(ParticleSystemTest, spreadSpeedAndSizeScaleWithTheObjectTheEffectSitsOn) {
    for (const bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        ParticleSystem& particles = AddBurst(worldSpace);
        particles.Simulate(0.5f);
        ASSERT_EQ(particles.ParticleCount(), 40u);
        // Within 10 + 0.5 s * 60 of the object in its own units, plus a particle's turned corner: 0.46.
        const float reach = Reach(particles, {3, 2});
        EXPECT_LE(reach, 0.47f);
        EXPECT_GE(reach, 0.25f) << "they do fly out";
        DestroyImmediate(emitter->Parent());
    }
}

TEST_F(ParticleSystemTest, localParticlesMoveWithTheirObjectAndWorldParticlesStayWhereTheyWereBorn) {
    for (const bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        ParticleSystem& particles = AddBurst(worldSpace);
        particles.Settings().speedMin = particles.Settings().speedMax = 0;
        particles.Simulate(0.1f);
        emitter->GetTransform().SetLocalPosition({500, 0, 0});  // 5 world units to the right
        const Vector2 followed{8, 2};
        const Vector2 born{3, 2};
        EXPECT_LE(Reach(particles, worldSpace ? born : followed), 0.17f);
        DestroyImmediate(emitter->Parent());
    }
}

TEST_F(ParticleSystemTest, anEffectMadeAfterRestartingTheSeedsDrawsWhatTheFirstEffectDrew) {
    // The corners of what a burst draws half a second in, made after `effectsBefore` others.
    const auto burstAfter = [this](int effectsBefore) {
        for (int i = 0; i < effectsBefore; ++i) GameObject::Create("Other").AddComponent<ParticleSystem>();
        ParticleSystem& particles = AddBurst(true);
        particles.Simulate(0.5f);
        DrawList list;
        particles.AppendTo(list);
        std::vector<float> corners;
        for (const DrawItem& item : list.items)
            for (const Vertex& v : item.mesh->vertices) corners.insert(corners.end(), {v.position.x, v.position.y});
        DestroyImmediate(emitter->Parent());
        return corners;
    };
    ParticleSystem::RestartSeeds();
    const std::vector<float> first = burstAfter(0);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(burstAfter(3), first) << "a later effect has a seed of its own";
    ParticleSystem::RestartSeeds();
    EXPECT_EQ(burstAfter(0), first) << "restarted, the first effect draws the same again";
}

}  // namespace
}  // namespace Engine
