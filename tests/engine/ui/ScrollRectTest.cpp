// A vertical list in a scroll view: a fling glides and settles inside its range, a pull past
// an end springs back (Elastic) or stops there (Clamped).
#include <gtest/gtest.h>

#include "Engine/UI/ScrollRect.h"
#include "UiTestScene.h"

namespace Engine {
namespace {

// Swipes over a list 20 units long in a view 4 units high and watches its position and speed frame
// by frame. Position 0 is the top and 20 - 4 = 16 the bottom, while the normalised position runs
// the other way, from 1 to 0. Swipe() moves the finger and, unless told to lift it, leaves it
// down; the test must then send the TouchUp itself, at the point where the swipe ended. Settle()
// afterwards waits for the content to rest.
class ScrollRectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& canvas = scene.Canvas("Screen");
        auto& view = scene.Area("Scroll", canvas.GetGameObject(), {}, {4, 4});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = Ref<GameObject>(GameObject::Create("Content", &view));
        scroll->horizontal = false;
        // Both sizes are set by hand, as the content is an empty object with nothing to measure.
        scroll->viewportSize = {4, 4};
        scroll->contentSize = {4, 20};
    }
    // Drags by `units` world units upwards (negative: downwards) in `frames` frames.
    void Swipe(float units, int frames, bool lift = true) {
        // Starts at y = -1, so a swipe of 1.5 ends at 0.5, the point where the fling test lifts
        // the finger.
        const Vector2 start = Testing::UiTestScene::Screen({0, -1});
        scene.Drag(start, start + Vector2{0, units * Testing::UiTestScene::PixelsPerUnit}, frames, lift);
    }
    // Runs until the content stops; false when it does not within `frames`.
    bool Settle(int frames = 600) {
        // Zero speed alone is not enough: stretched content outside the range must still come back
        // before it counts as settled.
        return scene.app.RunUntil([&] { return scroll->Velocity() == Vector2{} && scroll->ContentPosition().y >= 0 &&
                                               scroll->ContentPosition().y <= scroll->MaxPosition().y; },
                                  frames);
    }
    float Y() const { return scroll->ContentPosition().y; }

    Testing::UiTestScene scene;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, aFlingGlidesOnAfterTheFingerLiftsSlowsDownAndSettles) {
    Swipe(1.5f, 5, false);
    EXPECT_NEAR(Y(), 1.5f, 0.01f) << "the content follows the finger";
    EXPECT_GT(scroll->Velocity().y, 5.0f);
    scene.app.Backend().TouchUp(Testing::UiTestScene::Screen({0, 0.5f}));
    scene.app.RunFrames(1);
    // Taken after the frame that handles the release, so the distance checked below is covered
    // without a finger.
    const float released = Y();
    scene.app.RunFrames(10);
    EXPECT_GT(Y(), released + 0.5f) << "inertia carries it on";
    const float speedAfterTen = scroll->Velocity().y;
    EXPECT_GT(speedAfterTen, 0);
    ASSERT_TRUE(Settle());
    EXPECT_LT(scroll->Velocity().y, speedAfterTen);
    const float rest = Y();
    scene.app.RunFrames(30);
    EXPECT_EQ(Y(), rest) << "settled means it stays";
    EXPECT_EQ(scroll->Velocity().x, 0) << "a vertical list never moves sideways";
}

TEST_F(ScrollRectTest, aPullPastTheTopStretchesLessThanTheFingerAndSpringsBackExactly) {
    Swipe(-2, 6, false);
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -2.0f) << "stretching beyond the end meets resistance";
    scene.app.Backend().TouchUp(Testing::UiTestScene::Screen({0, -3}));
    scene.app.RunFrames(1);
    ASSERT_TRUE(Settle(120)) << "springs back within the elasticity time and a little";
    // Settle() accepts a rest anywhere in the range, so the exact top is checked here.
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, aFlingPastTheBottomEndsOnTheEnd) {
    // 0.1 is position 0.9 * 16 = 14.4; three more units would reach 17.4, beyond the end at 16.
    scroll->SetVerticalNormalizedPosition(0.1f);
    Swipe(3, 3);
    ASSERT_TRUE(Settle());
    EXPECT_FLOAT_EQ(Y(), scroll->MaxPosition().y) << "elastic: back on the end, not beyond it";
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, clampedContentNeverLeavesItsRange) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Swipe(-2, 6);
    EXPECT_EQ(Y(), 0);
    // 0.2 is position 12.8, so the finger alone brings it to about 15.8 and the fling has to cover
    // the rest.
    scroll->SetVerticalNormalizedPosition(0.2f);
    Swipe(3, 3, false);
    float highest = Y();
    scene.app.Backend().TouchUp(Testing::UiTestScene::Screen({0, 2}));
    for (int frame = 0; frame < 300; ++frame) {
        scene.app.RunFrames(1);
        // Keeps the furthest point of all frames, since an overshoot that came back would not show
        // in the final position.
        highest = std::max(highest, Y());
    }
    EXPECT_FLOAT_EQ(highest, 16) << "it reaches the end and stops there";
    EXPECT_FLOAT_EQ(Y(), 16);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, normalisedPositionsRunFromTopOneToBottomZeroAndRaiseValueChanged) {
    std::vector<Vector2> changes;
    auto token = scroll->OnValueChanged().Subscribe([&](Vector2 v) { changes.push_back(v); });
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(Y(), 16);
    scroll->SetVerticalNormalizedPosition(0.75f);
    // (1 - 0.75) * 16 = 4.
    EXPECT_FLOAT_EQ(Y(), 4);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes.back().y, 0.75f);
    scroll->SetVerticalNormalizedPosition(0.75f);
    EXPECT_EQ(changes.size(), 2u) << "no move, no event";

    // The length to scroll would be 3 - 4 = -1; the normalised position has to stay at 1, the top,
    // instead of being divided by it.
    scroll->contentSize = {4, 3};  // shorter than the view: nothing to scroll
    scroll->SetContentPosition({0, 0});
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

}  // namespace
}  // namespace Engine
