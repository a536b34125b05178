// The gallery's social page: every social button, the share button and the user picture in
// each of their looks, drawn headless at half the page's size and pinned as a picture golden.
#include <gtest/gtest.h>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Services/Services.h"
#include "SocialPage.h"
#include "TestSupport/PictureGolden.h"

namespace Tavorin::Tessaro::Tools::Gallery {
namespace {

class GallerySocialPictureTest : public ::testing::Test {
protected:
    GallerySocialPictureTest() {
        Engine::InstallPngEncoder();
        auto english = std::make_shared<Engine::AppInfo>();
        english->systemLanguage = "English";
        english->platform = "Linux";
        Engine::Services::SetApp(english);
        Engine::Services::SetClock(std::make_shared<Engine::FakeClock>());
    }
    ~GallerySocialPictureTest() override { UnregisterSocialPageNetwork(); }

    Engine::Headless::TestApp app{Engine::ScreenInfo{kSocialPageWidth / 2, kSocialPageHeight / 2, 110}};
};

TEST_F(GallerySocialPictureTest, showsEverySocialButtonInEachLook) {
    app.MainCamera().GetGameObject().SetActive(false);
    BuildSocialPage();
    app.RunFrames(10);
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(app, "gallery/social"));
}

}  // namespace
}  // namespace Tavorin::Tessaro::Tools::Gallery
