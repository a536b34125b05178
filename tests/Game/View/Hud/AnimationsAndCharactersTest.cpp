// The level screen's named animations, the power-up start picture and the boosters'
// characters: what plays and for how long, what a missing part does, and which character
// parts a level shows.
#include <gtest/gtest.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/CharacterView.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/LevelSceneFixture.h"
#include "Main/View/MainAssetsManager.h"
#include "Scenes/Level/HudScenes.h"
#include "Shared/Model/CapturedLog.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Game::View::Hud {
namespace {

using Name = AnimationsView::AnimationName;

// Runs on the loaded level scenes and reaches the view through its shared instance. Shown and
// powerUpStart dereference the looked-up object unchecked, so they suit only names those scenes
// provide.
class AnimationsViewTest : public Testing::LevelSceneFixture {
protected:
    AnimationsView& animations() const { return *AnimationsView::instance(); }
    bool Shown(Name name) const { return animations().GetAnimation(name)->ActiveSelf(); }
    PowerUpStartAnimationView& powerUpStart() const {
        return *animations().GetAnimation(Name::PowerUpStart)->GetComponent<PowerUpStartAnimationView>();
    }
};

TEST_F(AnimationsViewTest, everyAnimationStartsHiddenAndATimedOneHidesAgain) {
    // The cast relies on the names being numbered 0 to 7 without gaps; another animation needs a
    // higher bound here and a higher count in the missing-child test.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Shown(static_cast<Name>(i))) << i;
    EXPECT_NE(animations().PlayAnimation(Name::Win, "Play", 1), nullptr);
    EXPECT_TRUE(Shown(Name::Win));
    // Just past the one second asked for, so the timed hide has come due.
    app.AdvanceGameSeconds(1.1f);
    EXPECT_FALSE(Shown(Name::Win));
}

TEST_F(AnimationsViewTest, durationZeroStaysUntilStoppedAndAReplayCancelsAPendingHide) {
    animations().PlayAnimation(Name::Reshuffle, "Play", 1);
    // The first play would hide at 1 s. The replay at 0.5 s asks for no limit, and the clock then
    // runs to 2.5 s, so a hide left over from the first play would have struck by the check.
    app.AdvanceGameSeconds(0.5f);
    animations().PlayAnimation(Name::Reshuffle, "Play", 0);
    app.AdvanceGameSeconds(2);
    EXPECT_TRUE(Shown(Name::Reshuffle));
    animations().StopAnimation(Name::Reshuffle);
    EXPECT_FALSE(Shown(Name::Reshuffle));
    // One message for two plays and one stop: the replay must not log a stop of its own.
    EXPECT_EQ(log.CountContaining("Stopping animation Reshuffle"), 1);
}

TEST_F(AnimationsViewTest, stoppingAHiddenAnimationLogsNothing) {
    animations().StopAnimation(Name::GameStartGoal);
    EXPECT_EQ(log.CountContaining("Stopping animation"), 0);
}

TEST_F(AnimationsViewTest, aStateTheAnimatorLacksIsAnErrorAndHidesTheAnimationAgain) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The object comes back even though the state is missing, but already inactive. Null is kept
    // for an animation whose object does not exist, so callers can't take a non-null result as
    // proof that something plays.
    Engine::GameObject* win = animations().PlayAnimation(Name::Win, "PlayFull", 5);
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->ActiveSelf());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "AnimationsView: Animator has no 'PlayFull' state in layer 'Base Layer': Win"));
}

TEST_F(AnimationsViewTest, playedAnimationsReachTheirEndState) {
    for (const auto& [name, state] : {std::pair{Name::Win, "Play"}, std::pair{Name::PiggyBank, "PlayEmpty"},
                                      std::pair{Name::PiggyBank, "PlayFull"}}) {
        auto* animation = animations().PlayAnimation(name, state, 5);
        auto* animator = animation->GetComponent<Engine::Animator>();
        EXPECT_TRUE(app.RunUntil([&] { return animator->CurrentStateName(0) == "End"; }, 300)) << state;
        // PiggyBank comes twice in the list, so it is hidden again before its second state is
        // played.
        animations().StopAnimation(name);
    }
}

