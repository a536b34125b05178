/*
 * Queues typed text and edit keys in order of arrival until Take empties the queue, in one
 * process-wide state that also holds whether text is wanted.
 */
#include "Engine/UI/TextInput.h"

#include <utility>

namespace Engine {

namespace {
struct State {
    std::vector<TextInput::Entry> entries;
    bool wanted = false;
};
State& Get() {
    static State state;
    return state;
}
}  // namespace

// The key is only a filler here, as isKey is false.
void TextInput::PushText(std::string utf8) { Get().entries.push_back({false, std::move(utf8), EditKey::Backspace}); }
void TextInput::PushKey(EditKey key) { Get().entries.push_back({true, {}, key}); }
std::vector<TextInput::Entry> TextInput::Take() { return std::exchange(Get().entries, {}); }
bool TextInput::Wanted() { return Get().wanted; }
void TextInput::SetWanted(bool wanted) { Get().wanted = wanted; }
void TextInput::Reset() { Get() = State{}; }

}  // namespace Engine
