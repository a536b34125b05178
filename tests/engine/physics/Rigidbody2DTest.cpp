// The rigid body: forces over one fixed step, gravity, smooth drawing between steps, and the
// throw a blown-up tile gets, which must carry it up and out of the window.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

class Rigidbody2DTest : public ::testing::Test {
protected:
    Rigidbody2DTest() : object(GameObject::Create("Thrown")) {}
    Rigidbody2D& AddBody(float gravityScale, float mass = 1) {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.gravityScale = gravityScale;
        body.mass = mass;
        return body;
    }
    // Runs frames until the body has taken `steps` steps in all.
    void RunSteps(const Rigidbody2D& body, long long steps) {
        ASSERT_TRUE(app.RunUntil([&] { return body.stepsTaken() >= steps; }, static_cast<int>(steps) * 2 + 4));
        ASSERT_EQ(body.stepsTaken(), steps);
    }
    Vector3 Drawn() const { return object.GetTransform().LocalPosition(); }

    Headless::TestApp app;
    GameObject& object;
};

struct ForceCase {
    const char* name;
    ForceMode2D mode;
    float mass;
    Vector2 velocityAfterTwoSteps;
};

void PrintTo(const ForceCase& c, std::ostream* out) { *out << c.name; }

class Rigidbody2DForceTest : public Rigidbody2DTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Rigidbody2DForceTest, changesTheVelocityOnceByTheForceSpreadOverOneStepOrAtOnce) {
    const auto& c = GetParam();
    auto& body = AddBody(0, c.mass);
    body.AddForce({100, 1300}, c.mode);
    RunSteps(body, 1);
    const Vector2 afterOne = body.velocity();
    RunSteps(body, 2);
    EXPECT_EQ(body.velocity(), afterOne) << "the force acts in one step only";
    EXPECT_NEAR(body.velocity().x, c.velocityAfterTwoSteps.x, 1e-4);
    EXPECT_NEAR(body.velocity().y, c.velocityAfterTwoSteps.y, 1e-4);
    // Two steps at that speed, in units.
    EXPECT_NEAR(body.position().y, 2 * Rigidbody2D::FIXED_STEP * c.velocityAfterTwoSteps.y * Rigidbody2D::UNITS_PER_METRE, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Modes, Rigidbody2DForceTest,
                         ::testing::Values(ForceCase{"forceOverOneStep", ForceMode2D::Force, 1, {2, 26}},
                                           ForceCase{"forceOnTwoKilograms", ForceMode2D::Force, 2, {1, 13}},
                                           ForceCase{"impulse", ForceMode2D::Impulse, 1, {100, 1300}},
                                           ForceCase{"massZeroTakenAsOne", ForceMode2D::Force, 0, {2, 26}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rigidbody2DTest, fallsUnderItsScaledGravityAtFiftyStepsASecond) {
    object.GetTransform().SetLocalPosition({10, 20, 3});
    auto& body = AddBody(6);
    app.RunFrames(1);  // Start
    const long long before = body.stepsTaken();
    app.AdvanceGameSeconds(1);
    const long long n = body.stepsTaken() - before;
    EXPECT_EQ(n, 50);
    const float g = Rigidbody2D::GRAVITY * 6;
    const long long total = body.stepsTaken();
    EXPECT_NEAR(body.velocity().y, -g * Rigidbody2D::FIXED_STEP * static_cast<float>(total), 1e-3);
    EXPECT_EQ(body.velocity().x, 0);
    // Semi-implicit steps: y_n = y_0 - g dt^2 n (n + 1) / 2, in units.
    const float dt = Rigidbody2D::FIXED_STEP;
    const float fallen = g * dt * dt * static_cast<float>(total * (total + 1) / 2) * Rigidbody2D::UNITS_PER_METRE;
    EXPECT_NEAR(body.position().y, 20 - fallen, 0.05f);
    EXPECT_EQ(body.position().x, 10);
    EXPECT_EQ(body.position().z, 3);
}

TEST_F(Rigidbody2DTest, isDrawnMovingEveryFrameThoughFramesAndStepsDoNotLineUp) {
    auto& body = AddBody(0);
    body.SetVelocity({0, 10});
    app.RunFrames(1);
    float last = Drawn().y;
    for (int frame = 0; frame < 30; ++frame) {
        app.RunFrames(1);
        const float moved = Drawn().y - last;
        // 10 m/s is 1000 units a second: a 1/60 s frame moves it about 16.7 units, never 0 or 33.
        EXPECT_NEAR(moved, 1000.0f / 60, 0.5f) << "frame " << frame;
        last = Drawn().y;
    }
}

TEST_F(Rigidbody2DTest, aTileThrowRisesThenFallsFarBelowTheWindowWithinTwoSeconds) {
    // The board's throw of a tile at its bomb's anchor: fx = r, fy = 1300, gravity scale 6.
    auto& body = AddBody(6);
    body.AddForce({50, 1300});
    float highest = 0;
    double topAt = 0;
    const double start = Time::GameTime();
    while (Time::GameTime() - start < 2) {
        app.RunFrames(1);
        if (Drawn().y > highest) {
            highest = Drawn().y;
            topAt = Time::GameTime() - start;
        }
    }
    // Up by about five tiles (a tile is 116 units tall), at its top in under half a second...
    EXPECT_GT(highest, 500);
    EXPECT_LT(topAt, 0.5);
    // ...and, two seconds on, far below a 1920-unit window whatever row it started from.
    EXPECT_LT(Drawn().y, -3000);
    EXPECT_GT(Drawn().x, 150);
}

TEST_F(Rigidbody2DTest, standsStillAtTimeScaleZero) {
    auto& body = AddBody(6);
    app.RunFrames(2);
    const Vector3 before = Drawn();
    const long long steps = body.stepsTaken();
    Time::SetTimeScale(0);
    app.AdvanceRealSeconds(0.5f);
    EXPECT_EQ(body.stepsTaken(), steps);
    EXPECT_EQ(Drawn(), before);
}

TEST_F(Rigidbody2DTest, goesWithItsObjectAndADestroyedBodyLeavesTheObjectWhereItWas) {
    auto& body = AddBody(6);
    app.AdvanceGameSeconds(0.2f);
    Destroy(&body);
    app.RunFrames(1);
    const Vector3 left = Drawn();
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(Drawn(), left);
    EXPECT_EQ(object.GetComponent<Rigidbody2D>(), nullptr);

    auto& other = GameObject::Create("Other");
    Ref<Rigidbody2D> otherBody(&other.AddComponent<Rigidbody2D>());
    Destroy(&other);
    app.RunFrames(2);
    EXPECT_FALSE(otherBody);
}

}  // namespace
}  // namespace Engine
