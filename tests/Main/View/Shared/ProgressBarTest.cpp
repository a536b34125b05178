// The progress bars and their counting label: where the bar stands for a value, what the label
// and the "full" decoration show, how an animation counts and ticks, and the chest bar's
// advance of the current chest by the finished level.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/SilentAudioDevice.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/OpenChestPopup/CountUpHelper.h"
#include "Main/View/Shared/BoosterProgressBarView.h"
#include "Main/View/Shared/ChestProgressBarView.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/Model/Chests/CurrentChest.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/CoroutineQueueComponent.h"
#include "Shared/View/SortingLayers.h"
#include "TestSupport/CaseNames.h"

namespace Tavorin::Tessaro::Main::View::Shared {
namespace {

using Engine::GameObject;
using OpenChestPopup::CountUpHelper;
using Scenes::PopupLayouts;
using Scenes::SceneBuilding;

// Gives each test a silent audio device that records what is played, a scene with an audio
// manager, and one booster bar 500 wide. Tests write the bar's progress fields first and then call
// the method that reads them.
class ProgressBarFixture : public ::testing::Test {
protected:
    ProgressBarFixture() {
        // The device is shared beyond this fixture, so the one it replaces is kept and put back by
        // the destructor.
        previous = Engine::Audio::SetDevice(device);
        GameObject& audio = GameObject::Create("AudioManager");
        // Inactive until its four sources and the manager component exist, so the manager first
        // wakes with all of them in place.
        audio.SetActive(false);
        for (const char* role : {"Effects", "LoopingEffect", "MapBackground", "GameBackground"})
            GameObject::Create(role, &audio).AddComponent<Engine::AudioSource>();
        audio.AddComponent<::Tavorin::Tessaro::Shared::View::AudioManager>();
        audio.SetActive(true);
        canvas = &GameObject::Create("Canvas");
        SceneBuilding::AddCanvas(*canvas, ::Tavorin::Tessaro::Shared::View::SortingLayers::POPUPS, 0);
        bar = &PopupLayouts::AddProgressBar<BoosterProgressBarView>(*canvas, "BoosterBar", {0, 0}, 500);
    }
    ~ProgressBarFixture() override { Engine::Audio::SetDevice(previous); }

    // The bar shows progress by sliding: x is 0 when full and minus one bar width when empty.
    float BarX() const { return bar->maskBarChild()->GetComponent<Engine::RectTransform>()->anchoredPosition.x; }
    std::string Label() const { return bar->textText()->text; }
    // Counts the count-up sound alone; each comparison adds 0 or 1. The device is new for each
    // test, so the count starts at 0.
    int Ticks() const {
        int n = 0;
        for (const auto& played : device->Played()) n += played.clip.path == PopupLayouts::COUNT_UP_SOUND;
        return n;
    }

