#pragma once
// The player's name as others see it: typed into the field as it comes (at most 40
// characters), stored unchanged on OK, which needs at least one character. A player without a
// name who is connected to the social network is offered its first name. Opened from the
// profile popup, and with its note ("Info") by the competition's intro, which it closes on OK.
// The field's label shows the text with a blinking caret where the next character goes.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::EnterNamePopup {

class EnterNamePopupView final : public PopupView {
public:
    // INPUT_FIELD shows its text in TEXT; BUTTON is OK; INFO the competition's note.
    struct Parts : PopupView::Parts {
        static constexpr const char* INPUT_FIELD = "InputField";
        static constexpr const char* BUTTON = "Button";
        static constexpr const char* INFO = "Info";
    };
    static constexpr int MAX_NAME_LENGTH = 40;
    static constexpr const char* CARET = "|";
    static constexpr const char* ORB_EVENT_INTRO_POPUP = "OrbEventIntroPopupView";

    // Set by the opener.
    bool showInfo = false;

    EnterNamePopupView() = default;
    EnterNamePopupView(const EnterNamePopupView& other) : PopupView(other), showInfo(other.showInfo) {}

    void Open() override;
    // Brings the keyboard up: the field takes the focus with the caret at the end.
    void OpenFinished() override;
    // OK is pressable iff the field holds a character; the field's text is shown.
    void UpdateState();
    // Follows the caret's blink and moves.
    void Update() override;
    void ButtonPressed();

    Engine::InputField* inputField() const { return inputField_.Get(); }
    Engine::Button* button() const { return button_.Get(); }
    Engine::GameObject* info() const { return info_.Get(); }
    Engine::TextLabel* text() const { return text_.Get(); }

protected:
    void Awake() override;

private:
    std::string ShownText() const;
    int CaretToShow() const;
    void ShowText();

    Engine::Ref<Engine::InputField> inputField_;
    Engine::Ref<Engine::TextLabel> text_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::GameObject> info_;
    Engine::Subscription valueChanged_;
    Engine::Subscription okClick_;
    // The caret as last shown: its place in characters, or -1 while it is off.
    int shownCaret_ = -1;
};

}  // namespace Tavorin::Tessaro::Main::View::EnterNamePopup
