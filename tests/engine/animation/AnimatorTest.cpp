// Animator: states on layers, code clips driving parts, events, cross-fades, parameters, queries.
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    // Builds a tile with one icon, a controller with two layers, and a receiver that counts the
    // clips' events. The console is silenced because some tests provoke errors on purpose, and the
    // destructor turns it on again.
    AnimatorTest() : object(GameObject::Create("Tile")), icon(GameObject::Create("Icon", &object)) {
        Services::Log().SetConsoleOutput(false);
        logToken = Services::Log().OnLine().Subscribe([this](const LogLine& l) {
            if (l.level == LogLevel::Error) errors.push_back(l.message);
        });

        // "Idle" holds the icon at x 0; "Raise" lifts it to y 1 over 0.5 s and rings half way.
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f, true);
        idle->AddTrack("Icon", AnimatedProperty::LocalPositionX, AnimationCurve::Linear({{0, 0}, {1, 0}}));
        auto raise = std::make_shared<AnimationClip>("Raise", 0.5f);
        // x is held at 4 while Idle holds it at 0, so the icon's x tells which clip is driving it,
        // or how far a blend between them has come.
        raise->AddTrack("Icon", AnimatedProperty::LocalPositionX, AnimationCurve::Linear({{0, 4}, {0.5f, 4}}))
            .AddTrack("Icon", AnimatedProperty::LocalPositionY, AnimationCurve::Linear({{0, 0}, {0.5f, 1}}))
            .AddEvent(0.25f, "Ring");
        auto blink = std::make_shared<AnimationClip>("Blink", 0.2f, true);
        blink->AddTrack("", AnimatedProperty::RotationZ, AnimationCurve::Linear({{0, 0}, {0.2f, 90}})).AddEvent(0, "Tick");

        controller->AddParameter("mode", 0);
        auto& base = controller->AddLayer(AnimatorController::BaseLayer);
        // Idle leaves for Raise when mode equals 1; it starts at 0, so nothing moves by itself.
        // Raise needs no parameter and goes back to Idle when its clip has run out.
        base.AddState("Idle", idle).AddTransition({"Raise", "mode", 1, false, 1, 0});
        base.AddState("Raise", raise).AddTransition({"Idle", "", 0, true, 1, 0});
        controller->AddLayer("Blink Layer").AddState("Blink", blink);

        animator = &object.AddComponent<Animator>();
        // The first states are entered here, but no frame runs in this constructor. Blink's event
        // at time 0 therefore waits until Tick has been registered below.
        animator->SetController(controller);
        object.AddComponent<Receiver>();
        receiver = object.GetComponent<Receiver>();
        receiver->RegisterMethod("Ring", [this] { rings.push_back(Time::FrameCount()); });
        receiver->RegisterMethod("Tick", [this] { ++ticks; });
    }
    ~AnimatorTest() override { Services::Log().SetConsoleOutput(true); }

    class Receiver : public Component {};

    Vector3 IconAt() const { return icon.GetTransform().LocalPosition(); }

    // Declared before the object references, so the app exists when the constructor creates them.
    Headless::TestApp app;
    GameObject& object;
    GameObject& icon;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    std::vector<long long> rings;
    int ticks = 0;
    std::vector<std::string> errors;
    // Declared after errors and so destroyed before it: the handler cannot write to a vector that
    // is already gone.
    Subscription logToken;
};

