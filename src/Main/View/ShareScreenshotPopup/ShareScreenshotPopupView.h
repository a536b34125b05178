#pragma once
// Shows the screenshot of the ranking the photo button took and hands it with a text to the
// platform's share sheet. The share runs on the main view, so it outlives the popup; the
// popup lets go of the picture once it has closed.
#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::ShareScreenshotPopup {

class ShareScreenshotPopupView final : public PopupView {
public:
    // SCREENSHOT_HOLDER in MASK; BUTTON shares.
    struct Parts : PopupView::Parts {
        static constexpr const char* MASK = "Mask";
        static constexpr const char* SCREENSHOT_HOLDER = "ScreenshotHolder";
        static constexpr const char* BUTTON = "Button";
    };
    static constexpr const char* SHARE_TEXT = "Check out my highscore in Orvandel!";
    static constexpr const char* SHARE_TITLE = "Share your highscore";
    static constexpr const char* LINK_PATH = "/highscore";
    // The online setting with the address the link starts with ("share": "dynamicLinkHost").
    static constexpr const char* SETTINGS_SECTION = "share";
    static constexpr const char* HOST_SETTING = "dynamicLinkHost";

    // Set by the opener; the popup holds it until it has closed.
    std::shared_ptr<const Engine::Texture2D> texture;

    ShareScreenshotPopupView();
    ShareScreenshotPopupView(const ShareScreenshotPopupView& other) : PopupView(other) {}

    void Open() override;
    void CloseFinished() override;
    void ButtonPressed();

    // The translated text with the link on its own line; without a link address in the
    // settings, the text alone.
    static std::string ShareText();
    Engine::RawImage* screenshotHolder() const { return screenshotHolder_.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::RawImage> screenshotHolder_;
    Engine::Subscription buttonClick_;
};

}  // namespace Tavorin::Tessaro::Main::View::ShareScreenshotPopup
