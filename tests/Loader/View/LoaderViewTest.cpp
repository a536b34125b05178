// The loading cover: tips by level, the fades, the tablet rule and the orientation rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TextLabel.h"
#include "Loader/View/LoaderView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/CapturedLog.h"

namespace Tavorin::Tessaro::Loader::View {
namespace {

using Engine::GameObject;

class LoaderViewTest : public ::testing::Test {
protected:
    // The level and the child objects are in place before the view is added, because the frame run
    // here lets Start show the cover with the tip for that level. The returned view belongs to its
    // game object.
    LoaderView& Make(int levelNumber) {
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(levelNumber);
        GameObject& object = GameObject::Create("LoaderView");
        GameObject& cover = GameObject::Create("Cover", &object);
        cover.AddComponent<Engine::SpriteRenderer>();
        // The inner call runs first and gives the chain Cover, TipContainer, Tip.
        GameObject::Create("Tip", &GameObject::Create("TipContainer", &cover)).AddComponent<Engine::TextLabel>();
        auto& view = object.AddComponent<LoaderView>();
        app.RunFrames(1);  // Start shows the cover
        return view;
    }
    Engine::Headless::TestApp app;
    // Declared after the app, so it is destroyed before the app goes.
    Shared::Model::CapturedLog log;
};

TEST_F(LoaderViewTest, belowLevelEightNoTipShowsAndAtLevelTenOneDoes) {
    // Level 7 is the last one without a candidate tip; the first tip joins at level 8.
    auto& early = Make(7);
    EXPECT_TRUE(early.visible());
    EXPECT_TRUE(early.coverTipText()->text.empty());
    // The container is switched off as well, so no empty tip box stays on the cover.
    EXPECT_FALSE(early.coverTipContainerChild()->ActiveSelf());
}

TEST_F(LoaderViewTest, atLevelTenATipShows) {
    auto& view = Make(10);
    EXPECT_FALSE(view.coverTipText()->text.empty());
    EXPECT_TRUE(view.coverTipContainerChild()->ActiveSelf());
}

TEST_F(LoaderViewTest, fadingOutHidesTheCoverAtAlphaZeroAndFadingInBringsItBackWithoutATip) {
    auto& view = Make(10);
    auto* sprite = view.coverChild()->GetComponent<Engine::SpriteRenderer>();
    // The cover is already showing, so this routine ends inside StartRoutine without needing a
    // frame and leaves only the log line.
    auto fadeIn = view.StartRoutine(view.FadeInCoverCo());
    EXPECT_FALSE(fadeIn.IsRunning());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "FadeInCoverCo - skipped"));

    auto fadeOut = view.StartRoutine(view.FadeOutCoverCo());
    // The limit turns a fade that never finishes into a failed test instead of an endless loop.
    ASSERT_TRUE(app.RunUntil([&] { return !fadeOut.IsRunning(); }, 60));
    EXPECT_FALSE(view.visible());
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    // Starting the routine runs its first step at once: the cover is active again but still fully
    // transparent, so it does not flash up before the fade.
    fadeIn = view.StartRoutine(view.FadeInCoverCo());
    EXPECT_TRUE(view.visible());
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    ASSERT_TRUE(app.RunUntil([&] { return !fadeIn.IsRunning(); }, 30));
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    // Level 10 has candidate tips, yet the text stays empty: the fade in picks no new one.
    EXPECT_TRUE(view.coverTipText()->text.empty());
}

TEST(LoaderViewDeviceTest, aTabletIsSixPointSixInchesOrMoreAndTwoPhoneModelsAreForcedSmaller) {
    // The limit itself counts as a tablet.
    EXPECT_TRUE(LoaderView::IsTablet(6.6f));
    EXPECT_FALSE(LoaderView::IsTablet(6.59f));
    // The diagonal is the square root of 1080² + 1920², about 2203 pixels, and 2203 / 440 gives
    // about 5.006 inches.
    EXPECT_NEAR(LoaderView::GetDeviceDiagonalSizeInInches("Pixel", 1080, 1920, 440), 5.006f, 0.01f);
    // By its pixels this would be about 2683 / 100 = 26.8 inches, a tablet; the model name
    // overrides the calculation.
    EXPECT_FLOAT_EQ(LoaderView::GetDeviceDiagonalSizeInInches("iPhone10,3", 1125, 2436, 100), 5.8f);
    // A screen that reports no dpi must still get a positive size.
    EXPECT_GT(LoaderView::GetDeviceDiagonalSizeInInches("Unknown", 1080, 1920, 0), 0);
}

