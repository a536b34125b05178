// The headless harness: scripted touches, the back key, recorded drawing and bounded runs.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Input/Input.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"

namespace Engine {
namespace {

struct Seen {
    long long frame;
    TouchPhase phase;
    Vector3 world;
};

// Adds one entry per finger per frame, so a finger's life reads as a list: one that is reported in
// two frames leaves two entries.
class TouchLog : public Component {
public:
    std::vector<Seen> seen;
    int backPresses = 0;

protected:
    void Update() override {
        // The world position is worked out in the frame that reports the touch, with the camera as
        // it is then. Camera::Main() is dereferenced unchecked, so a main camera must exist.
        for (const auto& t : Input::Touches()) seen.push_back({Time::FrameCount(), t.phase, Camera::Main()->ScreenToWorld(t.position)});
        if (Input::BackKeyPressed()) ++backPresses;
    }
};

class TestAppTest : public ::testing::Test {
protected:
    // One frame runs before the test body, so scripted input meets a log that has already been
    // through a frame.
    TestAppTest() : touches(GameObject::Create("Input").AddComponent<TouchLog>()) { app.RunFrames(1); }
    // Must stay above touches: members are initialised in declaration order, and the initialiser
    // of touches creates an object, which needs the app constructed first.
    Headless::TestApp app;
    TouchLog& touches;
};

TEST_F(TestAppTest, tappingAnObjectTouchesItsWorldPositionBeganThenEnded) {
    auto& button = GameObject::Create("Button");
    button.GetTransform().SetLocalPosition({2, -3, 0});
    // TapObject runs frames itself: both entries are there before the test calls RunFrames.
    app.TapObject("Button");
    ASSERT_EQ(touches.seen.size(), 2u);
    EXPECT_EQ(touches.seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches.seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(touches.seen[1].frame, touches.seen[0].frame + 1);
    EXPECT_NEAR(touches.seen[0].world.x, 2, 1e-3);
    EXPECT_NEAR(touches.seen[0].world.y, -3, 1e-3);
    app.RunFrames(1);
    EXPECT_EQ(touches.seen.size(), 2u) << "an ended finger is gone the frame after";
}

TEST_F(TestAppTest, aDownAndUpReportedInOneFrameAreSeenInTwo) {
    app.Backend().TouchDown({100, 100});
    // Both reports arrive before a frame runs. A finger has one phase per frame, so the release
    // must wait for the second frame or one phase would go unseen.
    app.Backend().TouchUp({100, 100});
    app.RunFrames(2);
    ASSERT_EQ(touches.seen.size(), 2u);
    EXPECT_EQ(touches.seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches.seen[1].phase, TouchPhase::Ended);
}

TEST_F(TestAppTest, aHeldFingerIsStationaryUntilItMoves) {
    app.Backend().TouchDown({100, 100});
    // The first frame logs Began; the second has no new report and logs Stationary. The move below
    // then makes the third entry.
    app.RunFrames(2);
    app.Backend().TouchMove({140, 100});
    app.RunFrames(1);
    ASSERT_EQ(touches.seen.size(), 3u);
    EXPECT_EQ(touches.seen[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(touches.seen[2].phase, TouchPhase::Moved);
    // In screen units, 140 - 100 = 40, unlike the world positions in the log.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 40);
}

TEST_F(TestAppTest, theBackKeyIsSeenInOneFrame) {
    app.PressBack();
    app.RunFrames(1);
    EXPECT_EQ(touches.backPresses, 1);
}

TEST_F(TestAppTest, tappingAMissingObjectThrows) {
    EXPECT_THROW(app.TapObject("Nowhere/Button"), std::invalid_argument);
}

TEST_F(TestAppTest, drawnSpritesAreSortedByLayerThenOrderWithTheirPositionAndAlpha) {
    // The layer is compared before the order: Popup has order 0 yet draws after TileHigh with
    // order 5, because Popups comes later in this list.
    SortingLayerOrder::Set({"Level", "Popups"});
    auto add = [](const char* name, const char* layer, int order, float alpha) -> SpriteRenderer& {
        auto& sprite = GameObject::Create(name).AddComponent<SpriteRenderer>();
        sprite.sprite = std::string(name) + "Sprite";
        sprite.sortingLayerName = layer;
        sprite.sortingOrder = order;
        sprite.color.a = alpha;
        return sprite;
    };
    // Added in the reverse of the expected drawing order, so creation order alone cannot make the
    // test pass.
    add("Popup", "Popups", 0, 1);
    add("TileHigh", "Level", 5, 0.5f);
    add("TileLow", "Level", 1, 1).GetTransform().SetLocalPosition({1, 2, 0});
    // An inactive object and a disabled component are each left out, so five sprites give three
    // items.
    add("Hidden", "Level", 0, 1).GetGameObject().SetActive(false);
    add("Off", "Level", 0, 1).SetEnabled(false);
    app.RunFrames(1);

    const auto& items = app.LastFrame().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].objectPath, "TileLow");
    EXPECT_EQ(items[1].objectPath, "TileHigh");
    EXPECT_EQ(items[2].objectPath, "Popup");
    EXPECT_EQ(items[0].position, (Vector3{1, 2, 0}));
    EXPECT_FLOAT_EQ(app.LastFrame().FindBySprite("TileHighSprite")->Alpha(), 0.5f);
    SortingLayerOrder::Set({});
}

TEST_F(TestAppTest, runUntilStopsAtTheConditionOrAtTheFrameCap) {
    const long long start = Time::FrameCount();
    EXPECT_TRUE(app.RunUntil([&] { return Time::FrameCount() >= start + 5; }, 100));
    EXPECT_EQ(Time::FrameCount(), start + 5);
    // The cap counts frames of this call only: 10 more from start + 5 end at start + 15.
    EXPECT_FALSE(app.RunUntil([] { return false; }, 10));
    EXPECT_EQ(Time::FrameCount(), start + 15);
}

TEST_F(TestAppTest, advancingGameSecondsAtTimeScaleZeroIsRefused) {
    Time::SetTimeScale(0);
    // Game time stands still at scale zero, so no number of frames would add up to the second
    // asked for.
    EXPECT_THROW(app.AdvanceGameSeconds(1), std::logic_error);
}

TEST_F(TestAppTest, framesAreFixedSixtiethsOfASecond) {
    const double start = Time::GameTime();
    app.RunFrames(60);
    EXPECT_NEAR(Time::GameTime() - start, 1.0, 1e-6);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 60, 1e-6);
}

TEST_F(TestAppTest, dispatchedWorkRunsAtTheStartOfTheNextFrame) {
    long long ranIn = 0;
    // The work captures locals by reference, so it has to run before the test returns. It reads
    // before + 1, which shows that the frame counter has moved on by the time posted work runs.
    Services::Dispatcher().Post([&] { ranIn = Time::FrameCount(); });
    const long long before = Time::FrameCount();
    app.RunFrames(1);
    EXPECT_EQ(ranIn, before + 1);
}

// A capture as a texture is the screen's black picture, the same one again while the screen
// keeps its size; picture tests that draw their captures get the drawn frame each time.
TEST_F(TestAppTest, aCapturedTextureIsOneBlackPictureOfTheScreensSizeUnlessCapturesAreDrawn) {
    Headless::HeadlessBackend& backend = app.Backend();
    // A copy, so it still holds the first size after SetScreen below swaps width and height.
    const ScreenInfo screen = backend.Screen();
    const auto first = app.App().CaptureScreenTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), screen.width);
    EXPECT_EQ(first->Height(), screen.height);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{screen.width / 2, screen.height / 2},
                              std::pair{screen.width - 1, screen.height - 1}})
        EXPECT_EQ(first->RgbAt(x, y), 0u) << x << ", " << y;
    app.RunFrames(1);
    // Compares the pointers, not the pixels: a second black picture of the same size would fail.
    EXPECT_EQ(app.App().CaptureScreenTexture(), first) << "the same picture again, not a new one";

    // No frame runs between this and the capture, so the new size must count at once.
    backend.SetScreen(ScreenInfo{screen.height, screen.width, screen.dpi});
    const auto turned = app.App().CaptureScreenTexture();
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->Width(), screen.height);
    EXPECT_EQ(turned->Height(), screen.width);

    backend.SetDrawnCaptures(true);
    const auto drawn = app.App().CaptureScreenTexture();
    ASSERT_NE(drawn, nullptr);
    // The screen has kept its size since turned was captured, so only the switch to drawn captures
    // accounts for a different picture.
    EXPECT_NE(drawn, turned);
    EXPECT_EQ(drawn->Width(), screen.height);
    EXPECT_NE(drawn->RgbAt(0, 0), 0u) << "the drawn frame's clear colour, not black";
}

}  // namespace
}  // namespace Engine
