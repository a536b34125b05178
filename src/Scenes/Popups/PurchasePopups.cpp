/*
 * Builds the waiting popup and the failed-purchase popup on the shared message layout. The first
 * needs nothing beyond its Content and goes through Add; the second uses AddPopup and Fill, which
 * gives a place to put a sound on its OK button.
 */
#include "Scenes/Popups/PurchasePopups.h"

#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/PurchaseFailedPopup/PurchaseFailedPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

void PurchasePopups::Build(GameObject& popupManager) {
    using Main::View::LoadingPopup::LoadingPopupView;
    using Main::View::PurchaseFailedPopup::PurchaseFailedPopupView;

    // Nothing to press: whoever waits closes it.
    MessagePopupLayout::Content loading;
    loading.titleKey = "Please wait";
    loading.picture = "Pictures/Hourglass";
    loading.descriptionKey = "One moment, the answer is on its way.";
    // With no buttons listed either, the popup's content offers the player no way to dismiss it.
    loading.closeButton = false;
    MessagePopupLayout::Add<LoadingPopupView>(popupManager, "LoadingPopup", loading);

    // The texts are the failure's, set as it opens.
    MessagePopupLayout::Content failed;
    failed.titleKey = "Purchase failed";
    failed.picture = "Pictures/Warning";
    failed.buttons = {{PurchaseFailedPopupView::Parts::OK_BUTTON, "OK"}};
    // Fill comes before the lookup, which uses its results unchecked. The reference to failed is
    // valid only until Build returns.
    SceneBuilding::AddPopup<PurchaseFailedPopupView>(popupManager, "PurchaseFailedPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, failed);
        content.FindChild(PurchaseFailedPopupView::Parts::BUTTONS)
            ->FindChild(PurchaseFailedPopupView::Parts::OK_BUTTON)
            ->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace Tavorin::Tessaro::Scenes
