#include "Scenes/PopupGallery.h"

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
    auto& popup = SceneBuilding::AddPopup<GalleryPopupView>(popupManager, "GalleryPopup");
    Engine::GameObject& content = popup.GetGameObject();
    Engine::GameObject& panel = SceneBuilding::AddUi(content, "Panel", {0, 0}, {880, 720});
    SceneBuilding::AddImage(panel, "UI/Panel", Engine::Image::Type::Sliced);
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, "Title", {0, 250}, {700, 110}), "Popup gallery", 64,
                            SceneBuilding::Hex(0x6B3A12), true);
    SceneBuilding::AddImage(SceneBuilding::AddUi(panel, "Picture", {0, 20}, {260, 260}), "Pictures/Gift");
    SceneBuilding::AddLabel(SceneBuilding::AddUi(panel, "Text", {0, -230}, {760, 160}),
                            "Behind this popup the game stands still:\nwhat shows is a picture of the last frame.", 36,
                            SceneBuilding::Hex(0x4A2C12));
    SceneBuilding::AddCloseButton(content, {400, 320});

    // The live scene behind: it turns while no popup is open and is switched off behind the backdrop.
    Engine::GameObject& behind = Engine::GameObject::Create("GalleryBackground", scene);
    SceneBuilding::AddSprite(behind, "Pictures/Star", SortingLayers::LEVEL, 0);
    behind.GetTransform().SetLocalScale({4, 4, 1});
    behind.AddComponent<Main::View::DeactivateOnPopup>();
    // The driver stays outside what the backdrop switches off, or its routine would stop.
    Engine::GameObject::Create("PopupGallery", scene).AddComponent<PopupGallery>().background_ = &behind;
}

void PopupGallery::Start() { StartRoutine(CycleCo()); }

void PopupGallery::Update() {
    if (!background_ || !background_->ActiveInHierarchy()) return;
    auto& transform = background_->GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() + 90 * Engine::Time::DeltaTime());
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
