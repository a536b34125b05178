/*
 * Builds three message popups under the popup manager, each described by a Content value and
 * handed to one shared template. The template lets the message layout fill the popup, then adds
 * what that call leaves to it: an optional timer plate and a ButtonSound on each button. Button
 * and timer names come from the view classes, so a view and its objects are tied by the same
 * constants.
 */
#include "Scenes/Popups/OrbEventPopups.h"

#include <string>

#include "Main/View/ClaimFailedPopup/ClaimFailedPopupView.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"
#include "Main/View/OrbEventIntroPopup/OrbEventIntroPopupView.h"
#include "Main/View/PopupParts.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/TimerPlate.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;
using Main::View::PopupParts;

// T is the view class the popup is made for. A null timerName, the default, leaves the timer plate
// out.
template <typename T>
void AddMessage(GameObject& popupManager, const std::string& popupName, const MessagePopupLayout::Content& message,
                const char* timerName = nullptr) {
    // The callback captures by reference, and message is a local of Build, so it must run before
    // this call returns.
    SceneBuilding::AddPopup<T>(popupManager, popupName, [&](GameObject& content) {
        MessagePopupLayout::Fill(content, message);
        if (timerName) TimerPlate::Add(content, timerName);
        // Fill has to come first, because the buttons are looked up by name and the results are
        // used unchecked.
        for (const auto& button : message.buttons)
            content.FindChild(PopupParts::BUTTONS)->FindChild(button.name)->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace

void OrbEventPopups::Build(GameObject& popupManager) {
    using Main::View::ClaimFailedPopup::ClaimFailedPopupView;
    using Main::View::OrbEventCalculatingPopup::OrbEventCalculatingPopupView;
    using Main::View::OrbEventIntroPopup::OrbEventIntroPopupView;

    MessagePopupLayout::Content intro;
    intro.titleKey = "Competition";
    intro.picture = "Pictures/Trophy";
    intro.descriptionKey = "Collect orbs in your map levels and climb the ranking of your group. The best win diamonds!";
    intro.buttons = {{OrbEventIntroPopupView::Parts::BUTTON, "Play"}};
    AddMessage<OrbEventIntroPopupView>(popupManager, "OrbEventIntroPopup", intro, OrbEventIntroPopupView::Parts::TIMER);

    MessagePopupLayout::Content calculating;
    calculating.titleKey = "Results";
    calculating.picture = "Pictures/Hourglass";
    calculating.descriptionKey = "The competition is over. The results are being calculated.";
    calculating.buttons = {{OrbEventCalculatingPopupView::Parts::BUTTON, "OK"}};
    AddMessage<OrbEventCalculatingPopupView>(popupManager, "OrbEventCalculatingPopup", calculating,
                                             OrbEventCalculatingPopupView::Parts::TIMER);

    MessagePopupLayout::Content claimFailed;
    claimFailed.titleKey = "Claim failed";
    claimFailed.picture = "Pictures/Warning";
    claimFailed.descriptionKey = "Your reward could not be claimed. Please check if you're online and try again.";
    claimFailed.buttons = {{ClaimFailedPopupView::Parts::BUTTON, "OK"}};
    // No timer name is passed, so this popup gets no countdown, unlike the two above.
    AddMessage<ClaimFailedPopupView>(popupManager, "ClaimFailedPopup", claimFailed);
}

}  // namespace Tavorin::Tessaro::Scenes
