// Touches through the UI event system: the topmost target under the finger takes the press,
// a switched-off raycaster lets touches through to what lies below, a drag starts only past
// the threshold and then no longer clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/Button.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

class EventSystemTest : public ::testing::Test {
protected:
    Button& MakeButton(const std::string& name, GameObject& canvas, Vector3 position = {}) {
        auto& button = scene.Area(name, canvas, position).AddComponent<Button>();
        counts[name] = 0;
        subscriptions.push_back(button.OnClick().Subscribe([this, name] { ++counts[name]; }));
        return button;
    }
    void Tap(Vector3 world = {}) { scene.app.TapScreen(Testing::UiTestScene::Screen(world)); }

    Testing::UiTestScene scene;
    std::map<std::string, int> counts;
    std::vector<Subscription> subscriptions;
};

TEST_F(EventSystemTest, aTapReachesOnlyTheTopmostButtonAndPassesAnOpeningPopupWithItsRaycasterOff) {
    auto& screen = scene.Canvas("Screen");
    MakeButton("Below", screen.GetGameObject());
    MakeButton("Above", screen.GetGameObject());  // a later sibling lies on top
    Tap();
    EXPECT_EQ(counts["Above"], 1);
    EXPECT_EQ(counts["Below"], 0);

    auto& popup = scene.Canvas("Popup", 10);
    MakeButton("PopupButton", popup.GetGameObject());
    Tap();
    EXPECT_EQ(counts["PopupButton"], 1) << "the higher canvas lies on top";
    EXPECT_EQ(counts["Above"], 1);

    popup.SetEnabled(false);
    Tap();
    EXPECT_EQ(counts["PopupButton"], 1) << "its raycaster is off: the popup takes no touch";
    EXPECT_EQ(counts["Above"], 2) << "and the touch reaches the screen below";

    Tap({3, 0});
    EXPECT_EQ(counts["Above"], 2) << "a tap beside every button hits nothing";
}

TEST_F(EventSystemTest, aPopupInsideAScreenWithItsRaycasterOffTakesNoTouchThroughTheScreens) {
    auto& screen = scene.Canvas("Screen");
    MakeButton("Below", screen.GetGameObject());
    auto& popup = GameObject::Create("Popup", &screen.GetGameObject());
    auto& popupRaycaster = popup.AddComponent<GraphicRaycaster>();
    MakeButton("PopupButton", popup);
    Tap();
    EXPECT_EQ(counts["PopupButton"], 1) << "the popup lies on top";
    popupRaycaster.SetEnabled(false);
    Tap();
    EXPECT_EQ(counts["PopupButton"], 1) << "the screen's raycaster does not answer for the popup";
    EXPECT_EQ(counts["Below"], 1);
}

TEST_F(EventSystemTest, aNonInteractableOrDisabledButtonOnTopSwallowsTheTapButADisabledOneLetsItBubbleUp) {
    auto& screen = scene.Canvas("Screen");
    MakeButton("Below", screen.GetGameObject());
    auto& above = MakeButton("Above", screen.GetGameObject());
    above.SetInteractable(false);
    Tap();
    EXPECT_EQ(counts["Above"], 0);
    EXPECT_EQ(counts["Below"], 0) << "a greyed-out button still covers what lies below it";

    // A disabled button component passes the tap to a button on its parent, as a label would.
    auto& parent = MakeButton("Parent", screen.GetGameObject(), {0, 3});
    auto& child = scene.Area("Child", parent.GetGameObject(), {});
    auto& childButton = child.AddComponent<Button>();
    childButton.SetEnabled(false);
    Tap({0, 3});
    EXPECT_EQ(counts["Parent"], 1);
}

TEST_F(EventSystemTest, aPressShowsThePressedLookUntilTheFingerLifts) {
    auto& screen = scene.Canvas("Screen");
    auto& button = MakeButton("Button", screen.GetGameObject());
    scene.app.Backend().TouchDown(Testing::UiTestScene::Screen({}));
    scene.app.RunFrames(1);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, button.pressedScale);
    scene.app.Backend().TouchUp(Testing::UiTestScene::Screen({}));
    scene.app.RunFrames(1);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1);
    EXPECT_EQ(counts["Button"], 1);
}

// A tutorial takes a button's clicks for a while: taps reach the interceptor alone, nested
// interceptors give back in turn what they took, and once the last is gone taps reach the
// button's own listeners again.
TEST_F(EventSystemTest, anInterceptorTakesTheTapsUntilItGivesTheClickBack) {
    auto& screen = scene.Canvas("Screen");
    auto& button = MakeButton("Button", screen.GetGameObject());
    int outer = 0, inner = 0;
    EXPECT_FALSE(button.SwapClickInterceptor([&] { ++outer; }));
    auto outerTaken = button.SwapClickInterceptor([&] { ++inner; });
    Tap();
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
    EXPECT_EQ(counts["Button"], 0);

    button.SwapClickInterceptor(std::move(outerTaken));
    Tap();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_TRUE(button.HasClickInterceptor());

    button.SwapClickInterceptor({});
    Tap();
    button.SetInteractable(false);
    button.Click();  // a switched-off button clicks nothing, interceptor or not
    EXPECT_EQ(counts["Button"], 1);
    EXPECT_EQ(outer, 1);
}

