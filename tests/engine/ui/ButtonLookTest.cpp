// How a button shows that it cannot be pressed: what a canvas draws of it and below it is
// tinted, a sibling beside it is not, a canvas sorting on its own below it inherits the tint,
// and neither a brief hold against a double tap nor a button without a tint shows it.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"

namespace Engine {
namespace {

// A canvas with a button (its image, a label on it, and a badge below the label that sorts on
// its own canvas) and a plain image beside the button.
struct ButtonScene {
    Headless::TestApp app;
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& button = GameObject::Create("Button", &canvas);
    GameObject& label = GameObject::Create("Label", &button);
    GameObject& badge = GameObject::Create("Badge", &label);
    GameObject& beside = GameObject::Create("Beside", &canvas);
    Button& component = button.AddComponent<Button>();

    ButtonScene() {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>().sortingLayerName = "Popups";
        for (GameObject* o : {&button, &label, &badge, &beside}) o->AddComponent<RectTransform>();
        button.AddComponent<Image>();
        label.AddComponent<TextLabel>().text = "20";
        auto& own = badge.AddComponent<Canvas>();
        own.overrideSorting = true;
        own.sortingLayerName = "Popups";
        own.sortingOrder = 5;
        badge.AddComponent<Image>();
        beside.AddComponent<Image>();
    }
    Color Drawn(const char* path) {
        const DrawItem* item = app.LastFrame().FindByPath(path);
        EXPECT_NE(item, nullptr) << path << " is not drawn";
        return item ? item->color : Color{0, 0, 0, 0};
    }
};

struct LookCase {
    const char* name;
    std::function<void(Button&)> set;
    Color expected;  // on the button, its label and its badge
};

void PrintTo(const LookCase& c, std::ostream* out) { *out << c.name; }

class ButtonLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(ButtonLookTest, tintsAllThatIsDrawnOfTheButtonAndNothingBesideIt) {
    const LookCase& c = GetParam();
    ButtonScene scene;
    c.set(scene.component);
    scene.app.RunFrames(1);
    for (const char* path : {"Canvas/Button", "Canvas/Button/Label", "Canvas/Button/Label/Badge"})
        EXPECT_EQ(scene.Drawn(path), c.expected) << path;
    EXPECT_EQ(scene.Drawn("Canvas/Beside"), Button::NO_TINT);
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonLookTest,
    testing::Values(LookCase{"Interactable", [](Button&) {}, Button::NO_TINT},
                    LookCase{"NotInteractable", [](Button& b) { b.SetInteractable(false); }, Button::DISABLED_TINT},
                    LookCase{"HeldAgainstADoubleTap", [](Button& b) { b.HoldBriefly(); }, Button::NO_TINT},
                    LookCase{"MadeUnavailableWhileHeld",
                             [](Button& b) {
                                 b.HoldBriefly();
                                 b.SetInteractable(false);
                             },
                             Button::DISABLED_TINT},
                    LookCase{"HeldWhenAlreadyUnavailable",
                             [](Button& b) {
                                 b.SetInteractable(false);
                                 b.HoldBriefly();
                             },
                             Button::DISABLED_TINT},
                    LookCase{"InteractableAgain",
                             [](Button& b) {
                                 b.SetInteractable(false);
                                 b.SetInteractable(true);
                             },
                             Button::NO_TINT},
                    LookCase{"WithoutATint",
                             [](Button& b) {
                                 b.SetDisabledColor(Button::NO_TINT);
                                 b.SetInteractable(false);
                             },
                             Button::NO_TINT}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST(ButtonLook, aLabelKeepsItsOwnFadeUnderTheTintAndADisabledButtonInsideAnotherTintsTwice) {
    ButtonScene scene;
    scene.label.GetComponent<TextLabel>()->color.a = 0.5f;
    scene.label.AddComponent<Button>().SetInteractable(false);
    scene.component.SetInteractable(false);
    scene.app.RunFrames(1);
    const Color t = Button::DISABLED_TINT;
    EXPECT_EQ(scene.Drawn("Canvas/Button"), t);
    const Color label = scene.Drawn("Canvas/Button/Label");
    EXPECT_FLOAT_EQ(label.r, t.r * t.r);
    EXPECT_FLOAT_EQ(label.a, t.a * t.a * 0.5f);
    const Color badge = scene.Drawn("Canvas/Button/Label/Badge");
    EXPECT_FLOAT_EQ(badge.g, t.g * t.g);
    EXPECT_FLOAT_EQ(badge.a, t.a * t.a);
}

}  // namespace
}  // namespace Engine
