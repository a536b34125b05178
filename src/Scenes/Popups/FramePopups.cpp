#include "Scenes/Popups/FramePopups.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Main/View/PopupParts.h"
#include "Main/View/QuitPopup/QuitPopupView.h"
#include "Main/View/StartPopup/StartPopupView.h"
#include "Main/View/UpdateRequiredPopup/UpdateRequiredPopupView.h"
#include "Scenes/SceneBuilding.h"

namespace Tavorin::Tessaro::Scenes {

namespace {

using Engine::GameObject;

GameObject& AddButton(GameObject& parent, const std::string& name, Engine::Vector2 position, const std::string& text) {
    GameObject& button = SceneBuilding::AddUi(parent, name, position, {460, 140});
    SceneBuilding::AddImage(button, "UI/ButtonGreen", Engine::Image::Type::Sliced);
    button.AddComponent<Engine::Button>();
    SceneBuilding::AddLabel(SceneBuilding::AddStretchedUi(button, "Text"), text, 56, SceneBuilding::Hex(0xFFFFFF),
                            true);
    return button;
}

GameObject& AddPanel(GameObject& content, const std::string& title) {
    GameObject& panel = SceneBuilding::AddUi(content, Main::View::PopupParts::PANEL, {0, 0}, {860, 620});
    SceneBuilding::AddImage(panel, "UI/Panel", Engine::Image::Type::Sliced);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, Main::View::PopupParts::TITLE, {0, 200}, {760, 110}), title, 64,
                            SceneBuilding::Hex(0x6B3A12), true);
    return panel;
}

// The loading cover's logo: the game's name over three tiles.
void AddLogo(GameObject& content) {
    GameObject& logo = SceneBuilding::AddUi(content, "Logo", {0, 420}, {640, 300});
    const struct {
        const char* name;
        Engine::Vector2 position;
        const char* icon;
    } tiles[] = {{"LeftTile", {-170, -14}, "Icons/IconSet01_03"},
                 {"RightTile", {170, -14}, "Icons/IconSet01_03"},
                 {"MiddleTile", {0, 22}, "Icons/IconSet01_17"}};
    for (const auto& tile : tiles) {
        GameObject& face = SceneBuilding::AddUi(logo, tile.name, tile.position, {200, 220});
        SceneBuilding::AddImage(face, "Tiles/TileAccessible");
        SceneBuilding::AddImage(SceneBuilding::AddUi(face, "Icon", {-12, 6}, {128, 128}), tile.icon);
    }
    GameObject& title = SceneBuilding::AddUi(content, "Title", {0, 130}, {1000, 220});
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Shadow", {0, -9}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0x1E0B3C), true);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(title, "Name", {0, 0}, {1000, 220}), "Tessaro", 168,
                            SceneBuilding::Hex(0xFFE9A8), true);
}

}  // namespace

void FramePopups::Build(GameObject& popupManager) {
    using namespace Main::View;
    SceneBuilding::AddPopup<StartPopup::StartPopupView>(popupManager, "StartPopup", [](GameObject& content) {
        AddLogo(content);
        AddButton(content, StartPopup::StartPopupView::Parts::PLAY, {0, -320}, "Play");
    });
    SceneBuilding::AddPopup<QuitPopup::QuitPopupView>(popupManager, "QuitPopup", [](GameObject& content) {
        GameObject& panel = AddPanel(content, "Leave the game?");
        AddButton(panel, QuitPopup::QuitPopupView::Parts::QUIT, {0, -150}, "Quit");
        SceneBuilding::AddCloseButton(content, {390, 270});
    });
    SceneBuilding::AddPopup<UpdateRequiredPopup::UpdateRequiredPopupView>(
        popupManager, "UpdateRequiredPopup", [](GameObject& content) {
            GameObject& panel = AddPanel(content, "Update required");
            SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, PopupParts::DESCRIPTION, {0, 30}, {740, 180}), "", 40,
                                    SceneBuilding::Hex(0x4A2C12));
            AddButton(panel, UpdateRequiredPopup::UpdateRequiredPopupView::Parts::OK_BUTTON, {0, -190}, "OK");
        });
}

}  // namespace Tavorin::Tessaro::Scenes
