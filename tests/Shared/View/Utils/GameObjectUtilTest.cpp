// Paths, sorting layers, fades (with the particles they clear), the warning wait, and
// particle starts that honour their delay.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TextLabel.h"
#include "Shared/Model/CapturedLog.h"
#include "Shared/View/BaseView.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Shared::View::Utils {
namespace {

using Engine::GameObject;
using Engine::SpriteRenderer;

// Runs the routines under test from an object outside "Root", so what is done to the root's tree
// does not touch their owner.
class Runner final : public BaseView {};

// "Root" holds "Panel", and each has a sprite, so a call on the root can be checked both on the
// object itself and one level down. The app is declared first because the members after it create
// objects in it, and `root` comes before `panel`, which takes it as parent.
class GameObjectUtilTest : public ::testing::Test {
protected:
    Engine::Headless::TestApp app;
    Model::CapturedLog log;
    GameObject& root = GameObject::Create("Root");
    GameObject& panel = GameObject::Create("Panel", &root);
    SpriteRenderer& rootSprite = root.AddComponent<SpriteRenderer>();
    SpriteRenderer& panelSprite = panel.AddComponent<SpriteRenderer>();
    Runner& runner = GameObject::Create("Runner").AddComponent<Runner>();
};

TEST_F(GameObjectUtilTest, pathsNameEveryObjectFromTheRootAndSayWhatIsMissing) {
    GameObject& button = GameObject::Create("Button", &panel);
    EXPECT_EQ(GameObjectUtil::GetPath(&button), "Root/Panel/Button");
    // The casts choose the overload, since a bare nullptr would fit both pointer types. The two
    // overloads answer with different texts.
    EXPECT_EQ(GameObjectUtil::GetPath(static_cast<const GameObject*>(nullptr)), "null");
    EXPECT_EQ(GameObjectUtil::GetPath(static_cast<const Engine::Transform*>(nullptr)), "[null]");
}

TEST_F(GameObjectUtilTest, sortingLayersChangeNamesAndLeaveOrdersUnlessOneIsGivenZeroIncluded) {
    // With the panel inactive, the layer has to reach inactive descendants as well.
    panel.SetActive(false);
    // The orders 3, 7 and 5 all differ, so one that is overwritten or copied from another object
    // shows up in the checks.
    rootSprite.sortingOrder = 3;
    panelSprite.sortingOrder = 7;
    // A canvas nested in another draws with its parent's layer unless it sorts on its own.
    GameObject& hud = GameObject::Create("Hud", &panel);
    hud.AddComponent<Engine::RectTransform>();
    auto& panelCanvas = hud.AddComponent<Engine::Canvas>();
    panelCanvas.sortingOrder = 5;
    // Pins the starting state, so the override found after the call must have been set by it.
    ASSERT_FALSE(panelCanvas.overrideSorting);
    SortingLayers::Set(root, SortingLayers::LEVEL_EFFECTS);
    EXPECT_EQ(panelSprite.sortingLayerName, "LevelEffects");
    EXPECT_EQ(rootSprite.sortingOrder, 3);
    EXPECT_EQ(panelSprite.sortingOrder, 7);
    EXPECT_TRUE(panelCanvas.overrideSorting);
    EXPECT_EQ(panelCanvas.sortingLayerName, "LevelEffects");
    EXPECT_EQ(panelCanvas.sortingOrder, 5);

    // An order of 0 is a real order here. If it were taken to mean "none given", 3, 7 and 5 would
    // remain.
    SortingLayers::Set(root, SortingLayers::POPUPS, 0);
    EXPECT_EQ(rootSprite.sortingOrder, 0);
    EXPECT_EQ(panelSprite.sortingOrder, 0);
    EXPECT_EQ(panelCanvas.sortingOrder, 0);
}

TEST_F(GameObjectUtilTest, aCrossFadeEndsExactlyOnItsTargetTheFrameAfterTheLastStep) {
    auto handle = runner.StartRoutine(GameObjectUtil::CrossFadeAlphaCo(&root, 1, 0, 0.5f));
    EXPECT_FLOAT_EQ(panelSprite.color.a, 1);
    // Half of the 0.5 s fade from 1 to 0 puts an even fade near 0.5. The bounds 0.3 and 0.7 leave
    // room for the length of the frames.
    app.AdvanceGameSeconds(0.25f);
    EXPECT_GT(panelSprite.color.a, 0.3f);
    EXPECT_LT(panelSprite.color.a, 0.7f);
    // 0.25 + 0.3 = 0.55 s is past the end of the fade, so the alpha must stop on 0 and not run
    // below it.
    app.AdvanceGameSeconds(0.3f);
    EXPECT_FLOAT_EQ(rootSprite.color.a, 0);
    EXPECT_FLOAT_EQ(panelSprite.color.a, 0);
    // The last step and the end of the routine fall in different frames, so the handle is read one
    // frame later.
    app.RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(GameObjectUtilTest, aCrossFadeOfZeroSecondsSetsTheEndAlphaAtOnce) {
    // No frame runs before the checks, so the whole fade has to happen inside StartRoutine. The
    // end value 0.75 differs from the start value 0, which shows which of the two was applied.
    auto handle = runner.StartRoutine(GameObjectUtil::CrossFadeAlphaCo(&root, 0, 0.75f, 0));
    EXPECT_FLOAT_EQ(rootSprite.color.a, 0.75f);
    EXPECT_FLOAT_EQ(panelSprite.color.a, 0.75f);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(GameObjectUtilTest, setAlphaReachesInactiveDescendantsAndKeepsTheColour) {
    // Three different channel values reveal a colour that is replaced or mixed up when only the
    // alpha should change.
    panelSprite.color = {0.2f, 0.4f, 0.6f, 1};
    panel.SetActive(false);
    GameObjectUtil::SetAlpha(root, 0.5f);
    EXPECT_EQ(panelSprite.color, (Engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
}

TEST_F(GameObjectUtilTest, aLongWaitWarnsExactlyOnceAndKeepsWaitingUntilTheConditionClears) {
    bool waiting = true;
    // The condition returns true for as long as the wait should go on. It reads `waiting` by
    // reference, so changing the local below ends the routine.
    auto handle = runner.StartRoutine(GameObjectUtil::WaitWithWarningCo(1, [&] { return waiting; }));
    // Three times the limit, so a warning repeated each second would be counted more than once.
    app.AdvanceGameSeconds(3);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(log.CountContaining("Waited more than 1 seconds!"), 1);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Waited more than 1 seconds!"));
    waiting = false;
    app.RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(GameObjectUtilTest, disablingRenderersReachesEveryDrawingComponentBelowTheRootAndNothingElse) {
    // The label differs from the sprites in three ways: it draws text, sits two levels below the
    // root and is inactive. It must be switched off all the same.
    GameObject& label = GameObject::Create("Label", &panel);
    auto& text = label.AddComponent<Engine::TextLabel>();
    label.SetActive(false);
    // Has the same kind of component as the root but lies outside its tree, so it shows that the
    // call keeps to the root's descendants.
    auto& outside = GameObject::Create("Outside").AddComponent<SpriteRenderer>();
    runner.RecursivelyDisableRenderers(&root);
    EXPECT_FALSE(rootSprite.Enabled());
    EXPECT_FALSE(panelSprite.Enabled());
    EXPECT_FALSE(text.Enabled());
    EXPECT_TRUE(outside.Enabled());
    EXPECT_TRUE(runner.Enabled());
}

// A looping burst below the panel, with live particles to clear.
class FadingParticlesTest : public GameObjectUtilTest {
protected:
    // The base fixture and `sparks` are ready before this body runs. At 200 particles a second one
    // is due every 5 ms, so a few frames are enough to have some alive. Each lives 5 s, far longer
    // than the 0.5 s fade, so a count of zero means that they were cleared and not that they grew
    // old.
    FadingParticlesTest() {
        auto& settings = sparks.Settings();
        settings.looping = true;
        settings.emissionRate = 200;
        settings.lifetimeMin = settings.lifetimeMax = 5;
        app.RunFrames(3);
    }
    Engine::ParticleSystem& sparks = GameObject::Create("Sparks", &panel).AddComponent<Engine::ParticleSystem>();
};

TEST_F(FadingParticlesTest, settingAnAlphaBelowTheCapClearsTheParticlesAndOneAtTheCapLeavesThem) {
    // Without live particles at the start, the zero expected at the end would prove nothing.
    ASSERT_GT(sparks.ParticleCount(), 0u);
    // The cap itself must be tried first, because the lower alpha empties the system. Together the
    // two calls pin the comparison as strictly below the cap.
    GameObjectUtil::SetAlpha(root, GameObjectUtil::PARTICLE_SYSTEM_ALPHA_CAP);
    EXPECT_GT(sparks.ParticleCount(), 0u);
    GameObjectUtil::SetAlpha(root, 0.79f);
    EXPECT_EQ(sparks.ParticleCount(), 0u);
}

TEST_F(FadingParticlesTest, aFadeOutClearsTheParticlesOnEveryFrameBelowTheCapAndNeverAbove) {
    auto handle = runner.StartRoutine(GameObjectUtil::CrossFadeAlphaCo(&root, 1, 0, 0.5f));
    // Both counters must end above zero. A fade that never showed a frame on one side of the cap
    // would otherwise pass without testing that side.
    int framesAbove = 0, framesBelow = 0;
    while (true) {
        // One frame at a time, so that the particle count is compared with the alpha of that same
        // frame.
        app.RunFrames(1);
        // In the frame after its last step the fade only ends.
        if (!handle.IsRunning()) break;
        // The fade has run this frame, after the emitter.
        if (rootSprite.color.a >= GameObjectUtil::PARTICLE_SYSTEM_ALPHA_CAP) {
            ++framesAbove;
            EXPECT_GT(sparks.ParticleCount(), 0u) << rootSprite.color.a;
        } else {
            ++framesBelow;
            EXPECT_EQ(sparks.ParticleCount(), 0u) << rootSprite.color.a;
        }
    }
    EXPECT_GT(framesAbove, 0);
    EXPECT_GT(framesBelow, 0);
}

// Particle starts through the view base wait out each system's start delay.
TEST_F(GameObjectUtilTest, aDelayedParticleSystemIsStoppedAtOnceAndPlaysAfterItsDelayWithNoneLeft) {
    GameObject& effect = GameObject::Create("Effect", &runner.GetGameObject());
    auto& delayed = effect.AddComponent<Engine::ParticleSystem>();
    delayed.playOnAwake = false;
    delayed.Settings().startDelay = 2;
    // The system is already started, with its delay of 2 s pending, when the view is asked to play
    // it. That makes the check right after PlayParticleSystem a test that it gets stopped.
    delayed.Play();
    GameObject& hidden = GameObject::Create("Hidden", &runner.GetGameObject());
    auto& skipped = hidden.AddComponent<Engine::ParticleSystem>();
    skipped.Stop();
    hidden.SetActive(false);

    runner.PlayParticleSystem();
    EXPECT_FALSE(delayed.IsPlaying());
    // 1.9 s falls just short of the 2 s delay, and the next 0.2 s bring it to 2.1 s, just past it.
    app.AdvanceGameSeconds(1.9f);
    EXPECT_FALSE(delayed.IsPlaying());
    app.AdvanceGameSeconds(0.2f);
    EXPECT_TRUE(delayed.IsPlaying());
    // The view has already waited out the delay. Left at 2, it would hold the particles back a
    // second time.
    EXPECT_FLOAT_EQ(delayed.Settings().startDelay, 0);
    EXPECT_FALSE(skipped.IsPlaying());  // inactive children are left alone
}

TEST_F(GameObjectUtilTest, aParticleStartOnAnInactiveViewWarnsAndPlaysNothing) {
    auto& sparks = GameObject::Create("Sparks", &runner.GetGameObject()).AddComponent<Engine::ParticleSystem>();
    sparks.Stop();
    runner.GetGameObject().SetActive(false);
    runner.PlayParticleSystem();
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning, "Runner is not active!"));
    // Activating the view again and letting half a second pass shows that the refused start was
    // dropped and not kept for later.
    runner.GetGameObject().SetActive(true);
    app.AdvanceGameSeconds(0.5f);
    EXPECT_FALSE(sparks.IsPlaying());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::Utils