    std::shared_ptr<Engine::SilentAudioDevice> device = std::make_shared<Engine::SilentAudioDevice>();
    std::shared_ptr<Engine::IAudioDevice> previous;
    // Members are built in this order and destroyed in reverse: the app exists before the
    // constructor body creates objects, and goes away before the device it plays on.
    Engine::Headless::TestApp app;
    GameObject* canvas = nullptr;
    BoosterProgressBarView* bar = nullptr;
};

// A value and maximum given to the bar without animation, and what it must show for them.
struct ShownCase {
    std::string name;
    int value;
    int max;
    std::string label;
    float barAt;  // in bar widths, 0 in place, -1 one width to the left
    bool full;
};
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because the fixture already is a gtest Test;
// TestWithParam would bring in a second Test base.
class ProgressBarShowsTest : public ProgressBarFixture, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ProgressBarShowsTest, aValueShowsAsTheBarsPlaceTheLabelAndTheFullDecoration) {
    const ShownCase& c = GetParam();
    // Both fields must be set before InitProgressBar, which places the bar and writes the label
    // from them.
    bar->progressMax = c.max;
    bar->progressBefore = c.value;
    bar->InitProgressBar();
    EXPECT_EQ(Label(), c.label);
    EXPECT_FALSE(std::isnan(BarX()));
    // The place is value / max - 1, held at 0 once the bar is full: 7 of 10 gives -0.3 widths, and
    // 12 of 10 gives 0 rather than 0.2. With a maximum of 0 the division has no usable result (0 /
    // 0 is not a number), so those cases expect a full bar.
    EXPECT_FLOAT_EQ(BarX(), c.barAt * bar->maskBarWidth());
    EXPECT_EQ(bar->barFullChild()->ActiveSelf(), c.full);
    // The value itself isn't capped: 12 of 10 reads back as 12 although the bar stands at full.
    EXPECT_EQ(bar->progress(), c.value);
}

INSTANTIATE_TEST_SUITE_P(Values, ProgressBarShowsTest,
                         ::testing::Values(ShownCase{"nothing yet", 0, 10, "0/10", -1, false},
                                           ShownCase{"part way", 7, 10, "7/10", -0.3f, false},
                                           ShownCase{"exactly full", 10, 10, "10/10", 0, true},
                                           ShownCase{"beyond the maximum", 12, 10, "12/10", 0, true},
                                           ShownCase{"a maximum of nothing is full", 3, 0, "3/0", 0, true},
                                           ShownCase{"nothing of nothing is full", 0, 0, "0/0", 0, true}),
                         TestSupport::NameFrom<&ShownCase::name>{});

class ProgressBarAnimationTest : public ProgressBarFixture {};

TEST_F(ProgressBarAnimationTest, anAnimationCountsInWholeStepsWithOneTickPerShownChange) {
    bar->progressMax = 10;
    bar->progressBefore = 3;
    bar->progressAfter = 8;
    // Runs from 3 to 8 in one second. The label is already at the starting value when the call
    // returns, which is why it can be collected before the first frame.
    bar->AnimateProgressBar(1);
    EXPECT_TRUE(bar->animating());
    std::vector<std::string> labels{Label()};
    // The 70 frames have to outlast the one-second animation, as the checks below expect it to
    // have ended.
    for (int frame = 0; frame < 70; ++frame) {
        app.RunFrames(1);
        // The label shows the bar's value cut to a whole number (7.9 shows 7); the value read
        // back from the bar's place carries float rounding.
        const float value = (BarX() / bar->maskBarWidth() + 1) * 10;
        ASSERT_EQ(Label().substr(Label().size() - 3), "/10");
        // std::stoi stops at the slash, so "7/10" reads as 7.
        const int shown = std::stoi(Label());
        // Together the two bounds say that shown is the value rounded down, within 0.001: at 7.9 a
        // label of 7 passes, while 8 fails the first bound and 6 the second.
        EXPECT_LE(shown, value + 1e-3f) << "frame " << frame;
        EXPECT_GT(shown + 1, value - 1e-3f) << "frame " << frame;
        // Only changes are collected, so a skipped number or a step backwards would show up in the
        // list.
        if (Label() != labels.back()) labels.push_back(Label());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"3/10", "4/10", "5/10", "6/10", "7/10", "8/10"}));
    EXPECT_EQ(Ticks(), 6);  // the first label and each of the five changes
    EXPECT_FALSE(bar->animating());
    // The animation ends at 8 of 10, so the decoration for a full bar must stay off.
    EXPECT_FALSE(bar->barFullChild()->ActiveSelf());
}

TEST_F(ProgressBarAnimationTest, aRestartedAnimationStartsFromItsOwnValueAndAloneEndsTheAnimating) {
    bar->progressMax = 10;
    bar->progressBefore = 0;
    bar->progressAfter = 10;
    bar->AnimateProgressBar(1);
    // Stops halfway through the first animation, which leaves it with half a second to run when
    // the second one starts.
    app.AdvanceGameSeconds(0.5f);
    bar->progressBefore = 2;
    bar->progressAfter = 5;
    // Must replace the running animation: the label jumps to 2 at once, before a frame has run,
    // and counts to 5 over two seconds.
    bar->AnimateProgressBar(2);
    EXPECT_EQ(Label(), "2/10");
    std::vector<std::string> labels{Label()};
    for (int frame = 0; frame < 150; ++frame) {
        app.RunFrames(1);
        if (Label() != labels.back()) labels.push_back(Label());
        // The first tween would have ended after 0.5 s more.
        if (frame == 40) {
            // If the first animation were still alive, its end would have cleared the flag by this
            // frame, though the second one is still running.
            EXPECT_TRUE(bar->animating());
        }
    }
    // A leftover first animation, on its way to 10, would add numbers out of this order.
    EXPECT_EQ(labels, (std::vector<std::string>{"2/10", "3/10", "4/10", "5/10"}));
    EXPECT_FALSE(bar->animating());
}

