/*
 * Drives an emitter by hand in steps of a sixtieth of a second and checks which particles are
 * alive as bursts, steady emission, delays, stopping and clearing take effect. Each test builds
 * settings, calls Play and then simulates, since the counts depend on simulated time alone. One
 * test also seeds the shared random generator to see that an emitter leaves it alone.
 */
#include "Engine/Rendering/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// The added half rounds to the nearest whole frame, so 0.4 s gives 24 steps even if the float
// quotient lands just under 24.
void Step(ParticleEmitter& e, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) e.Simulate(kFrame, {0, 0});
}

ParticleSettings Burst(int count) {
    ParticleSettings s;
    s.bursts = {{0, count}};
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    return s;
}

TEST(ParticleEmitter, burstLivesItsLifetimeThenTheEmitterIsDone) {
    ParticleEmitter e(Burst(12));
    e.Play();
    e.Simulate(kFrame, {0, 0});
    EXPECT_EQ(e.Particles().size(), 12u);
    Step(e, 0.4f);
    EXPECT_EQ(e.Particles().size(), 12u);
    Step(e, 0.2f);
    EXPECT_TRUE(e.Particles().empty());
    Step(e, 1);
    EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitter, rateEmitsAboutRateTimesDurationAndLoopingRefiresBursts) {
    ParticleSettings s;
    s.emissionRate = 30;
    s.duration = 1;
    s.lifetimeMin = s.lifetimeMax = 10;
    ParticleEmitter once(s);
    once.Play();
    Step(once, 2);
    EXPECT_NEAR(static_cast<int>(once.Particles().size()), 30, 1);

    // The ten-second lifetime outlasts the 2.5 s run, so no particle dies and the count is the sum
    // of three bursts of 5.
    ParticleSettings loop = Burst(5);
    loop.looping = true;
    loop.lifetimeMin = loop.lifetimeMax = 10;
    ParticleEmitter looping(loop);
    looping.Play();
    Step(looping, 2.5f);
    EXPECT_EQ(looping.Particles().size(), 15u);  // at 0, 1 and 2 s
}

TEST(ParticleEmitter, startDelayHoldsTheFirstParticles) {
    ParticleSettings s = Burst(3);
    s.startDelay = 0.5f;
    ParticleEmitter e(s);
    e.Play();
    Step(e, 0.45f);
    EXPECT_TRUE(e.Particles().empty());
    Step(e, 0.1f);
    EXPECT_EQ(e.Particles().size(), 3u);
}

TEST(ParticleEmitter, stopKeepsLiveParticlesAndClearRemovesThem) {
    ParticleSettings s;
    s.emissionRate = 60;
    s.looping = true;
    s.lifetimeMin = s.lifetimeMax = 5;
    ParticleEmitter e(s);
    e.Play();
    Step(e, 0.5f);
    e.Stop();
    const std::size_t live = e.Particles().size();
    EXPECT_GT(live, 20u);
    Step(e, 0.5f);
    EXPECT_EQ(e.Particles().size(), live);
    e.Clear();
    EXPECT_TRUE(e.Particles().empty());
    EXPECT_FALSE(e.IsAlive());
}

TEST(ParticleEmitter, gravityPullsDownAndColourAndSizeFollowLife) {
    ParticleSettings s = Burst(1);
    s.speedMin = s.speedMax = 0;
    s.gravity = 10;
    s.lifetimeMin = s.lifetimeMax = 1;
    s.colorStart = {1, 0, 0, 1};
    s.colorEnd = {0, 0, 1, 0};
    s.sizeStart = 2, s.sizeEnd = 0;
    ParticleEmitter e(s);
    e.Play();
    e.Simulate(kFrame, {0, 0});
    Step(e, 0.5f);
    ASSERT_EQ(e.Particles().size(), 1u);
    const Particle& p = e.Particles()[0];
    // About half of the one-second life has passed: a fall from rest covers roughly 0.5 * 10 *
    // 0.25 = 1.25 units, while red and alpha drop from 1 to near 0.5 and size from 2 to near 1.
    EXPECT_LT(p.position.y, -1.0f);
    EXPECT_NEAR(p.position.x, 0, 1e-5);
    EXPECT_NEAR(e.ColorOf(p).r, 0.5f, 0.03f);
    EXPECT_NEAR(e.ColorOf(p).a, 0.5f, 0.03f);
    EXPECT_NEAR(e.SizeOf(p), 1.0f, 0.05f);
}

TEST(ParticleEmitter, neverDrawsFromTheSharedGameRandom) {
    Services::SharedRandom().Seed(7);
    // A second generator with the same seed foretells the shared one's first number; a single draw
    // by the emitter would move the shared sequence past it.
    const std::uint32_t expected = Random(7).NextUInt32();
    ParticleEmitter e(Burst(50));
    e.Play();
    e.Simulate(kFrame, {0, 0});
    EXPECT_EQ(Services::SharedRandom().NextUInt32(), expected);
}

}  // namespace
}  // namespace Engine