// The orientation rules set once at start, on the device each case starts on.
struct OrientationCase {
    const char* name;
    Engine::ScreenInfo screen;
    // The rules handed to the screen, in order: one line each, "<orientation> <landscape allowed>".
    std::vector<std::string> applied;
    // Whether the screen ends up taller than wide, whichever way the device was held at the start.
    bool portraitAtEnd;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes.
void PrintTo(const OrientationCase& c, std::ostream* out) { *out << c.name; }

// Landscape counts only when both sides are allowed; a rule that allows just one of them reads
// "portrait only".
std::string Describe(const Engine::OrientationRules& rules) {
    return std::string(Engine::ScreenOrientationName(rules.orientation)) +
           (rules.autorotateToLandscapeLeft && rules.autorotateToLandscapeRight ? " landscape" : " portrait only");
}

// Width and height are given as the device is held, so a phone on its side is 1920 x 1080.
Engine::ScreenInfo Device(int width, int height, float dpi, Engine::ScreenOrientation held) {
    Engine::ScreenInfo screen;
    screen.width = width;
    screen.height = height;
    screen.dpi = dpi;
    screen.deviceOrientation = held;
    return screen;
}

class LoaderOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(LoaderOrientationTest, aTabletMayTurnToLandscapeAndAPhoneStartedSidewaysIsTurnedUprightForOneFrame) {
    const OrientationCase& c = GetParam();
    // The app starts on the case's screen before the view exists, since the view decides its rules
    // from the screen it finds at start.
    Engine::Headless::TestApp app(c.screen);
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(1);
    GameObject& object = GameObject::Create("LoaderView");
    GameObject& cover = GameObject::Create("Cover", &object);
    GameObject::Create("Tip", &GameObject::Create("TipContainer", &cover)).AddComponent<Engine::TextLabel>();
    object.AddComponent<LoaderView>();
    // Enough frames for the sideways phone to pass through both steps, the fixed portrait and the
    // return to automatic rotation.
    app.RunFrames(4);

    std::vector<std::string> applied;
    // The backend keeps the rules in the order they were applied, so the comparison also catches a
    // swapped or repeated step.
    for (const auto& rules : app.Backend().AppliedOrientations()) applied.push_back(Describe(rules));
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(Engine::Screen::Width() < Engine::Screen::Height(), c.portraitAtEnd);
}

using Engine::ScreenOrientation;
// The phones measure about 5.0 inches (2203 pixels at 440 dpi), below the 6.6 inch tablet limit.
// An empty list means the view must not touch the orientation at all.
INSTANTIATE_TEST_SUITE_P(
    Devices, LoaderOrientationTest,
    ::testing::Values(
        // A phone held upright is left as the build has it: no rule changes.
        OrientationCase{"PhoneUpright", Device(1080, 1920, 440, ScreenOrientation::Portrait), {}, true},
        OrientationCase{"PhoneUpsideDown", Device(1080, 1920, 440, ScreenOrientation::PortraitUpsideDown), {}, true},
        // Fixed to portrait for a frame, then automatic rotation without landscape.
        OrientationCase{"PhoneSideways",
                        Device(1920, 1080, 440, ScreenOrientation::LandscapeLeft),
                        {"Portrait portrait only", "AutoRotation portrait only"},
                        true},
        // 2048 x 2732 pixels at 264 dpi: a 12.9 inch tablet, allowed to stay in landscape.
        OrientationCase{"TabletSideways",
                        Device(2732, 2048, 264, ScreenOrientation::LandscapeRight),
                        {"AutoRotation landscape"},
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tavorin::Tessaro::Loader::View
