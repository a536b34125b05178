#pragma once
// Typed text on its way from the backend to the selected input field. The backend pushes
// what the keyboard (or the phone's on-screen keyboard) produced; the event system hands it
// to the selected object once a frame. While something wants text, the backend shows the
// on-screen keyboard (SDL_StartTextInput) and stops it when nothing does.
#include <string>
#include <vector>

#include "Engine/UI/EventHandlers.h"

namespace Engine {

class TextInput {
public:
    struct Entry {
        bool isKey = false;
        std::string text;
        EditKey key = EditKey::Backspace;
    };

    static void PushText(std::string utf8);
    static void PushKey(EditKey key);
    // Everything pushed since the last call, oldest first.
    static std::vector<Entry> Take();

    static bool Wanted();
    static void SetWanted(bool wanted);
    static void Reset();
};

}  // namespace Engine
