#pragma once
// A one-line text field. A tap focuses it (the event system selects it and the backend opens
// the keyboard); typed text goes in at the caret one character at a time, each passing the
// validation callback and the character limit (in characters, not bytes; 0 for none);
// control characters never enter. OnValueChanged follows every change, OnEndEdit the end of
// editing (Return, or focus moving elsewhere). Text is UTF-8.
#include <functional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Component.h"
#include "Engine/UI/EventHandlers.h"

namespace Engine {

class InputField : public Component, public IPointerClickHandler, public ISelectHandler, public ITextInputHandler {
public:
    // Gets the text so far, the index (in characters) the new one would take and the new
    // character; returns the character to insert (possibly another one) or 0 to refuse it.
    using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;
    InputField(const InputField& other);

    int characterLimit = 0;
    std::string placeholder;
    float caretBlinkRate = 0.85f;  // blinks per second
    bool interactable = true;
    Validator onValidateInput;

    const std::string& Text() const { return text_; }
    // Replaces the text (cut to the limit); the caret goes to the end. No validation: code
    // that sets the text is trusted, the keyboard is not.
    void SetText(const std::string& text);
    int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int Length() const;  // in characters
    // Whether the caret shows at this moment (it blinks on real time while focused).
    bool CaretVisible() const;

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& utf8) override;
    void OnEditKey(EditKey key) override;

protected:
    void OnDisable() override;

private:
    void Change(std::u32string text, int caret);

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    double focusTime_ = 0;
    Event<const std::string&> onValueChanged_;
    Event<const std::string&> onEndEdit_;
};

}  // namespace Engine
