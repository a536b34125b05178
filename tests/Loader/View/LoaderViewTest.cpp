// The loading cover: tips by level, the fades, and the tablet rule.
#include <gtest/gtest.h>

#include "Engine/Headless/TestApp.h"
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
    LoaderView& Make(int levelNumber) {
        Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(levelNumber);
        GameObject& object = GameObject::Create("LoaderView");
        GameObject& cover = GameObject::Create("Cover", &object);
        cover.AddComponent<Engine::SpriteRenderer>();
        GameObject::Create("Tip", &GameObject::Create("TipContainer", &cover)).AddComponent<Engine::TextLabel>();
        auto& view = object.AddComponent<LoaderView>();
        app.RunFrames(1);  // Start shows the cover
        return view;
    }
    Engine::Headless::TestApp app;
    Shared::Model::CapturedLog log;
};

TEST_F(LoaderViewTest, belowLevelEightNoTipShowsAndAtLevelTenOneDoes) {
    auto& early = Make(7);
    EXPECT_TRUE(early.visible());
    EXPECT_TRUE(early.coverTipText()->text.empty());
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
    auto fadeIn = view.StartRoutine(view.FadeInCoverCo());
    EXPECT_FALSE(fadeIn.IsRunning());
    EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "FadeInCoverCo - skipped"));

    auto fadeOut = view.StartRoutine(view.FadeOutCoverCo());
    ASSERT_TRUE(app.RunUntil([&] { return !fadeOut.IsRunning(); }, 60));
    EXPECT_FALSE(view.visible());
    EXPECT_FLOAT_EQ(sprite->color.a, 0);

    fadeIn = view.StartRoutine(view.FadeInCoverCo());
    EXPECT_TRUE(view.visible());
    EXPECT_FLOAT_EQ(sprite->color.a, 0);
    ASSERT_TRUE(app.RunUntil([&] { return !fadeIn.IsRunning(); }, 30));
    EXPECT_FLOAT_EQ(sprite->color.a, 1);
    EXPECT_TRUE(view.coverTipText()->text.empty());
}

TEST(LoaderViewDeviceTest, aTabletIsSixPointSixInchesOrMoreAndTwoPhoneModelsAreForcedSmaller) {
    EXPECT_TRUE(LoaderView::IsTablet(6.6f));
    EXPECT_FALSE(LoaderView::IsTablet(6.59f));
    EXPECT_NEAR(LoaderView::GetDeviceDiagonalSizeInInches("Pixel", 1080, 1920, 440), 5.006f, 0.01f);
    EXPECT_FLOAT_EQ(LoaderView::GetDeviceDiagonalSizeInInches("iPhone10,3", 1125, 2436, 100), 5.8f);
    EXPECT_GT(LoaderView::GetDeviceDiagonalSizeInInches("Unknown", 1080, 1920, 0), 0);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Loader::View
