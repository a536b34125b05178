/*
 * Assembles the pause popup from the shared layout helpers inside one callback given to AddPopup.
 * The ribbon title and the level name are created empty, while the fixed texts are set here.
 */
#include "Scenes/Popups/PausePopupBuilder.h"

#include "Main/View/Common/LevelGroupTypeCharacterView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Scenes/Popups/ContinueOfferPopups.h"
#include "Scenes/Popups/Layouts/PopupLayouts.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

void PausePopupBuilder::Build(GameObject& popupManager) {
    using View = Main::View::PausePopup::PausePopupView;
    using Parts = View::Parts;
    // The lambda captures nothing and can still use height, because that is a constexpr local of
    // its own.
    SceneBuilding::AddPopup<View>(popupManager, "PausePopup", [](GameObject& content) {
        constexpr float height = 900;
        PopupLayouts::AddPanel(content, {880, height});
        PopupLayouts::AddTitle(content, "", height);
        PopupLayouts::AddText(content, "Paused", "Paused", {0, 280}, {700, 70}, 48);
        PopupLayouts::AddText(content, Parts::LEVEL_NAME, "", {0, 200}, {700, 70}, 40);
        // The three pictures share one place and size and none is hidden here, so showing more
        // than one would stack them.
        GameObject& character = SceneBuilding::AddUi(content, "Character", {0, 60}, {200, 200});
        PopupLayouts::AddPicture(character, "Map", "Pictures/Squirrel", {0, 0}, {180, 180});
        PopupLayouts::AddPicture(character, "LevelEvent", "Pictures/Balloon", {0, 0}, {180, 180});
        PopupLayouts::AddPicture(character, "Unknown", "Pictures/Star", {0, 0}, {180, 180});
        character.AddComponent<Main::View::Common::LevelGroupTypeCharacterView>();
        ContinueOfferPopups::AddGiveUpInfo(content, {0, -110});
        GameObject& buttons = PopupLayouts::AddButtons(
            content, {{Parts::GIVE_UP, "Give up", "UI/ButtonOrange"}, {Parts::CONTINUE, "Continue", "UI/ButtonGreen"}},
            -320);
        buttons.FindChild(Parts::GIVE_UP)->AddComponent<Shared::View::UI::ButtonSound>();
        buttons.FindChild(Parts::CONTINUE)->AddComponent<Shared::View::UI::ButtonSound>();
        // The height follows the constant, 900 / 2 - 40 = 410. The 400 is 880 / 2 - 40 written
        // out, so it must be changed by hand if the panel's width changes.
        SceneBuilding::AddCloseButton(content, {400, height / 2 - 40});
    });
}

}  // namespace Tavorin::Tessaro::Scenes
