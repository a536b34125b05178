/*
 * Shows a screenshot and starts the platform share for it. The opener sets the texture, Open puts
 * it into the holder image, and a press starts the share routine on the main view and closes the
 * popup. CloseFinished then drops the picture.
 */
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"

#include "Engine/Services/OnlineServices.h"
#include "Engine/UI/Button.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/NativeShareUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ShareScreenshotPopup {

using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::RequirePart;
using ::Tavorin::Tessaro::Shared::View::Utils::NativeShareUtil;

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<ShareScreenshotPopupView>();
}
}  // namespace

ShareScreenshotPopupView::ShareScreenshotPopupView() { SetVisibleCurrencyViewTypes(nullptr); }

void ShareScreenshotPopupView::Awake() {
    PopupView::Awake();
    screenshotHolder_ = RequirePart<Engine::RawImage>(*this, {Parts::MASK, Parts::SCREENSHOT_HOLDER});
    if (auto* button = RequirePart<Engine::Button>(*this, Parts::BUTTON))
        buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void ShareScreenshotPopupView::Open() {
    PopupView::Open();
    // The texture is read only at this point, so the opener has to set it before calling Open; one
    // set later would not be shown.
    if (auto* holder = screenshotHolder_.Get()) holder->pixels = texture;
}

void ShareScreenshotPopupView::CloseFinished() {
    PopupView::CloseFinished();
    // The holder image and the member each share ownership of the picture, so both have to let go
    // before its memory can be freed.
    if (auto* holder = screenshotHolder_.Get()) holder->pixels.reset();
    texture.reset();
}

std::string ShareScreenshotPopupView::ShareText() {
    std::string text = L10n::GetString(SHARE_TEXT);
    std::string host = Engine::Services::Online().String(SETTINGS_SECTION, HOST_SETTING);
    if (host.empty()) {
        log().Warning("No link address in the settings - the highscore is shared without a link");
        return text;
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes are stripped because LINK_PATH brings its own: the host "example//" ends up
    // as "example/highscore" on the second line.
    return text + "\n" + host + LINK_PATH;
}

void ShareScreenshotPopupView::ButtonPressed() {
    // When ActOnce refuses, the press does nothing at all, not even close the popup.
    if (!ActOnce()) return;
    auto* main = MainView::instance();
    // Without a main view to run the routine, or without a picture, nothing is shared and the
    // popup still closes.
    if (main && texture)
        main->StartRoutine(NativeShareUtil::ShareTextureCo(texture, ShareText(), L10n::GetString(SHARE_TITLE)));
    Close();
}

}  // namespace Tavorin::Tessaro::Main::View::ShareScreenshotPopup
