// The magnet pull lands exactly on its target once its time is up and then sleeps.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
#include "Shared/View/MagnetPullComponent.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

TEST(MagnetPullComponentTest, aOneSecondPullReachesItsTargetOnTheFirstFrameAfterASecondAndStops) {
    Engine::Headless::TestApp app;
    auto& object = Engine::GameObject::Create("Coin");
    auto& magnet = object.AddComponent<MagnetPullComponent>();
    EXPECT_FALSE(magnet.Enabled());
    app.RunFrames(1);
    magnet.PullTo({3, 4, 0}, 0.05f, 0.9f, 1);
    app.AdvanceGameSeconds(0.5f);
    EXPECT_NE(object.GetTransform().Position(), (Engine::Vector3{3, 4, 0}));
    app.AdvanceGameSeconds(0.5f);
    app.RunFrames(1);
    EXPECT_EQ(object.GetTransform().Position(), (Engine::Vector3{3, 4, 0}));
    EXPECT_FALSE(magnet.Enabled());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View
