// Blocking the UI during animations and tutorials: what a disabler blocks it restores, kept
// objects keep their buttons (not their scroll views), and overlapping disablers share a
// control until the last one has restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Engine/Services/Services.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

using Engine::Button;
using Engine::GameObject;
using Engine::ScrollRect;

// Buttons and scroll views are set up in a small scene, a UIDisabler blocks them, and the tests
// read their enabled flags and the static block count. A disabler remembers what it blocked and
// gives back just that: on ReenabledUI, before blocking again, or when it goes out of scope. The
// count belongs to the control and is shared by the disablers, so a control comes back only when
// it reaches zero. Log lines from the disabler are collected from SetUp on, since they tell of
// controls that someone else enabled during a block.
class UIDisablerTest : public ::testing::Test {
protected:
    void SetUp() override {
        logged = Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) {
            // A match at position 0 means the message starts with the prefix, so other log lines
            // cannot upset the checks on the number of lines.
            if (line.message.rfind("UIDisabler:", 0) == 0) lines.push_back(line);
        });
    }
    Button& MakeButton(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<Button>();
    }

    Engine::Headless::TestApp app;
    std::vector<Engine::LogLine> lines;
    // The callback writes to `lines`, so the subscription is declared after it and is destroyed
    // before it.
    Engine::Subscription logged;
};

TEST_F(UIDisablerTest, blocksEveryEnabledControlAndRestoresOnlyThose) {
    auto& play = MakeButton("Play");
    auto& greyed = MakeButton("Greyed");
    // Off before the block begins, so the disabler must not record it; otherwise restoring would
    // switch on a button the game had turned off.
    greyed.SetEnabled(false);
    auto& list = GameObject::Create("List").AddComponent<ScrollRect>();

    UIDisabler disabler;
    disabler.DisableUI();
    EXPECT_FALSE(play.Enabled());
    EXPECT_FALSE(list.Enabled());
    disabler.ReenabledUI();
    EXPECT_TRUE(play.Enabled());
    EXPECT_TRUE(list.Enabled());
    EXPECT_FALSE(greyed.Enabled()) << "it was not blocked by the disabler, so it is not its to restore";
    EXPECT_TRUE(lines.empty());

    disabler.ReenabledUI();
    EXPECT_TRUE(play.Enabled()) << "restoring twice does nothing";
}

// The disabler takes the controls from the list of live ones, which also holds the controls of
// templates (never shown, never restored by anyone) and of hidden objects: those stay as they are.
TEST_F(UIDisablerTest, blocksClonesButLeavesTemplatesAndHiddenObjectsAlone) {
    Engine::ObjectTemplates::Register(
        "Popups/Card", [](GameObject& root) { GameObject::Create("Buy", &root).AddComponent<Button>(); });
    auto& card = Engine::ObjectTemplates::Instantiate("Popups/Card");
    auto* cloned = card.GetComponentInChildren<Button>();
    ASSERT_NE(cloned, nullptr);
    auto& hiddenParent = GameObject::Create("Hidden");
    auto& hidden = MakeButton("Inside", &hiddenParent);
    hiddenParent.SetActive(false);

    UIDisabler disabler;
    disabler.DisableUI();
    EXPECT_FALSE(cloned->Enabled());
    EXPECT_TRUE(hidden.Enabled());
    int templateButtons = 0;
    // Three buttons are live here: the clone's, the hidden one and the template's. Skipping the
    // first two leaves one.
    for (auto* button : Engine::LiveInstances<Button>::All()) {
        if (button == cloned || button == &hidden) continue;
        ++templateButtons;
        EXPECT_TRUE(button->Enabled()) << "the template's own button is not the disabler's to block";
        EXPECT_EQ(UIDisabler::BlockCount(*button), 0);
    }
    // Without this count the loop would pass even if the template's button were not in the list
    // and nothing had been checked.
    EXPECT_EQ(templateButtons, 1);
    disabler.ReenabledUI();
    EXPECT_TRUE(cloned->Enabled());
}

TEST_F(UIDisablerTest, keptObjectsKeepTheirButtonsButNotTheirScrollViews) {
    auto& panel = GameObject::Create("TutorialTarget");
    // Two levels below the kept panel, so keeping an object has to cover its whole subtree and not
    // just direct children.
    auto& inside = MakeButton("Inside", &GameObject::Create("Row", &panel));
    auto& outside = MakeButton("Outside");
    // Sits on the kept panel itself and is blocked all the same, as keeping applies to buttons
    // only.
    auto& scroll = panel.AddComponent<ScrollRect>();
    UIDisabler disabler;
    disabler.DisableUIExcept(&panel);
    EXPECT_TRUE(inside.Enabled());
    EXPECT_FALSE(outside.Enabled());
    EXPECT_FALSE(scroll.Enabled());

    disabler.DisableUIExcept(std::vector<const GameObject*>{nullptr});
    EXPECT_FALSE(inside.Enabled()) << "blocking again restores first, and a null entry keeps nothing";
    // The cast selects the Transform overload, and its null likewise keeps nothing. This is the
    // third block in a row, yet one ReenabledUI is enough, because each new block first gives back
    // the one before.
    disabler.DisableUIExcept(static_cast<const Engine::Transform*>(nullptr));
    disabler.ReenabledUI();
    EXPECT_TRUE(inside.Enabled());
    EXPECT_TRUE(outside.Enabled());
    EXPECT_TRUE(scroll.Enabled());
}

TEST_F(UIDisablerTest, aControlBlockedByTwoDisablersComesBackOnlyWhenBothHaveRestored) {
    auto& button = MakeButton("Button");
    auto& scroll = GameObject::Create("List").AddComponent<ScrollRect>();
    UIDisabler popup, tutorial;
    popup.DisableUI();
    tutorial.DisableUI();
    EXPECT_EQ(UIDisabler::BlockCount(button), 2);

    // Takes the count from 2 to 1, so both controls stay off; the tutorial's restore brings it to
    // 0 and enables them.
    popup.ReenabledUI();
    EXPECT_FALSE(button.Enabled()) << "the tutorial still blocks it";
    EXPECT_FALSE(scroll.Enabled());
    tutorial.ReenabledUI();
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(scroll.Enabled());
    EXPECT_EQ(UIDisabler::BlockCount(button), 0);
    EXPECT_TRUE(lines.empty()) << "no control looked enabled while it was still blocked";
}

TEST_F(UIDisablerTest, destroyedControlsAreSkippedAndOnesEnabledMeanwhileAreLogged) {
    auto& doomed = MakeButton("Doomed");
    auto& button = MakeButton("Button");
    auto& scroll = GameObject::Create("List").AddComponent<ScrollRect>();
    {
        UIDisabler disabler;
        disabler.DisableUI();
        // The disabler still has this button on its list when it restores. The frame completes the
        // destruction, and the entry must then be passed over without a log line.
        Engine::Destroy(&doomed.GetGameObject());
        app.RunFrames(1);
        // Enabled behind the disabler's back, so at restore time both are found already on, which
        // is reported instead of passing unnoticed.
        button.SetEnabled(true);
        scroll.SetEnabled(true);
    }  // going out of scope restores
    // Two lines for three blocked controls, as the destroyed one adds none. Each names the
    // control's game object, and the level differs by kind: Info for a button, Warning for a
    // scroll view.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message, "UIDisabler: Button already enabled!");
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Info);
    EXPECT_EQ(lines[1].message, "UIDisabler: List already enabled!");
    EXPECT_EQ(lines[1].level, Engine::LogLevel::Warning);
    EXPECT_TRUE(button.Enabled());
    EXPECT_TRUE(scroll.Enabled());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