// Adds a label with an animator that has an idle state and the count-up state, so a pulse can be
// seen as a change of state.
class CountUpHelperTest : public ProgressBarFixture {
protected:
    CountUpHelperTest() {
        auto controller = std::make_shared<Engine::AnimatorController>();
        auto& layer = controller->AddLayer(Engine::AnimatorController::BaseLayer);
        layer.AddState("Idle", std::make_shared<Engine::AnimationClip>("Idle", 1.0f));
        layer.AddState(CountUpHelper::COUNT_UP_STATE, std::make_shared<Engine::AnimationClip>("CountUp", 0.2f));
        GameObject& object = GameObject::Create("Label");
        object.AddComponent<Engine::RectTransform>();
        label = &object.AddComponent<Engine::TextLabel>();
        animator = &object.AddComponent<Engine::Animator>();
        animator->SetController(controller);
        // Moves the game clock off 0. lastUpdate stays 0 until there is a pulse, so a pulse at
        // time 0 could not be told from none.
        app.AdvanceGameSeconds(0.2f);
    }
    Engine::TextLabel* label = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(CountUpHelperTest, everyChangeTicksTheSameTextDoesNothingAndPulsesAreSpacedOut) {
    CountUpHelper helper(label, animator, {PopupLayouts::COUNT_UP_SOUND});
    helper.UpdateValue(5);
    EXPECT_EQ(label->text, "5");
    EXPECT_EQ(animator->CurrentStateName(), CountUpHelper::COUNT_UP_STATE);
    // Holds the time of the last pulse, not of the last text change.
    const double firstPulse = helper.lastUpdate;
    EXPECT_GT(firstPulse, 0);
    // The text overload meets the "5" written by the number overload: with nothing changed there
    // is no second tick.
    helper.UpdateValue("5");
    EXPECT_EQ(Ticks(), 1);
    // A change within the interval ticks but does not pulse again.
    app.RunFrames(1);
    helper.UpdateValue(6);
    EXPECT_EQ(Ticks(), 2);
    EXPECT_EQ(helper.lastUpdate, firstPulse);
    // Long enough for the spacing between pulses to have passed, so the next change pulses again.
    app.AdvanceGameSeconds(0.1f);
    helper.UpdateValue(7);
    EXPECT_GT(helper.lastUpdate, firstPulse);
    EXPECT_EQ(Ticks(), 3);
}

TEST_F(CountUpHelperTest, withoutAnAnimatorItOnlyWritesAndTicks) {
    CountUpHelper helper(label, nullptr, {PopupLayouts::COUNT_UP_SOUND});
    helper.UpdateValue(1);
    helper.UpdateValue(2);
    EXPECT_EQ(label->text, "2");
    EXPECT_EQ(Ticks(), 2);
    // Without an animator there is no pulse, so the time is never set, even after two changes.
    EXPECT_EQ(helper.lastUpdate, 0);
}

// Puts a chest bar on the same canvas, below the booster bar. The level view is left to each test,
// since Initialize depends on it.
class ChestProgressBarTest : public ProgressBarFixture {
protected:
    ChestProgressBarTest() {
        chestBar = &PopupLayouts::AddProgressBar<ChestProgressBarView>(*canvas, "ChestBar", {0, -200}, 500);
    }
    // The queue component goes on first, so it is already on the object when the level view is
    // added. The view has no level until TakeLevel.
    Game::View::LevelView& AddLevelView() {
        GameObject& object = GameObject::Create("LevelView");
        object.AddComponent<::Tavorin::Tessaro::Shared::View::CoroutineQueueComponent>();
        return object.AddComponent<Game::View::LevelView>();
    }
    ChestProgressBarView* chestBar = nullptr;
};

TEST_F(ChestProgressBarTest, initializeNeedsALevelViewWithALevelAndLeavesTheChestAloneOtherwise) {
    auto& chest = ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest::FindOrInitialze();
    // Kept to show that neither failed call advances the chest.
    const int before = chest.progress();
    try {
        chestBar->Initialize();
        // FAIL records the failure and returns from the test without throwing, so the catch below
        // can't swallow it.
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "level view not initialized, yet");
    }
    AddLevelView();
    try {
        chestBar->Initialize();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        // Both failures are of the same exception type; only the text tells a missing view from a
        // view without a level.
        EXPECT_STREQ(e.what(), "No level set");
    }
    EXPECT_EQ(chest.progress(), before);
}

TEST_F(ChestProgressBarTest, aLevelThatFillsTheChestReachesTheTriggerAndShowsTheValueBefore) {
    auto& chest = ::Tavorin::Tessaro::Shared::Model::Chests::CurrentChest::FindOrInitialze();
    const int trigger = chest.progressTrigger();
    auto level = Game::Model::Levels::Testing::MakeLevel({{Game::Model::Levels::Testing::FloorRow(8)}, {"s1 _ s1 _ s2 _ s2"}}, "", "[]", "Map", 20);
    // Twice what the chest needs, so the cap shows: with a trigger of 10, 20 solved tiles must
    // still end the bar at 10.
    level->solvedTilesCount = trigger * 2;
    // The level is moved into the view, so the local pointer must not be used after this line.
    AddLevelView().TakeLevel(std::move(level));
    chestBar->Initialize();
    EXPECT_TRUE(chestBar->triggerReached());
    EXPECT_EQ(chestBar->currentChest(), &chest);
    EXPECT_EQ(chestBar->progressMax, trigger);
    EXPECT_EQ(chestBar->progressBefore, 0);
    EXPECT_EQ(chestBar->progressAfter, chestBar->progressMax);
    // Initialize only prepares the bar: the label still shows the value before the level, and
    // counting up is left to the animation.
    EXPECT_EQ(chestBar->textText()->text, "0/" + std::to_string(trigger));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Main::View::Shared
