#include "Main/View/MainView.h"

#include "Engine/Services/Services.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Main::View {

void MainView::Start() { StartRoutine(StartCo()); }

Engine::Routine MainView::StartCo() {
    // The main scene loads last; the game starts once every start-up scene is in.
    co_await Engine::WaitUntil{[] {
        const auto* loader = Shared::View::SceneLoader::instance();
        return loader && !loader->isLoading();
    }};
    if (auto* popupManager = PopupManager::instance()) popupManager->CloseAllPopups();
    // The first fetch of the server events, and again whenever the social connection changes.
    Shared::Model::Events::EventBase::UpdateCurrentEvents(true);
    eventsOnConnectionChanged_ = Shared::Model::SocialNetworks::SocialNetwork::instance().OnConnectionChanged().Subscribe(
        [](bool) { Shared::Model::Events::EventBase::UpdateCurrentEvents(true); });
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeOutCoverCo();
    started_ = true;
    Engine::Services::Log().Info("MainView: started");
}

}  // namespace Tavorin::Tessaro::Main::View