TEST_F(AnimatorTest, eachLayerStartsInItsFirstStateAndLayersAreFoundByName) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // No frame has run yet, so the states are current as soon as the controller is set.
    EXPECT_EQ(animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(animator->CurrentStateName(1), "Blink");
    EXPECT_EQ(animator->GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(animator->GetLayerIndex("Blink Layer"), 1);
    EXPECT_TRUE(errors.empty());
    // An unknown layer gives -1 as well as one logged error; the known names before it log
    // nothing.
    EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot find layer Missing at Tile");
}

TEST_F(AnimatorTest, playingAClipDrivesTheNamedPartAndHoldsItsLastFrame) {
    animator->Play("Raise");
    EXPECT_EQ(animator->CurrentStateName(), "Raise") << "the state switches at once";
    // 0.25 s is half of Raise's 0.5 s, so both the height and the normalised time are near 0.5.
    app.AdvanceGameSeconds(0.25f);
    EXPECT_NEAR(IconAt().y, 0.5f, 0.02f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    app.AdvanceGameSeconds(0.5f);
    // Past its end the exit-time transition has taken it back to Idle.
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // x is back at 0 because Idle drives it again. Idle has no track for y, so the height is left
    // unchecked.
    EXPECT_FLOAT_EQ(IconAt().x, 0);
}

TEST_F(AnimatorTest, playFromANormalisedTime) {
    // Half of 0.5 s is 0.25 s, the very time of Ring, and the event still does not fire. One frame
    // later y is about 0.53.
    animator->Play("Raise", 0, 0.5f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-6);
    app.RunFrames(1);
    EXPECT_GT(IconAt().y, 0.5f);
    EXPECT_TRUE(rings.empty()) << "an event before the start point does not fire";
}

TEST_F(AnimatorTest, eventsCallTheirNamedMethodOncePerPass) {
    animator->Play("Raise");
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(rings.size(), 1u);
    // The looping blink layer ticks at time 0 of each loop: 0, 0.2, 0.4 within the first 0.5 s.
    EXPECT_EQ(ticks, 3);
}

TEST_F(AnimatorTest, anEventWithoutReceiverIsLogged) {
    TestSupport::ExpectedErrorLog expectedErrors;
    auto lonely = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("Solo", 0.1f);
    clip->AddEvent(0.05f, "Nobody");
    lonely->AddLayer(AnimatorController::BaseLayer).AddState("Solo", clip);
    // This object has no receiver. The fixture's own animator runs alongside, but its methods are
    // registered, so exactly one error is expected.
    auto& other = GameObject::Create("Other").AddComponent<Animator>();
    other.SetController(lonely);
    app.AdvanceGameSeconds(0.1f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Animation event Nobody of Solo has no receiver on Other");
}

TEST_F(AnimatorTest, anIntegerParameterFiresItsTransition) {
    app.RunFrames(2);
    animator->SetInteger("mode", 1);
    EXPECT_EQ(animator->GetInteger("mode"), 1);
    // The transition is taken when the animator next updates, so a frame has to run before the
    // state is checked.
    app.RunFrames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Raise");
}

TEST_F(AnimatorTest, crossFadeBlendsFromTheOldPoseToTheNew) {
    // Lets Idle set its pose first, so the blend has a pose to start from.
    app.RunFrames(1);
    animator->CrossFade("Raise", 0.5f);  // 0.25 s, half of Raise's length
    EXPECT_TRUE(animator->IsInTransition());
    // Half of the 0.25 s fade: 0 * 0.5 + 4 * 0.5 = 2. The next 0.15 s brings the total to 0.275 s,
    // past the end of the fade, and x is then Raise's 4 alone.
    app.AdvanceGameSeconds(0.125f);
    EXPECT_NEAR(IconAt().x, 2, 0.2f) << "half way between Idle's 0 and Raise's 4";
    app.AdvanceGameSeconds(0.15f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(IconAt().x, 4);
}

TEST_F(AnimatorTest, missingStatesAndParametersAreLoggedAndChangeNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // Both calls log an error and return without throwing, and the state stays as it was. The
    // errors are compared in the order of the calls.
    animator->Play("Nowhere");
    animator->SetInteger("speed", 3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(errors, (std::vector<std::string>{"No state Nowhere in Base Layer at Tile",
                                                "Animator on Tile has no parameter speed"}));
}

TEST_F(AnimatorTest, aDisabledAnimatorStandsStill) {
    animator->Play("Raise");
    app.RunFrames(3);
    const float held = animator->NormalizedTime();
    animator->SetEnabled(false);
    app.RunFrames(10);
    // Compared exactly, since a disabled animator must not add even a rounding error to its time.
    EXPECT_EQ(animator->NormalizedTime(), held);
    EXPECT_EQ(animator->CurrentStateName(), "Raise");
}

TEST_F(AnimatorTest, anAnimatorOnRealTimeRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    animator->Play("Raise");
    app.RunFrames(10);
    EXPECT_EQ(animator->NormalizedTime(), 0);
    animator->updateWithRealTime = true;
    // Ten frames of 1/60 s are about 0.167 s, or a third of Raise's 0.5 s, which is just over the
    // 0.3 asked for.
    app.RunFrames(10);
    EXPECT_GT(animator->NormalizedTime(), 0.3f);
}

}  // namespace
}  // namespace Engine