// An interceptor that hands the click on from inside its own call, as a tutorial does once
// its step has explained the button: the button's listeners run once, the interceptor is gone.
TEST_F(EventSystemTest, anInterceptorMayGiveTheClickBackWhileItRuns) {
    auto& screen = scene.Canvas("Screen");
    auto& button = MakeButton("Button", screen.GetGameObject());
    int intercepted = 0;
    button.SwapClickInterceptor([&] {
        ++intercepted;
        button.SwapClickInterceptor({});
        button.Click();
    });
    Tap();
    Tap();
    EXPECT_EQ(intercepted, 1);
    EXPECT_EQ(counts["Button"], 2);
}

TEST_F(EventSystemTest, aReleaseAwayFromThePressedButtonDoesNotClickIt) {
    auto& screen = scene.Canvas("Screen");
    MakeButton("Button", screen.GetGameObject());
    const Vector2 on = Testing::UiTestScene::Screen({});
    scene.app.Backend().TouchDown(on);
    scene.app.RunFrames(1);
    scene.app.Backend().TouchUp(Testing::UiTestScene::Screen({3, 0}));
    scene.app.RunFrames(1);
    EXPECT_EQ(counts["Button"], 0);
}

// A small receiver of drags that counts what it got.
class DragProbe : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& data) override {
        ++begins;
        beganAt = data.position;
    }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
    int begins = 0, drags = 0, ends = 0;
    Vector2 beganAt;
};

struct ThresholdCase {
    float movePixels;
    bool drags;
};

void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << "a move of " << c.movePixels << " pixels"; }

class DragThresholdTest : public EventSystemTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(DragThresholdTest, aFingerDragsOnlyOnceItMovedTheThresholdAndThenNoLongerClicks) {
    scene.events->pixelDragThreshold = 10;
    auto& screen = scene.Canvas("Screen");
    auto& list = scene.Area("List", screen.GetGameObject(), {}, {4, 4});
    auto& probe = list.AddComponent<DragProbe>();
    MakeButton("Item", list);  // a button inside a draggable list, as in a scroll view

    const Vector2 start = Testing::UiTestScene::Screen({});
    scene.Drag(start, start + Vector2{GetParam().movePixels, 0}, 4);
    EXPECT_EQ(probe.begins, GetParam().drags ? 1 : 0);
    EXPECT_EQ(probe.ends, GetParam().drags ? 1 : 0);
    EXPECT_EQ(counts["Item"], GetParam().drags ? 0 : 1) << "a drag is not a tap on the item";
    if (GetParam().drags) {
        EXPECT_GE(probe.drags, 1);
        EXPECT_GE(std::abs(probe.beganAt.x - start.x), 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, DragThresholdTest,
                         ::testing::Values(ThresholdCase{0, false}, ThresholdCase{9, false}, ThresholdCase{10, true},
                                           ThresholdCase{60, true}, ThresholdCase{-60, true}));

TEST_F(EventSystemTest, withTheInputModuleOffNothingTakesTouches) {
    auto& screen = scene.Canvas("Screen");
    MakeButton("Button", screen.GetGameObject());
    scene.events->GetGameObject().GetComponent<StandaloneInputModule>()->SetEnabled(false);
    Tap();
    EXPECT_EQ(counts["Button"], 0);
    scene.events->GetGameObject().GetComponent<StandaloneInputModule>()->SetEnabled(true);
    Tap();
    EXPECT_EQ(counts["Button"], 1);
}

// Buttons drawn on a canvas take touches on their images, with no touch area of their own.
class CanvasButtonsTest : public EventSystemTest {
protected:
    CanvasButtonsTest() {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();  // scale 1: a canvas unit is a screen pixel
        canvas.AddComponent<GraphicRaycaster>();
    }
    Image& ImageButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size = {200, 100}) {
        GameObject& o = GameObject::Create(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        auto& image = o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        counts[name] = 0;
        subscriptions.push_back(button.OnClick().Subscribe([this, name] { ++counts[name]; }));
        return image;
    }
    void TapCanvas(Vector2 point) {
        scene.app.RunFrames(1);  // lay the canvas out
        scene.app.TapScreen({540 + point.x, 960 + point.y});
    }

    GameObject& canvas = GameObject::Create("Canvas");
};

TEST_F(CanvasButtonsTest, theTopmostImageTakesTheTapUnlessItIsNoRaycastTarget) {
    ImageButton("Below", canvas, {0, 0});
    Image& above = ImageButton("Above", canvas, {50, 0});
    TapCanvas({60, 0});
    EXPECT_EQ(counts["Above"], 1);
    EXPECT_EQ(counts["Below"], 0);
    TapCanvas({-90, 0});
    EXPECT_EQ(counts["Below"], 1) << "beside the upper image the lower one is hit";

    above.raycastTarget = false;
    TapCanvas({60, 0});
    EXPECT_EQ(counts["Above"], 1);
    EXPECT_EQ(counts["Below"], 2) << "an image that takes no touches lets them through";
}

TEST_F(CanvasButtonsTest, anItemScrolledOutOfItsMaskCannotBeTapped) {
    ImageButton("Behind", canvas, {400, 0});  // drawn first, beneath the window's items
    GameObject& window = GameObject::Create("Window", &canvas);
    window.AddComponent<RectTransform>().sizeDelta = {300, 120};
    window.AddComponent<RectMask>();
    ImageButton("Shown", window, {0, 0});
    ImageButton("Hidden", window, {400, 0});
    TapCanvas({0, 0});
    EXPECT_EQ(counts["Shown"], 1);
    TapCanvas({400, 0});
    EXPECT_EQ(counts["Hidden"], 0) << "outside the mask it is not drawn";
    EXPECT_EQ(counts["Behind"], 1) << "so the tap reaches what is drawn there";
}

}  // namespace
}  // namespace Engine