TEST_F(AnimationsViewTest, powerUpStartShowsOnlyTheNamedPowerUp) {
    auto* start = animations().PlayAnimation(Name::PowerUpStart, "Play", 5);
    ASSERT_NE(start, nullptr);
    auto& view = powerUpStart();
    // A known name returns non-null and sets the running flag; an unknown one, as with "Rocket"
    // below, returns null and leaves the flag unset.
    EXPECT_NE(view.ActivatePowerUp("Moves"), nullptr);
    EXPECT_TRUE(view.animationRunning());
    // The names are suffixes: "Moves" is looked up as PowerUpContainer/PowerUpMoves.
    for (const char* name : {"Highlight", "MagicOrbs", "Moves", "Time"})
        EXPECT_EQ(start->Find(std::string("PowerUpContainer/PowerUp") + name)->ActiveSelf(), std::string(name) == "Moves") << name;
    // Ends the "Moves" run by hand, so that a set flag after "Rocket" could only come from the
    // refused name.
    view.AnimationFinished();
    EXPECT_EQ(view.ActivatePowerUp("Rocket"), nullptr);
    EXPECT_FALSE(view.animationRunning());
    for (const char* name : {"Highlight", "MagicOrbs", "Moves", "Time"})
        EXPECT_FALSE(start->Find(std::string("PowerUpContainer/PowerUp") + name)->ActiveSelf()) << name;
}

TEST_F(AnimationsViewTest, powerUpStartReportsItsEndThroughItsClipAndWheneverItIsHidden) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The clip's last frame.
    animations().PlayAnimation(Name::PowerUpStart, "Play", 5);
    // Each round plays first and activates second, so the flag is set while the picture is showing
    // and the way of ending is the only thing that differs.
    powerUpStart().ActivatePowerUp("Time");
    // Nothing here stops the animation or calls AnimationFinished, so the flag has to fall through
    // what the running frames do.
    EXPECT_TRUE(app.RunUntil([&] { return !powerUpStart().animationRunning(); }, 200));
    // Stopped before the clip's end.
    animations().PlayAnimation(Name::PowerUpStart, "Play", 5);
    powerUpStart().ActivatePowerUp("Time");
    animations().StopAnimation(Name::PowerUpStart);
    EXPECT_FALSE(powerUpStart().animationRunning());
    // Hidden because its state is missing.
    animations().PlayAnimation(Name::PowerUpStart, "Play", 5);
    powerUpStart().ActivatePowerUp("Time");
    // As with any state the animator lacks, the play hides the object again, and that hiding must
    // clear the flag set for "Time".
    animations().PlayAnimation(Name::PowerUpStart, "NoSuchState", 5);
    EXPECT_FALSE(powerUpStart().animationRunning());
}

TEST(AnimationsViewMissingChildTest, aMissingAnimationIsNamedOnceAndPlayingOrStoppingItDoesNothing) {
    TestSupport::ExpectedErrorLog expectedErrors;
    Engine::Headless::TestApp app;
    // Declared before the view is added, because the missing children are reported at that moment.
    Shared::Model::CapturedLog log;
    auto& root = Engine::GameObject::Create("Animations");
    // The child must exist before the view is added, or Win would be counted as missing too.
    Engine::GameObject::Create("Win", &root);
    auto& animations = root.AddComponent<AnimationsView>();
    // Eight names less the one child present, Win, leaves seven messages.
    EXPECT_EQ(log.CountContaining("Missing animation "), 7);
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "AnimationsView: Missing animation GameStartGoal"));
    EXPECT_EQ(animations.PlayAnimation(Name::GameStartGoal, "Play", 2), nullptr);
    EXPECT_EQ(animations.StopAnimation(Name::GameStartGoal), nullptr);
    // The test gives this Win no animator, yet playing it without a time limit still returns the
    // object.
    EXPECT_NE(animations.PlayAnimation(Name::Win, "Play", 0), nullptr);
    // Still seven: playing and stopping the missing animation return null without reporting it
    // again.
    EXPECT_EQ(log.CountContaining("Missing animation "), 7);
}

// --- characters -----------------------------------------------------------------------------

class CharacterViewTest : public ::testing::Test {
protected:
    CharacterViewTest() : templates(Engine::GameObject::Create("AnimatedCharacters")) {
        // Switched off before the characters are added, so they sit below an inactive parent and
        // serve only as templates for Clone.
        templates.SetActive(false);
        Scenes::HudScenes::AddCharacters(templates);
    }
    // The name must be that of a template with a CharacterView on its root; neither lookup is
    // checked before it is dereferenced.
    CharacterView& Clone(const std::string& name) {
        return *Engine::Instantiate(*templates.FindChild(name)).GetComponent<CharacterView>();
    }
    // Reads the part's own switch, so the result does not depend on whether its parents are
    // active.
    static bool Shown(const CharacterView& character, const char* part) {
        return character.GetGameObject().Find(std::string("Body/") + part)->ActiveSelf();
    }

    // Members are initialised in the order declared, so the app and the log exist before the
    // templates object is created. Moving templates up would create it without a running app.
    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
    Engine::GameObject& templates;
};

