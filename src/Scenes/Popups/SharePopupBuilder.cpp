/*
 * Builds the share popup: a panel, a framed window onto a tall picture, the share button and the
 * close button. The picture is larger than the window, and a rectangular mask cuts off the rest.
 * The share button is an instance of a shared template, renamed and resized for this popup.
 */
#include "Scenes/Popups/SharePopupBuilder.h"

#include "Engine/Rendering/RawImage.h"
#include "Engine/Rendering/RectMask.h"
#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/ObjectTemplates.h"
#include "Main/View/ShareScreenshotPopup/ShareScreenshotPopupView.h"
#include "Scenes/Main/SocialTemplates.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using View = Main::View::ShareScreenshotPopup::ShareScreenshotPopupView;

constexpr float kHeight = 1380;
// The screenshot keeps the screen's proportions (9:16) and shows its upper middle, where the
// ranking's list is.
constexpr Engine::Vector2 kWindow{640, 860};
// The full height at the window's width: 640 * 16 / 9 is about 1138.
constexpr Engine::Vector2 kPicture{640, 1138};

void Build(GameObject& content) {
    PopupLayouts::AddPanel(content, {880, kHeight});
    PopupLayouts::AddTitle(content, View::SHARE_TITLE, kHeight);
    // The extra 24 leaves a border of 12 on each side of the window.
    GameObject& frame = SceneBuilding::AddUi(content, "Frame", {0, 50}, {kWindow.x + 24, kWindow.y + 24});
    SceneBuilding::AddImage(frame, "UI/Frame", Engine::Image::Type::Sliced).raycastTarget = false;
    GameObject& mask = SceneBuilding::AddUi(content, View::Parts::MASK, {0, 50}, kWindow);
    mask.AddComponent<Engine::RectMask>();
    GameObject& holder = SceneBuilding::AddUi(mask, View::Parts::SCREENSHOT_HOLDER, {0, 0}, kPicture);
    auto& rect = *holder.GetComponent<Engine::RectTransform>();
    // Anchor and pivot at the top centre make the offset below count from the window's upper edge.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    // Raised by 60, the picture shows its rows from 60 to 920; the mask hides the 60 above and the
    // 218 below.
    rect.anchoredPosition = {0, 60};
    holder.AddComponent<Engine::RawImage>().raycastTarget = false;
    GameObject& share = Engine::ObjectTemplates::Instantiate(SocialTemplates::SHARE_BUTTON, &content);
    // The instance takes the name from the view's Parts in place of the template's.
    share.SetName(View::Parts::BUTTON);
    auto& shareRect = *share.GetComponent<Engine::RectTransform>();
    shareRect.anchoredPosition = {0, -kHeight / 2 + 130};
    shareRect.sizeDelta = {380, 130};
    SceneBuilding::AddCloseButton(content, {400, kHeight / 2 - 40});
}

}  // namespace

void SharePopupBuilder::Build(GameObject& popupManager) {
    // The qualifier is needed: inside this member function a plain Build would name the member and
    // not the function above.
    SceneBuilding::AddPopup<View>(popupManager, "ShareScreenshotPopup", Scenes::Build);
}

}  // namespace Tavorin::Tessaro::Scenes
