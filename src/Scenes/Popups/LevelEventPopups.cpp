#include "Scenes/Popups/LevelEventPopups.h"

#include "Main/View/LevelEventIntroPopup/LevelEventIntroPopupView.h"
#include "Scenes/Popups/Layouts/MessagePopupLayout.h"
#include "Scenes/Popups/Layouts/TimerPlate.h"
#include "Shared/View/UI/ButtonSound.h"

namespace Tavorin::Tessaro::Scenes {

using Engine::GameObject;

void LevelEventPopups::Build(GameObject& popupManager) {
    using Main::View::LevelEventIntroPopup::LevelEventIntroPopupView;
    using Parts = LevelEventIntroPopupView::Parts;

    MessagePopupLayout::Content intro;
    intro.titleKey = "Level Event";
    intro.picture = "Pictures/Balloon";
    intro.descriptionKey = "Play the eight levels of the event's map with balloons. Gifts wait on the way!";
    intro.buttons = {{Parts::BUTTON, "Play"}};
    SceneBuilding::AddPopup<LevelEventIntroPopupView>(popupManager, "LevelEventIntroPopup", [&](GameObject& content) {
        MessagePopupLayout::Fill(content, intro);
        TimerPlate::Add(content, Parts::TIMER);
        content.FindChild(Parts::BUTTONS)->FindChild(Parts::BUTTON)->AddComponent<Shared::View::UI::ButtonSound>();
    });
}

}  // namespace Tavorin::Tessaro::Scenes