TEST_F(CharacterViewTest, everyBoosterHasACharacterWithItsBoosterAndHappyState) {
    // One template per booster; a new booster's character changes this count.
    EXPECT_EQ(templates.ChildCount(), 14u);
    auto& fox = Clone("FoxCharacter");
    ASSERT_NE(fox.booster(), nullptr);
    EXPECT_EQ(fox.happyStateName(), "FoxCharacter_Happy");
    fox.PlayThrowAnimationClip();
    EXPECT_EQ(log.CountContaining("Missing animation clip state"), 0);
    // The throw clip is the happy state, and the animator is asked for it only after frames have
    // run.
    app.RunFrames(2);
    EXPECT_EQ(fox.GetGameObject().GetComponent<Engine::Animator>()->CurrentStateName(0), "FoxCharacter_Happy");
}

TEST_F(CharacterViewTest, forcedLevelShowsThePartsWhoseDigitsIncludeIt) {
    auto& character = Clone("HammerCharacter");
    struct Case {
        int level;
        bool badge, hat, crown;
    };
    // Levels 2 and 3 share Hat_23, and 4 and 5 share Crown_45. One character goes through all the
    // levels, so each step must also hide what the last one showed: going from 1 to 2 has to
    // switch Badge_1 off.
    for (const Case c : {Case{1, true, false, false}, Case{2, false, true, false}, Case{3, false, true, false},
                         Case{4, false, false, true}, Case{5, false, false, true}}) {
        SCOPED_TRACE(c.level);
        character.forceLevel = c.level;
        character.UpdateLevel();
        EXPECT_EQ(Shown(character, "Badge_1"), c.badge);
        EXPECT_EQ(Shown(character, "Hat_23"), c.hat);
        EXPECT_EQ(Shown(character, "Crown_45"), c.crown);
        EXPECT_TRUE(Shown(character, "Picture"));  // no digits: left as it is
    }
}

TEST_F(CharacterViewTest, partNamesEndingInDigitsOneToFiveCountAsLevelParts) {
    // The digits count only after an underscore and only from 1 to 5: "Hat_6" is out of range and
    // "Hat23" has no underscore, so neither is tied to a level.
    EXPECT_EQ(CharacterView::LevelDigits("Hat_23"), "23");
    EXPECT_EQ(CharacterView::LevelDigits("Crown_45"), "45");
    EXPECT_EQ(CharacterView::LevelDigits("Hat_6"), "");
    EXPECT_EQ(CharacterView::LevelDigits("Hat23"), "");
    EXPECT_EQ(CharacterView::LevelDigits("Body"), "");
}

TEST_F(CharacterViewTest, aCharacterWithoutABoosterHidesItsLevelPartsAndSaysSo) {
    // The name has the accepted form, but "None" matches no booster. This is a different case from
    // a name without "Character", which is refused as an error.
    auto& none = Engine::GameObject::Create("NoneCharacter");
    // Added before the view, which hides level parts as it is added. The hat hangs directly from
    // the root, so parts are found outside Body as well.
    auto& hat = Engine::GameObject::Create("Hat_23", &none);
    auto& character = none.AddComponent<CharacterView>();
    EXPECT_EQ(character.booster(), nullptr);
    EXPECT_FALSE(hat.ActiveSelf());
    EXPECT_EQ(log.CountContaining("NoneCharacter shows no level parts"), 1);
    character.PlayThrowAnimationClip();  // nothing to play, no crash
}

TEST_F(CharacterViewTest, theMainAssetsCloneABoostersCharacterWithItsView) {
    auto& manager = Engine::GameObject::Create("MainAssetsManager");
    auto& group = Engine::GameObject::Create("AnimatedCharacters", &manager);
    // The group is filled before the manager component is added, so the characters are in place
    // whenever it looks for them.
    Scenes::HudScenes::AddCharacters(group);
    auto& assets = manager.AddComponent<Main::View::MainAssetsManager>();
    auto& parent = Engine::GameObject::Create("Popup");
    auto* fox = assets.InstantiateCharacter("Fox", &parent);
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->GetGameObject().Parent(), &parent);
    // The booster name "Fox" leads to the template FoxCharacter, and the clone carries that name
    // unchanged; the view derives its booster from it.
    EXPECT_EQ(fox->GetGameObject().Name(), "FoxCharacter");
    EXPECT_NE(fox->booster(), nullptr);
    // An unknown booster gives null, so callers must check the result.
    EXPECT_EQ(assets.InstantiateCharacter("Dragon", &parent), nullptr);
}

TEST_F(CharacterViewTest, aNameWithoutCharacterIsRefused) {
    TestSupport::ExpectedErrorLog expectedErrors;
    // The name is checked when the component is added; no further call is needed to get the
    // message.
    Engine::GameObject::Create("Robot").AddComponent<CharacterView>();
    EXPECT_EQ(log.CountContaining("Invalid character name: Robot"), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::View::Hud
