#include "PopupChoice.h"

#include <array>
#include <string_view>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Main/View/Common/MissingGoalsEndPopupView.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

// What a player reads as the way on, most wanted first.
constexpr std::array<std::string_view, 10> WAY_ON_LABELS = {"Play", "Continue", "Try Again", "Claim", "Collect",
                                                            "OK",   "Ok",       "Open",      "Great", "Accept"};
// Buttons without a text of their own: a cover that takes a tap anywhere, a plain button.
constexpr std::array<std::string_view, 4> WAY_ON_NAMES = {"ClickCover", "OkButton", "ContinueButton", "LeaveButton"};

}  // namespace

std::string PopupChoice::LabelOf(const Engine::GameObject& button) {
    for (const auto* label : button.GetComponentsInChildren<Engine::TextLabel>())
        if (label->GetGameObject().ActiveInHierarchy() && !label->text.empty()) return label->text;
    return "";
}

std::vector<ShownButton> PopupChoice::ButtonsShown(const Main::View::PopupView& popup) {
    std::vector<ShownButton> shown;
    const Engine::Button* close = popup.closeButtonButton();
    for (Engine::Button* button : popup.popupObject().GetComponentsInChildren<Engine::Button>()) {
        const Engine::GameObject& object = button->GetGameObject();
        // A button blocked for an animation or by a tutorial (all but the control it frames)
        // is not a way on while it is blocked.
        if (!object.ActiveInHierarchy() || !button->Interactable() || !button->Enabled()) continue;
        shown.push_back({button, object.Name(), LabelOf(object), button == close});
    }
    return shown;
}

bool PopupChoice::IsContinueOffer(const Main::View::PopupView& popup) {
    return dynamic_cast<const Main::View::Common::MissingGoalsEndPopupView*>(&popup) != nullptr;
}

std::optional<ShownButton> PopupChoice::Choose(const Main::View::PopupView& popup, bool acceptContinueOffer,
                                               bool tutorialStepShown, bool justLooking) {
    const auto shown = ButtonsShown(popup);
    const auto closeButton = [&]() -> std::optional<ShownButton> {
        for (const auto& button : shown)
            if (button.isClose) return button;
        return std::nullopt;
    };
    if (IsContinueOffer(popup) && !acceptContinueOffer) return closeButton();
    if (justLooking)
        if (auto close = closeButton()) return close;
    if (IsContinueOffer(popup)) {
        // The pay button of the offer shows its price.
        for (const auto& button : shown)
            if (!button.isClose && button.name == "Button") return button;
    }
    for (std::string_view wanted : WAY_ON_LABELS)
        for (const auto& button : shown)
            if (button.label == wanted) return button;
    for (std::string_view wanted : WAY_ON_NAMES)
        for (const auto& button : shown)
            if (button.name == wanted) return button;
    if (auto close = closeButton()) return close;
    if (shown.size() == 1) return shown.front();
    // A tutorial step over the popup blocks all but the controls it frames (the level-start
    // popup's power-up slots): any of them is the way on it waits for.
    if (tutorialStepShown && !shown.empty()) return shown.front();
    return std::nullopt;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
