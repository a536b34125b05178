// Tweens on objects: exact end values, delay, completion, cancel, clocks and subtree alpha.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"

namespace Engine {
namespace {

// Runs tweens on real game objects in a headless app and checks where the objects end up. A tween
// is started by a static call, shaped by chained setters and then moved on only by the frames the
// test runs, so time is under the test's control. Checks just after the end ask for exact values,
// since a finished tween must sit on its target and not near it. The tests also cover the ways a
// tween can end early: by cancelling it or by destroying its object.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tile(GameObject::Create("Tile")) {}
    Vector3 Local() const { return tile.GetTransform().LocalPosition(); }
    // Declared before `tile`, since members are built in this order and the object is created in
    // the running app.
    Headless::TestApp app;
    GameObject& tile;
};

struct AxisCase {
    const char* name;
    Tween::Axis axis;
    bool world;
};

// Makes a failing case show its name instead of its raw bytes.
void PrintTo(const AxisCase& c, std::ostream* out) { *out << c.name; }

class TweenAxisTest : public TweenTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(TweenAxisTest, movesOneAxisToExactlyItsTargetAndLeavesTheOthers) {
    const auto& c = GetParam();
    auto& parent = GameObject::Create("Parent");
    // The offset keeps local and world values apart, so a tween that worked in the wrong space
    // would miss its target.
    parent.GetTransform().SetLocalPosition({100, 200, 300});
    tile.SetParent(&parent, false);
    tile.GetTransform().SetLocalPosition({1, 2, 3});
    int completed = 0;
    // `OutBack` runs past 7 before it comes back, so ending on exactly 7 shows that the target
    // itself is set at the end.
    auto handle = (c.world ? Tween::Move(tile, c.axis, 7, 0.5f) : Tween::MoveLocal(tile, c.axis, 7, 0.5f))
                      .SetEase(Ease::OutBack)
                      .OnComplete([&] { ++completed; });
    app.AdvanceGameSeconds(0.6f);
    const Vector3 p = c.world ? tile.GetTransform().Position() : Local();
    // The world position is the parent's offset plus the local one, such as 100 + 1 = 101.
    const Vector3 before = c.world ? Vector3{101, 202, 303} : Vector3{1, 2, 3};
    const float values[] = {p.x, p.y, p.z};
    const float original[] = {before.x, before.y, before.z};
    // The axis number doubles as an index here, so X, Y and Z must stay 0, 1 and 2. The other two
    // axes must keep their values to the bit.
    for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(values[axis], axis == static_cast<int>(c.axis) ? 7.0f : original[axis]);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(handle.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Axes, TweenAxisTest,
                         ::testing::Values(AxisCase{"localX", Tween::Axis::X, false}, AxisCase{"localY", Tween::Axis::Y, false},
                                           AxisCase{"localZ", Tween::Axis::Z, false}, AxisCase{"worldX", Tween::Axis::X, true},
                                           AxisCase{"worldY", Tween::Axis::Y, true}, AxisCase{"worldZ", Tween::Axis::Z, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, passesThroughTheEasedMiddle) {
    Tween::MoveLocalX(tile, 10, 1).SetEase(Ease::InQuad);
    app.RunFrames(30);  // half of the 60 frames of a second
    // Halfway in time, InQuad gives 0.5 squared, 0.25, and so 2.5 of the 10.
    EXPECT_NEAR(Local().x, 2.5f, 1e-3);
}

TEST_F(TweenTest, startsAfterItsDelayFromWhereTheObjectThenIs) {
    Tween::MoveLocalX(tile, 10, 0.5f).SetDelay(0.5f);
    app.AdvanceGameSeconds(0.25f);
    EXPECT_EQ(Local().x, 0);
    // Moved while the delay is still running: the start value must be read when the tween begins,
    // not when it is created.
    tile.GetTransform().SetLocalPosition({4, 0, 0});
    app.AdvanceGameSeconds(0.3f);
    // 0.55 seconds in all is 0.05 into a move of 0.5, a tenth of the way. A straight move from 4
    // would be at 4.6, while one from the old start at 0 would be near 1.
    EXPECT_GT(Local().x, 4);
    EXPECT_LT(Local().x, 5);
    app.AdvanceGameSeconds(0.5f);
    EXPECT_EQ(Local().x, 10);
}

TEST_F(TweenTest, cancelByIdStopsWhereItIsWithoutCompletion) {
    bool completed = false;
    auto handle = Tween::MoveLocalX(tile, 10, 1).OnComplete([&] { completed = true; });
    app.AdvanceGameSeconds(0.5f);
    EXPECT_TRUE(Tween::Cancel(handle.Id()));
    // The place is read after the cancel, so the check asks that the object stays there, neither
    // jumping to the target nor back to the start.
    const float stopped = Local().x;
    app.AdvanceGameSeconds(1);
    EXPECT_EQ(Local().x, stopped);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tween::Cancel(handle.Id())) << "a tween is cancelled once";
}

TEST_F(TweenTest, cancelAllOfATargetLeavesOtherObjectsTweening) {
    auto& other = GameObject::Create("Other");
    bool completed = false;
    Tween::MoveLocalX(tile, 10, 1);
    Tween::Scale(tile, {2, 2, 2}, 1).OnComplete([&] { completed = true; });
    Tween::MoveLocalX(other, 10, 1);
    // The result counts the tweens of this object only: its move and its scale, not the move of
    // the other one.
    EXPECT_EQ(Tween::CancelAll(tile, true), 2);
    EXPECT_TRUE(completed) << "asked to, cancelling calls the completion";
    EXPECT_FALSE(Tween::IsTweening(tile));
    EXPECT_TRUE(Tween::IsTweening(other));
}

TEST_F(TweenTest, aTweenOfADestroyedObjectEndsSilently) {
    bool completed = false;
    Tween::MoveLocalX(tile, 10, 0.5f).OnComplete([&] { completed = true; });
    // Destroyed with its tween still running. The tween must let go of the object and must not
    // report a completion for a way it never finished.
    Destroy(&tile);
    app.AdvanceGameSeconds(1);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, gameTimeTweensStandStillAtTimeScaleZeroAndRealTimeTweensGoOn) {
    auto& other = GameObject::Create("Other");
    Tween::MoveLocalX(tile, 10, 0.5f);
    Tween::MoveLocalX(other, 10, 0.5f).SetRealTime();
    Time::SetTimeScale(0);
    // Advances by real time, because game time stands still at scale 0 and waiting for it would
    // get nowhere.
    app.AdvanceRealSeconds(1);
    EXPECT_EQ(Local().x, 0);
    EXPECT_EQ(other.GetTransform().LocalPosition().x, 10);
}

TEST_F(TweenTest, scaleAndRotationEndOnTheirTargets) {
    // `Spring` overshoots on its way, so the exact scale at the end can't come from the easing's
    // last step by chance.
    Tween::Scale(tile, {0.5f, 2, 1}, 0.3f).SetEase(Ease::Spring);
    Tween::RotateZ(tile, 90, 0.3f).SetEase(Ease::InOutSine);
    app.AdvanceGameSeconds(0.4f);
    EXPECT_EQ(tile.GetTransform().LocalScale(), (Vector3{0.5f, 2, 1}));
    EXPECT_EQ(tile.GetTransform().LocalRotation(), 90);
}

TEST_F(TweenTest, alphaFadesEverySpriteOfTheSubtreeIncludingInactiveOnes) {
    auto& own = tile.AddComponent<SpriteRenderer>();
    auto& hiddenChild = GameObject::Create("Hidden", &tile);
    auto& childSprite = hiddenChild.AddComponent<SpriteRenderer>();
    // Starts at half, so halfway through the fade it should be near 0.25 while the tile's own
    // sprite is near 0.5. Each sprite fades from its own alpha and not from a common one.
    childSprite.color.a = 0.5f;
    hiddenChild.SetActive(false);
    Tween::Alpha(tile, 0, 0.2f);
    app.AdvanceGameSeconds(0.1f);
    // The wide margin allows for a frame more or less around the middle.
    EXPECT_NEAR(own.color.a, 0.5f, 0.05f);
    EXPECT_NEAR(childSprite.color.a, 0.25f, 0.05f);
    app.AdvanceGameSeconds(0.2f);
    EXPECT_EQ(own.color.a, 0);
    EXPECT_EQ(childSprite.color.a, 0);
}

TEST_F(TweenTest, aKeyframeCurveShapesTheWayAndItsLastKeySetsTheEnd) {
    Tween::MoveLocalY(tile, 10, 1).SetCurve(AnimationCurve::Linear({{0, 0}, {0.5f, 1}, {1, 0.2f}}));
    app.RunFrames(30);
    // The curve's value scales the way: at its middle key of 1 the object is already at 10.
    EXPECT_NEAR(Local().y, 10, 1e-3);
    app.AdvanceGameSeconds(1);
    // The last key is 0.2, so the tween ends at 0.2 of 10, which is 2, and not on the target it
    // was given.
    EXPECT_NEAR(Local().y, 2, 1e-5);
}

TEST_F(TweenTest, valueTweensReportEveryStepAndEndOnTheTarget) {
    std::vector<float> seen;
    Tween::Value(1, 3, 0.1f, [&](float v) { seen.push_back(v); });
    app.AdvanceGameSeconds(0.2f);
    ASSERT_FALSE(seen.empty());
    // The last call must bring the exact target, so a caller who only shows the value ends on the
    // right number.
    EXPECT_EQ(seen.back(), 3.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(TweenTest, eachTweenHasItsOwnId) {
    const int a = Tween::MoveLocalX(tile, 1, 1).Id();
    const int b = Tween::MoveLocalY(tile, 1, 1).Id();
    EXPECT_NE(a, b);
    // The second tween on the same object runs on another axis and must not replace the first.
    EXPECT_TRUE(Tween::IsTweening(a));
}

}  // namespace
}  // namespace Engine
