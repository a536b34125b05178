/*
 * Coroutine steps over the loading cover and the scene loader, each looked up afresh on every
 * call. An awaited fade or load runs to its end before the caller goes on.
 */
#include "Main/View/MainSceneSwitch.h"

#include "Engine/Scene/SceneManager.h"
#include "Loader/View/LoaderView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Shared/View/SceneLoader.h"

namespace Tavorin::Tessaro::Main::View {

Engine::Routine MainSceneSwitch::FadeInCoverCo() {
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeInCoverCo();
}

Engine::Routine MainSceneSwitch::FadeOutCoverCo() {
    if (auto* loader = Loader::View::LoaderView::instance()) co_await loader->FadeOutCoverCo();
}

Engine::Routine MainSceneSwitch::LoadSceneCo(std::string sceneName) {
    auto* loader = Shared::View::SceneLoader::instance();
    // Without a loader the log names that as the reason, even if the scene is unregistered too.
    if (!loader || !Engine::SceneManager::IsRegistered(sceneName)) {
        MainView::log().Error("Cannot load " + sceneName + (loader ? ": no such scene" : ": no scene loader"));
        co_return;
    }
    co_await loader->LoadSceneCo(sceneName);
}

Engine::Routine MainSceneSwitch::UnloadSceneCo(std::string sceneName) {
    if (auto* loader = Shared::View::SceneLoader::instance()) co_await loader->UnloadSceneCo(sceneName);
}

Engine::Routine MainSceneSwitch::RecoverFromFailedSwitchCo(bool reopenStartPopup) {
    // The popup opens only once the fade has ended, so it does not appear behind the cover.
    co_await FadeOutCoverCo();
    if (reopenStartPopup) MainPopupOpeners{}.ReopenStartPopup();
}

}  // namespace Tavorin::Tessaro::Main::View
