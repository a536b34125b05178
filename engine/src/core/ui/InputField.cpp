/*
 * Edits one line of text while focused: input is applied to a decoded copy, and Change stores the
 * result and tells listeners. The text is kept as UTF-8, but caret and limit count code points, so
 * edits decode, work on indices and encode again. Focus goes through the event system's selection
 * where there is one, which calls back OnSelect and OnDeselect.
 */
#include "Engine/UI/InputField.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Utf8.h"

namespace Engine {

using Detail::DecodeUtf8;
using Detail::EncodeUtf8;

// Focus and the listeners of both events are not taken over, so a copy does not report to the
// original's listeners.
InputField::InputField(const InputField& other)
    : Component(other),
      characterLimit(other.characterLimit),
      placeholder(other.placeholder),
      caretBlinkRate(other.caretBlinkRate),
      interactable(other.interactable),
      onValidateInput(other.onValidateInput),
      text_(other.text_),
      caret_(other.caret_) {}

int InputField::Length() const { return static_cast<int>(DecodeUtf8(text_).size()); }

void InputField::SetText(const std::string& text) {
    std::u32string codePoints = DecodeUtf8(text);
    if (characterLimit > 0 && static_cast<int>(codePoints.size()) > characterLimit)
        codePoints.resize(static_cast<std::size_t>(characterLimit));
    // A negative caret means the end of the new text.
    Change(std::move(codePoints), -1);
}

void InputField::SetCaretPosition(int position) { caret_ = std::clamp(position, 0, Length()); }

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate <= 0) return true;
    const double period = 1.0 / caretBlinkRate;
    // Shown for the first half of each period, counted from focus: a rate of 0.5 gives one second
    // on, one second off.
    return std::fmod(Time::RealTime() - focusTime_, period) < period / 2;
}

void InputField::Change(std::u32string text, int caret) {
    std::string encoded = EncodeUtf8(text);
    const int length = static_cast<int>(text.size());
    caret_ = caret < 0 ? length : std::clamp(caret, 0, length);
    // The caret has moved by now, but listeners hear only of changed text, so arrow keys stay
    // silent.
    if (encoded == text_) return;
    text_ = std::move(encoded);
    onValueChanged_.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!interactable || !IsActiveAndEnabled()) return;
    if (auto* events = EventSystem::Current()) events->SetSelectedObject(&GetGameObject());
    else OnSelect();
}

void InputField::DeactivateInputField() {
    auto* events = EventSystem::Current();
    if (events && events->SelectedObject() == &GetGameObject()) events->SetSelectedObject(nullptr);
    else OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
    caret_ = Length();
}

void InputField::OnSelect() {
    if (!interactable || focused_) return;
    focused_ = true;
    focusTime_ = Time::RealTime();
    caret_ = Length();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the call, so a listener that deactivates the field again does not cause a
    // second report.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_) return;
    std::u32string text = DecodeUtf8(text_);
    int caret = std::clamp(caret_, 0, static_cast<int>(text.size()));
    for (char32_t added : DecodeUtf8(utf8)) {
        if (added < 0x20 || added == 0x7F) continue;  // one line: no control characters
        // With limit 5, "abcd", caret 2 and input "xy", x gives "abxcd" with caret 3 and y is
        // dropped.
        if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) break;
        if (onValidateInput) {
            // The validator sees characters already added from this same input; it may swap the
            // new one, or refuse it by returning 0.
            added = onValidateInput(EncodeUtf8(text), caret, added);
            if (added == 0 || added < 0x20 || added == 0x7F) continue;
        }
        text.insert(text.begin() + caret, added);
        ++caret;
    }
    Change(std::move(text), caret);
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_) return;
    std::u32string text = DecodeUtf8(text_);
    const int length = static_cast<int>(text.size());
    int caret = std::clamp(caret_, 0, length);
    switch (key) {
        case EditKey::Backspace:
            // The caret steps back first: "abc" with caret 2 loses index 1 and becomes "ac" with
            // caret 1.
            if (caret > 0) text.erase(text.begin() + --caret);
            break;
        case EditKey::Delete:
            if (caret < length) text.erase(text.begin() + caret);
            break;
        case EditKey::Left: caret = std::max(0, caret - 1); break;
        case EditKey::Right: caret = std::min(length, caret + 1); break;
        case EditKey::Home: caret = 0; break;
        case EditKey::End: caret = length; break;
        case EditKey::Submit: DeactivateInputField(); return;
    }
    Change(std::move(text), caret);
}

}  // namespace Engine
