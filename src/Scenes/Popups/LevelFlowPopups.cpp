#include "Scenes/Popups/LevelFlowPopups.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Main/View/LevelFlow/LevelEventMapPopupView.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;

// The panel every stand-in shares. The lost popup's close button leaves as its leave button does.
template <typename T>
void AddStandIn(GameObject& popupManager, const std::string& popupName, const std::string& leaveText,
                bool closeButton = false) {
    // The part names come from StandInPopupView, not from T, so every view used here has to work
    // with those names. The callback holds the arguments by reference and must run before
    // AddStandIn returns.
    SceneBuilding::AddPopup<T>(popupManager, popupName, [&](GameObject& content) {
        using Parts = Main::View::LevelFlow::StandInPopupView::Parts;
        GameObject& panel = SceneBuilding::AddUi(content, Parts::PANEL, {0, 0}, {860, 620});
        SceneBuilding::AddImage(panel, "UI/Panel", Engine::Image::Type::Sliced);
        SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Parts::TITLE, {0, 200}, {760, 110}), "", 64,
                                SceneBuilding::Hex(0x6B3A12), true);
        SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Parts::REASON, {0, 30}, {740, 180}), "", 40,
                                SceneBuilding::Hex(0x4A2C12));
        GameObject& leave = SceneBuilding::AddUi(panel, Parts::LEAVE_BUTTON, {0, -190}, {420, 130});
        SceneBuilding::AddImage(leave, "UI/ButtonGreen", Engine::Image::Type::Sliced);
        leave.AddComponent<Engine::Button>();
        SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(leave, "Text"), leaveText, 46,
                                SceneBuilding::Hex(0xFFFFFF), true);
        // Placed from the content's centre, as the panel is: 40 in from the panel's right edge at
        // 430 and from its top at 310.
        if (closeButton) SceneBuilding::AddCloseButton(content, {390, 270});
    });
}

}  // namespace

void LevelFlowPopups::Build(GameObject& popupManager) {
    using namespace Main::View::LevelFlow;
    AddStandIn<LevelEventMapPopupView>(popupManager, "LevelEventMapPopup", "Continue");
}

}  // namespace Tavorin::Tessaro::Scenes
