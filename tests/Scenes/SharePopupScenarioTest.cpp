// Sharing a screenshot from the share popup through the game's scenes: the popup shows the
// picture it was opened with, its button hands the picture with the translated text and the
// highscore link to the share sheet and closes, and once closed it lets go of the picture; the
// close button shares nothing; without a link address the text goes alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Backends/PictureRenderer.h"
#include "Engine/Services/OnlineServices.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Scenes/GameFlowHarness.h"
#include "Scenes/MapEntrySteps.h"
#include "Shared/View/UI/ShareButton.h"
#include "Shared/View/Utils/NativeShareUtil.h"
#include "TestSupport/PictureGolden.h"
#include "TestSupport/TempDirectory.h"

namespace Tavorin::Tessaro::Scenes {
namespace {

using Main::View::ShareScreenshotPopup::ShareScreenshotPopupView;
using Shared::View::Utils::NativeShareUtil;
using Testing::GameFlowHarness;

struct ShareCall {
    std::string text;
    std::filesystem::path file;
    std::string prompt;
};

class SharePopupScenarioTest : public ::testing::Test {
protected:
    SharePopupScenarioTest() {
        Engine::InstallPngEncoder();
        NativeShareUtil::SetShareSheet(
            [this](const std::string& text, const std::filesystem::path& file, const std::string& prompt) {
                shares.push_back({text, file, prompt});
            });
        game.app.Backend().SetDrawnCaptures(true);
    }
    // Runs before the members are destroyed, so the hook is gone before the list it writes to. The
    // online settings are global too: without the reset, the link address one test sets would
    // reach a test that expects none.
    ~SharePopupScenarioTest() override {
        NativeShareUtil::SetShareSheet(nullptr);
        Engine::Services::ResetOnlineToDefaults();
    }
    static std::shared_ptr<Engine::AppInfo> AppInfoIn(const std::filesystem::path& folder) {
        auto info = GameFlowHarness::ReleaseAppInfo();
        info->persistentDataPath = folder;
        return info;
    }
    // As the ranking's photo button does: the map as it is drawn, handed to the popup.
    ShareScreenshotPopupView& OpenWithScreenshot() {
        // Checks with EXPECT only, because a function that returns a reference cannot use ASSERT.
        // The wait ends after at most 300 frames.
        game.app.RunFrames(1);
        picture = NativeShareUtil::TakeScreenshot();
        EXPECT_NE(picture, nullptr);
        game.mainView()->popupOpeners().OpenShareScreenshotPopup(picture);
        auto& share = game.popups()->GetPopupView<ShareScreenshotPopupView>();
        EXPECT_TRUE(game.app.RunUntil([&] { return Testing::PopupTakesTaps(&share); }, 300));
        return share;
    }
    // A null object ends only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // the test as well.
    void Tap(const Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        game.app.TapWorld(object->GetTransform().Position());
        game.app.RunFrames(2);
    }

    // Must stay declared before the game, whose app info takes its path. Members are destroyed in
    // reverse order, so the folder also outlasts the game.
    TestSupport::TempDirectory folder;
    GameFlowHarness game{AppInfoIn(folder.path())};
    std::shared_ptr<const Engine::Texture2D> picture;
    std::vector<ShareCall> shares;
};

TEST_F(SharePopupScenarioTest, theShareButtonSharesTheShownPictureWithTheHighscoreLinkAndTheClosedPopupLetsGoOfIt) {
    Engine::Services::SetOnlineSettings(
        Engine::OnlineSettings(nlohmann::json{{"share", {{"dynamicLinkHost", "https://play.example.org/"}}}}));
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
    auto& share = OpenWithScreenshot();
    // Compares pointers, not pixels: the popup holds the very texture it was given, which the
    // release check at the end depends on.
    EXPECT_EQ(share.screenshotHolder()->pixels, picture) << "the popup shows the picture it was given";
    const auto* button = share.GetGameObject().Find(ShareScreenshotPopupView::Parts::BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<Shared::View::UI::ShareButton>(), nullptr) << "the platform's share button";
    EXPECT_TRUE(TestSupport::FrameMatchesGolden(game.app, "popups/share", {.channel = 4, .pixels = 200}));

    // The weak pointer watches the texture without keeping it alive. The fixture's own reference
    // has to go before the tap, or the texture could never expire.
    std::weak_ptr<const Engine::Texture2D> shown = picture;
    picture.reset();
    ASSERT_NO_FATAL_FAILURE(Tap(button));
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].text, "Check out my highscore in Orvandel!\nhttps://play.example.org/highscore");
    EXPECT_EQ(shares[0].prompt, "Share your highscore");
    EXPECT_EQ(shares[0].file, folder.path() / NativeShareUtil::SCREENSHOT_NAME);
    EXPECT_TRUE(std::filesystem::exists(shares[0].file)) << "written before the popup let go of the picture";
    // The view itself is still there after closing; only its references to the texture are
    // cleared.
    EXPECT_EQ(share.screenshotHolder()->pixels, nullptr);
    EXPECT_EQ(share.texture, nullptr);
    EXPECT_TRUE(shown.expired()) << "nothing holds the screenshot any more";
}

TEST_F(SharePopupScenarioTest, closingSharesNothingAndWithoutALinkAddressTheTextGoesAlone) {
    ASSERT_NO_FATAL_FAILURE(Testing::EnterMapAt(game, 8));
    auto& share = OpenWithScreenshot();
    share.ClosePressed();
    ASSERT_TRUE(game.RunUntilMapTakesTaps());
    EXPECT_TRUE(shares.empty());
    EXPECT_EQ(share.texture, nullptr);
    // No online settings were set in this test, so the text ends without the line break and link
    // that the sharing test expects.
    EXPECT_EQ(ShareScreenshotPopupView::ShareText(), "Check out my highscore in Orvandel!");
}

}  // namespace
}  // namespace Tavorin::Tessaro::Scenes
