#include "Scenes/PopupGallery.h"

#include <cmath>
#include <string>

#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Time/Time.h"
#include "Main/View/DeactivateOnPopup.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Scenes/GalleryPopupView.h"
#include "Scenes/SceneBuilding.h"
#include "Shared/View/SortingLayers.h"

namespace Tavorin::Tessaro::Scenes {

using Main::View::MainView;
using Main::View::PopupManager;
using Shared::View::SortingLayers;

void PopupGallery::Build(Engine::Scene& scene, Engine::GameObject& popupManager) {
    SceneBuilding::AddPopup<GalleryPopupView>(popupManager, "GalleryPopup", [](Engine::GameObject& content) {
        Engine::GameObject& panel = SceneBuilding::AddUi(content, "Panel", {0, 0}, {880, 720});
        SceneBuilding::AddImage(panel, "UI/Panel", Engine::Image::Type::Sliced);
        SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, "Title", {0, 250}, {700, 110}), "Popup gallery", 64,
                                SceneBuilding::Hex(0x6B3A12), true);
        SceneBuilding::AddImage(SceneBuilding::AddUi(panel, "Picture", {0, 20}, {260, 260}), "Pictures/Gift");
        SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, "Text", {0, -230}, {760, 160}),
                                "Behind this popup the game stands still:\nwhat shows is a picture of the last frame.", 36,
                                SceneBuilding::Hex(0x4A2C12));
        SceneBuilding::AddCloseButton(content, {400, 320});
    });

    // The live scene behind: a small board that sways while no popup is open and is switched
    // off behind the backdrop, so the frozen picture is easy to tell from the live scene.
    Engine::GameObject& behind = Engine::GameObject::Create("GalleryBackground", scene);
    BuildBoard(behind);
    behind.AddComponent<Main::View::DeactivateOnPopup>();
    // The driver stays outside what the backdrop switches off, or its routine would stop.
    Engine::GameObject::Create("PopupGallery", scene).AddComponent<PopupGallery>().background_ = &behind;
}

void PopupGallery::BuildBoard(Engine::GameObject& board) {
    // A tile face is 96 x 116 sprite units; at this scale it is a little over one world unit.
    constexpr float kScale = 0.011f;
    constexpr int kColumns = 5, kRows = 7;
    const float width = 96 * kScale, height = 116 * kScale;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Engine::GameObject& tile = Engine::GameObject::Create("Tile", &board);
            tile.GetTransform().SetLocalPosition(
                {(column - (kColumns - 1) / 2.0f) * width, ((kRows - 1) / 2.0f - row) * height, 0});
            tile.GetTransform().SetLocalScale({kScale, kScale, 1});
            // Tiles further right and down cover the side of their neighbours.
            auto& group = tile.AddComponent<Engine::SortingGroup>();
            group.sortingLayerName = SortingLayers::LEVEL;
            group.sortingOrder = row * kColumns + column;
            SceneBuilding::AddSprite(Engine::GameObject::Create("Face", &tile), "Tiles/TileAccessible", SortingLayers::LEVEL, 0);
            const int icon = (row * 7 + column * 3) % 42;
            Engine::GameObject& iconObject = Engine::GameObject::Create("Icon", &tile);
            SceneBuilding::AddSprite(iconObject, std::string("Icons/IconSet01_") + (icon < 10 ? "0" : "") + std::to_string(icon),
                                     SortingLayers::LEVEL, 1);
            iconObject.GetTransform().SetLocalScale({0.85f, 0.85f, 1});
        }
    }
}

void PopupGallery::Start() { StartRoutine(CycleCo()); }

void PopupGallery::Update() {
    if (!background_ || !background_->ActiveInHierarchy()) return;
    const float sway = 0.3f * static_cast<float>(std::sin(Engine::Time::GameTime() * 1.5));
    background_->GetTransform().SetLocalPosition({sway, 0, 0});
}

Engine::Routine PopupGallery::CycleCo() {
    co_await Engine::WaitUntil{[] { return MainView::instance() && MainView::instance()->started(); }};
    while (true) {
        if (auto* manager = PopupManager::instance()) {
            manager->OpenPopup<GalleryPopupView>();
            ++openings_;
        }
        co_await Engine::WaitForSecondsRealtime{OPEN_SECONDS};
        if (auto* manager = PopupManager::instance())
            if (manager->IsPopupOpen<GalleryPopupView>()) manager->GetPopupView<GalleryPopupView>().Close();
        co_await Engine::WaitForSecondsRealtime{CLOSED_SECONDS};
    }
}

}  // namespace Tavorin::Tessaro::Scenes
