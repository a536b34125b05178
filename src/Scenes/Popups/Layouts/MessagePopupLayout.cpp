/*
 * Fills a popup from a Content description, from the panel to the buttons, with fixed places on a
 * sheet 880 by 900.
 */
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"

#include "Main/View/PopupParts.h"

namespace Tavorin::Tessaro::Scenes {

void MessagePopupLayout::Fill(Engine::GameObject& popupContent, const Content& content) {
    constexpr float kHeight = 900;
    PopupLayouts::AddPanel(popupContent, {880, kHeight});
    PopupLayouts::AddTitle(popupContent, content.titleKey, kHeight);
    // Without a picture its space, 20 to 280, stays blank: the text keeps its place below.
    if (!content.picture.empty())
        PopupLayouts::AddPicture(popupContent, Main::View::PopupParts::PICTURE, content.picture, {0, 150}, {260, 260});
    PopupLayouts::AddText(popupContent, Main::View::PopupParts::DESCRIPTION, content.descriptionKey, {0, -120},
                          {740, 240}, 40);
    PopupLayouts::AddButtons(popupContent, content.buttons, -330);
    // 40 inside the corner at (440, 450).
    if (content.closeButton) SceneBuilding::AddCloseButton(popupContent, {400, kHeight / 2 - 40});
}

}  // namespace Tavorin::Tessaro::Scenes
