// Fitting a panel to the safe area: the first frame always applies it, an unchanged area is
// applied once, a change is followed in the next frame, and a missing panel is reported.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Shared/View/SetCanvasBounds.h"
#include "Shared/View/Utils/ScreenUtil.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace {

using Engine::GameObject;

// Gives the headless backend a screen with chosen insets, runs frames and checks the anchors of
// the fitted panel. How often the component acts is read from the log: SetUp keeps the lines that
// report an applied area or a missing panel, and the tests count them. A second suite, driven by a
// table and with an app of its own for each case, checks the rectangle that ScreenUtil works out
// from the insets.
class SetCanvasBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        logged = Engine::Services::Log().OnLine().Subscribe([this](const Engine::LogLine& line) {
            // rfind with position 0 can match only at the start, so this tests for a prefix.
            if (line.message.rfind("ApplySafeArea: ", 0) == 0 || line.message.rfind("Panel is null: ", 0) == 0)
                lines.push_back(line);
        });
    }
    void SetScreen(float left, float bottom, float right, float top) {
        // The insets are distances in from each edge, in pixels of this 1000 by 2000 screen.
        Engine::ScreenInfo screen;
        screen.width = 1000;
        screen.height = 2000;
        screen.safeLeft = left;
        screen.safeBottom = bottom;
        screen.safeRight = right;
        screen.safeTop = top;
        app.Backend().SetScreen(screen);
    }

    Engine::Headless::TestApp app;
    std::vector<Engine::LogLine> lines;
    // Declared last and so destroyed first, before the vector that its handler writes to.
    Engine::Subscription logged;
};

TEST_F(SetCanvasBoundsTest, appliesTheSafeAreaOnTheFirstFrameOnlyOnceAndFollowsAChange) {
    SetScreen(0, 0, 0, 0);
    auto& panel = GameObject::Create("Panel").AddComponent<Engine::RectTransform>();
    auto& bounds = GameObject::Create("Canvas").AddComponent<SetCanvasBounds>();
    // Setting the panel after the component was added is early enough: the single line counted
    // below shows that adding it neither applies the area nor reports a missing panel.
    bounds.panel = Engine::Ref<Engine::RectTransform>(panel);
    app.RunFrames(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(panel.anchorMin, (Engine::Vector2{0, 0}));
    EXPECT_EQ(panel.anchorMax, (Engine::Vector2{1, 1})) << "a full-screen safe area";

    SetScreen(100, 200, 50, 100);  // a notch on top, a bar below
    app.RunFrames(2);
    ASSERT_EQ(lines.size(), 2u);
    // Left 100 / 1000 and bottom 200 / 2000 both give 0.1; right 1 - 50 / 1000 and top 1 - 100 /
    // 2000 both give 0.95.
    EXPECT_FLOAT_EQ(panel.anchorMin.x, 0.1f);
    EXPECT_FLOAT_EQ(panel.anchorMin.y, 0.1f);
    EXPECT_FLOAT_EQ(panel.anchorMax.x, 0.95f);
    EXPECT_FLOAT_EQ(panel.anchorMax.y, 0.95f);
}

TEST_F(SetCanvasBoundsTest, aMissingPanelIsReportedOncePerChange) {
    TestSupport::ExpectedErrorLog expectedErrors;
    SetScreen(0, 0, 0, 0);
    auto& bounds = GameObject::Create("Canvas").AddComponent<SetCanvasBounds>();
    (void)bounds;
    app.RunFrames(3);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].message, "Panel is null: Canvas");
    EXPECT_EQ(lines[0].level, Engine::LogLevel::Error);
}

struct SafeAreaCase {
    // This becomes part of the test's name, so it has to be unique and free of spaces.
    const char* name;
    float left, bottom, right, top;
    Engine::RectF expected;
};

void PrintTo(const SafeAreaCase& c, std::ostream* out) { *out << c.name; }

class ScreenUtilSafeArea : public ::testing::TestWithParam<SafeAreaCase> {};

TEST_P(ScreenUtilSafeArea, isTheScreenLessItsInsetsAndNeverNegative) {
    Engine::Headless::TestApp app;
    Engine::ScreenInfo screen;
    screen.width = 100;
    screen.height = 200;
    screen.safeLeft = GetParam().left;
    screen.safeBottom = GetParam().bottom;
    screen.safeRight = GetParam().right;
    screen.safeTop = GetParam().top;
    app.Backend().SetScreen(screen);
    app.RunFrames(1);
    EXPECT_EQ(Tavorin::Tessaro::Shared::View::Utils::ScreenUtil::safeArea(), GetParam().expected);
}

// The expected rectangle is x, y, width and height. Insets of 80 on both sides of a width of 100
// would leave -60, which becomes 0 while x stays 80. Negative insets count as 0, so the area never
// grows past the screen.
INSTANTIATE_TEST_SUITE_P(
    Insets, ScreenUtilSafeArea,
    ::testing::Values(SafeAreaCase{"NoneOnTheDesktop", 0, 0, 0, 0, {0, 0, 100, 200}},
                      SafeAreaCase{"NotchAndBar", 0, 20, 0, 30, {0, 20, 100, 150}},
                      SafeAreaCase{"WiderThanTheScreen", 80, 0, 80, 0, {80, 0, 0, 200}},
                      SafeAreaCase{"NegativeReport", -10, -5, 0, 0, {0, 0, 100, 200}}),
    [](const ::testing::TestParamInfo<SafeAreaCase>& info) { return info.param.name; });

}  // namespace
