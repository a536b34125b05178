// Screen and world conversion of the main camera at two screen sizes: a point keeps its
// world position when the screen changes, and the frame's camera view agrees with the camera.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

struct ScreenCase {
    const char* name;
    ScreenInfo screen;
    Vector2 screenPoint;
    Vector3 expectedWorld;  // camera at (2, -1) with orthographic size 5
};

void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }

class CameraConversion : public testing::TestWithParam<ScreenCase> {};

TEST_P(CameraConversion, screenToWorldAndBackAtThisScreenSize) {
    const ScreenCase& c = GetParam();
    Headless::TestApp app(c.screen);
    Camera& camera = app.MainCamera();
    camera.GetTransform().SetLocalPosition({2, -1, -10});
    camera.orthographicSize = 5;
    app.RunFrames(1);

    const Vector3 world = camera.ScreenToWorld(c.screenPoint);
    EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-4);
    EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-4);
    const Vector2 back = camera.WorldToScreen(world);
    EXPECT_NEAR(back.x, c.screenPoint.x, 1e-3);
    EXPECT_NEAR(back.y, c.screenPoint.y, 1e-3);
    EXPECT_FLOAT_EQ(camera.WorldUnitsPerPixel(), 10.0f / c.screen.height);

    // The drawn frame carries the same view, and converts the same way.
    ASSERT_TRUE(app.LastFrame().camera.has_value());
    const CameraView& view = *app.LastFrame().camera;
    const Vector2 viaView = view.WorldToScreen(world, c.screen.width, c.screen.height);
    EXPECT_NEAR(viaView.x, c.screenPoint.x, 1e-3);
    EXPECT_NEAR(viaView.y, c.screenPoint.y, 1e-3);
    const Vector3 viaViewWorld = view.ScreenToWorld(c.screenPoint, c.screen.width, c.screen.height);
    EXPECT_NEAR(viaViewWorld.x, c.expectedWorld.x, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CameraConversion,
    testing::Values(
        // The screen's centre is the camera's position on every screen.
        ScreenCase{"PhoneCentre", {1080, 1920, 440}, {540, 960}, {2, -1, 0}},
        ScreenCase{"TabletCentre", {1536, 2048, 264}, {768, 1024}, {2, -1, 0}},
        // The top edge is orthographicSize above the camera; the width follows the aspect.
        ScreenCase{"PhoneTopRight", {1080, 1920, 440}, {1080, 1920}, {2 + 5 * 1080.0f / 1920, 4, 0}},
        ScreenCase{"TabletTopRight", {1536, 2048, 264}, {1536, 2048}, {2 + 5 * 1536.0f / 2048, 4, 0}},
        ScreenCase{"PhoneBottomLeft", {1080, 1920, 440}, {0, 0}, {2 - 5 * 1080.0f / 1920, -6, 0}},
        ScreenCase{"TabletQuarter", {1536, 2048, 264}, {384, 512}, {2 - 2.5f * 1536.0f / 2048, -3.5f, 0}}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
