// Animator lookups that log what is missing, the routines that wait for states, and the view
// base's clip helpers over them.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Animation/Animator.h"
#include "Engine/Headless/TestApp.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::View::Utils {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::LogLevel;

// Gives the tests a concrete view on the chest's object, so routines and clip calls go through the
// base class unchanged.
class AnimatedView final : public BaseView {};

class AnimatorUtilTest : public ::testing::Test {
protected:
    // The members below are built before this body runs, so `animator` already exists when it
    // receives the controller. "Idle" is the state the tests expect to find when nothing has been
    // played.
    AnimatorUtilTest() {
        auto controller = std::make_shared<AnimatorController>();
        auto& base = controller->AddLayer(AnimatorController::BaseLayer);
        base.AddState("Idle", std::make_shared<AnimationClip>("Idle", 1.0f, true));
        // "Show" plays for 0.5 s and then settles in "Shown".
        base.AddState("Show", std::make_shared<AnimationClip>("Show", 0.5f)).AddTransition({"Shown", "", 0, true, 1, 0});
        base.AddState("Shown", std::make_shared<AnimationClip>("Shown", 1.0f, true));
        animator.SetController(controller);
    }

    // Declaration order matters: the app comes before the objects made in it, and `object` before
    // the two components added to it.
    Engine::Headless::TestApp app;
    Model::CapturedLog log;
    Engine::GameObject& object = Engine::GameObject::Create("Chest");
    Engine::Animator& animator = object.AddComponent<Engine::Animator>();
    AnimatedView& view = object.AddComponent<AnimatedView>();
};

TEST_F(AnimatorUtilTest, missingLayersAndStatesAreLoggedWithThePathAndPlayNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    EXPECT_EQ(AnimatorUtil::GetLayerIndex(animator, "Top Layer"), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot find layer Top Layer at Chest"));
    EXPECT_EQ(AnimatorUtil::GetStateNameHash(animator, 0, "Open"), -1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No state Open in Base Layer at Chest"));
    // This lookup fails too and logs another error, which `expectedErrors` still covers. The
    // animator must stay in "Idle".
    AnimatorUtil::Play(animator, "Base Layer", "Open", 0);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
    EXPECT_GE(AnimatorUtil::GetStateNameHash(animator, 0, "Show"), 0);
}

TEST_F(AnimatorUtilTest, playUntilFinishedEndsWhenTheClipHasPlayedToItsEnd) {
    auto handle = view.StartRoutine(AnimatorUtil::PlayUntilFinishedCo(&animator, "Base Layer", "Show", 0));
    // No frame has run yet, so the state must change inside StartRoutine itself.
    EXPECT_EQ(animator.CurrentStateName(0), "Show");
    // "Show" lasts 0.5 s: at 0.3 s it is still playing, and at 0.3 + 0.4 = 0.7 s it is past its
    // end.
    app.AdvanceGameSeconds(0.3f);
    EXPECT_TRUE(handle.IsRunning());
    app.AdvanceGameSeconds(0.4f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Show finished"));
}

TEST_F(AnimatorUtilTest, playingAClipToAStateEndsOnceTheAnimatorGetsThere) {
    // Switched off first, so that the enabled animator seen below can only come from playing the
    // clip.
    animator.SetEnabled(false);
    auto handle = view.StartRoutine(view.PlayAnimationClipToStateCo("Show", "Shown"));
    EXPECT_TRUE(animator.Enabled());  // playing a clip wakes the animator
    app.AdvanceGameSeconds(0.3f);
    EXPECT_TRUE(handle.IsRunning());
    app.AdvanceGameSeconds(0.4f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.Has(LogLevel::Info, "Finished AnimationClip Show at state Shown"));
}

TEST_F(AnimatorUtilTest, waitingForAStateEndsWhenTheAnimatorGoes) {
    // The controller has no state of this name, so the wait cannot end by reaching it.
    auto handle = view.StartRoutine(AnimatorUtil::WaitForStateCo(&animator, "Base Layer", "Never"));
    app.RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    // Only the component goes. The view that runs the routine stays alive, so the end must come
    // from the routine noticing the lost animator.
    Engine::Destroy(&animator);
    app.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(AnimatorUtilTest, destroyingTheViewDisablesItsAnimator) {
    // The view is destroyed but not its object, which leaves `animator` there to be read after the
    // frame.
    Engine::Destroy(&view);
    app.RunFrames(1);
    EXPECT_FALSE(animator.Enabled());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::Utils
