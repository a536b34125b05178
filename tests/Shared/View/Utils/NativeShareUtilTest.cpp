// Sharing a screenshot: the file in the data folder, overwritten by the next share, handed to
// the share sheet with the text, and a picture the caller lets go of meanwhile still shared.
#include "Shared/View/Utils/NativeShareUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Shared::View::Utils {
namespace {

// What the share sheet was handed in one call, kept so that the test can check it after the frames
// have run.
struct ShareCall {
    std::string text;
    std::filesystem::path file;
    std::string prompt;
};

class Sharer final : public Engine::Component {};

class NativeShareUtilTest : public ::testing::Test {
protected:
    NativeShareUtilTest() {
        Engine::InstallPngEncoder();
        auto info = std::make_shared<Engine::AppInfo>();
        info->persistentDataPath = folder.path();
        Engine::Services::SetApp(info);
        // The recorder captures this fixture, while the sheet is set through a static call and
        // would outlast it. The destructor therefore has to take it out again.
        NativeShareUtil::SetShareSheet([this](const std::string& text, const std::filesystem::path& file, const std::string& prompt) {
            shares.push_back({text, file, prompt});
        });
        app.Backend().SetDrawnCaptures(true);
    }
    ~NativeShareUtilTest() override { NativeShareUtil::SetShareSheet(nullptr); }

    // Makes a picture of one colour with three bytes a pixel: 8 by 4 gives 96 bytes, of which
    // every third, from index 0 to 93, holds the red value and the rest stay 0.
    static std::shared_ptr<const Engine::Texture2D> Solid(int width, int height, std::uint8_t red) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width * height * 3), 0);
        for (std::size_t i = 0; i < rgb.size(); i += 3) rgb[i] = red;
        return std::make_shared<const Engine::Texture2D>(width, height, std::move(rgb));
    }

    // Declared first and so destroyed last, which keeps the folder in place until the app and the
    // recorded calls are gone.
    TestSupport::TempDirectory folder;
    // The 90 by 160 screen is the size the second share's picture is expected to have.
    Engine::Headless::TestApp app{Engine::ScreenInfo{90, 160, 110}};
    Sharer& sharer = Engine::GameObject::Create("Sharer").AddComponent<Sharer>();
    std::vector<ShareCall> shares;
};

TEST_F(NativeShareUtilTest, sharingTwiceOverwritesTheOneScreenshotFile) {
    auto first = Solid(8, 4, 200);
    sharer.StartRoutine(NativeShareUtil::ShareTextureCo(first, "Play with me!", "Share via"));
    // The caller's popup lets go of its picture before the end of the frame.
    first.reset();
    app.RunFrames(2);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, "Play with me!");
    EXPECT_EQ(shares[0].prompt, "Share via");
    EXPECT_EQ(shares[0].file, folder.path() / "screenshot.png");
    // Has to be read before the second share, which writes over this file. A width of 8 identifies
    // the caller's picture.
    const auto firstPicture = Engine::LoadPng(shares[0].file.string());
    EXPECT_EQ(firstPicture.width, 8);

    sharer.StartRoutine(NativeShareUtil::ShareScreenshotCo("Again", "Share via"));
    app.RunFrames(3);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[1].file, shares[0].file);
    const auto second = Engine::LoadPng(shares[1].file.string());
    EXPECT_EQ(second.width, 90) << "the screen, in the same file";
    EXPECT_EQ(second.height, 160);
    // Counts the entries in the folder. A single one means that the second share replaced the
    // first file and left nothing else behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator{}), 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::View::Utils
