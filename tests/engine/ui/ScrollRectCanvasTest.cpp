// A scroll view on a canvas moves its content through the content's RectTransform: whatever
// the content's anchors and pivot, position 0 puts the two top left corners together, the
// range comes from the laid-out rectangles, and a drag on the view's image moves the content
// with the finger, pixel for pixel on a canvas drawn at scale 1.
#include <gtest/gtest.h>

#include "Engine/Rendering/Canvas.h"
#include "Engine/Rendering/Image.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

struct ContentAnchors {
    const char* name;
    RectAnchors anchors;  // each lines the 1200 x 300 content up with the view's top left corner
};

void PrintTo(const ContentAnchors& c, std::ostream* out) { *out << c.name; }

class ScrollRectOnCanvas : public ::testing::TestWithParam<ContentAnchors> {
protected:
    void SetUp() override {
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();  // 1080 x 1920 reference on a 1080 x 1920 screen: scale 1
        canvas.AddComponent<GraphicRaycaster>();
        GameObject& view = GameObject::Create("View", &canvas);
        view.AddComponent<RectTransform>().sizeDelta = {400, 300};
        view.AddComponent<Image>();
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->vertical = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        GameObject& content = GameObject::Create("Content", &view);
        contentRect = &content.AddComponent<RectTransform>();
        contentRect->SetAnchors(GetParam().anchors);
        scroll->content = Ref<GameObject>(content);
        viewRect = view.GetComponent<RectTransform>();
        scene.app.RunFrames(1);
    }
    // The screen pixel of a canvas point (the canvas centre is the screen centre).
    static Vector2 Screen(Vector2 canvasPoint) { return {540 + canvasPoint.x, 960 + canvasPoint.y}; }

    Testing::UiTestScene scene;
    ScrollRect* scroll = nullptr;
    RectTransform* contentRect = nullptr;
    RectTransform* viewRect = nullptr;
};

TEST_P(ScrollRectOnCanvas, measuresFromTheRectanglesAndMovesTheContentToTheEnd) {
    EXPECT_NEAR(scroll->ContentPosition().x, 0, 1e-3);
    EXPECT_NEAR(scroll->ContentPosition().y, 0, 1e-3);
    EXPECT_EQ(scroll->ViewportSize(), (Vector2{400, 300}));
    EXPECT_EQ(scroll->ContentSize(), (Vector2{1200, 300}));
    EXPECT_FLOAT_EQ(scroll->MinPosition().x, -800);

    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(scroll->ContentPosition().x, -800, 1e-3);
    const float viewRight = viewRect->WorldBounds().xMax();
    EXPECT_NEAR(contentRect->WorldBounds().xMax(), viewRight, 1e-4) << "shown at once, before the next layout";
    scene.app.RunFrames(1);
    EXPECT_NEAR(contentRect->WorldBounds().xMax(), viewRight, 1e-4) << "and where the layout puts it";
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-5);
}

TEST_P(ScrollRectOnCanvas, aFingerOnTheViewsImageDragsTheContentWithIt) {
    scene.Drag(Screen({100, 0}), Screen({-50, 0}), 5, false);
    EXPECT_NEAR(scroll->ContentPosition().x, -150, 0.01f);
    scene.app.Backend().TouchUp(Screen({-50, 0}));
    scene.app.RunFrames(1);
    ASSERT_TRUE(scene.app.RunUntil([&] { return scroll->Velocity() == Vector2{}; }, 600));
    EXPECT_LT(scroll->ContentPosition().x, -150) << "the fling carried it on";
    EXPECT_GE(scroll->ContentPosition().x, -800) << "clamped at the end";
    EXPECT_EQ(scroll->ContentPosition().y, 0) << "a horizontal list never moves up or down";
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, ScrollRectOnCanvas,
    ::testing::Values(ContentAnchors{"TopLeft", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1200, 300}}},
                      ContentAnchors{"Centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 0}, {1200, 300}}},
                      ContentAnchors{"StretchedHigh", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {1200, 0}}}),
    [](const ::testing::TestParamInfo<ContentAnchors>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
