#pragma once
// The message popup: a ribbon title, a picture, a wrapped text, one or two buttons and a close
// button. About twenty popups share it (consent, rating, news, quit, update required, the
// connection results, purchase failed, level-event over, ...). Texts are L10n keys.
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

class MessagePopupLayout {
public:
    struct Content {
        std::string titleKey{};
        std::string picture{};  // a sprite; empty for none
        std::string descriptionKey{};
        // One or two; each a child of "Buttons" with its label in "Text".
        std::vector<PopupLayouts::ButtonSpec> buttons{};
        bool closeButton = true;
    };

    // The popup `popupName` with class T under the popup manager; its content holds "Panel",
    // "Title", "Picture", "Description", "Buttons/<name>" and "CloseButton".
    template <typename T>
    static T& Add(Engine::GameObject& popupManager, const std::string& popupName, const Content& content) {
        return SceneBuilding::AddPopup<T>(popupManager, popupName,
                                          [&](Engine::GameObject& popup) { Fill(popup, content); });
    }

    static void Fill(Engine::GameObject& popupContent, const Content& content);
};

}  // namespace Tavorin::Tessaro::Scenes
