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
    SceneBuilding::AddSprite(content, "UI/Panel", SortingLayers::POPUPS, 1);
    content.GetTransform().SetLocalScale({0.03f, 0.02f, 1});
    Engine::GameObject& close = Engine::GameObject::Create("CloseButton", &content);
    SceneBuilding::AddSprite(close, "UI/ButtonGreen", SortingLayers::POPUPS, 2);
    close.GetTransform().SetLocalPosition({0, -60, 0});

    // The live scene behind: it turns while no popup is open and is switched off behind the backdrop.
    Engine::GameObject& behind = Engine::GameObject::Create("GalleryBackground", scene);
    SceneBuilding::AddSprite(behind, "Pictures/Star", SortingLayers::LEVEL, 0);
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
