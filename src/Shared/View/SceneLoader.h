#pragma once
// The first scene's loader. When it wakes it fixes the frame rate and queues the start-up
// scenes; when it starts it checks its own scene, adds the game's one event system, input
// module and audio listener, and loads the queued scenes additively one at a time, cleaning up
// each: its cameras go, and a stray audio listener or event system is reported. It disables
// itself when the queue is empty; later the main scene and the tutorials load and unload
// scenes through it. The records that the start-up scenes bring up save as one: their flushes
// are put off until the queue is empty (or the app goes to the background before that). A switch
// of screens behind the loading cover can put them off the same way (HoldFlushes).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Rendering/Camera.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/SettingsFlushDeferral.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Shared::View {

class ActivateOnStart;

class SceneLoader : public SingletonBaseView<SceneLoader> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static const std::vector<std::string>& GAME_INITIAL_SCENES();
    static const std::vector<std::string>& GAME_ALL_SCENES();
    static const std::vector<std::string>& EDITOR_ALL_SCENES();

    // Queues EDITOR_ALL_SCENES instead and logs the progress of every load.
    bool isEditorLoader = false;

    // Scenes are queued or one is loading.
    bool isLoading() const { return !scenesToLoad_.empty() || !sceneNameCurrentlyLoading_.empty(); }
    const std::set<std::string>& loadedScenes() const { return loadedScenes_; }
    // Scenes whose load or clean-up failed, in the order it happened.
    const std::vector<std::string>& failedScenes() const { return failedScenes_; }
    Engine::Camera* mainCamera() const { return mainCamera_.Get(); }

    // Queues the scene unless it is loaded or queued, runs the load chain when none runs, and
    // ends when the queue is empty.
    Engine::Routine LoadSceneCo(std::string sceneName);
    // Unloads a loaded scene other than the loader's own; nothing for any other scene.
    Engine::Routine UnloadSceneCo(std::string sceneName);

    // Puts the settings store's flushes off until every hold taken is let go, then flushes
    // once; the writes reach the store at once. For a stretch the player cannot act in (a
    // switch of screens behind the cover), whose records would each wait for the disk. Going
    // to the background flushes what is owed so far.
    std::shared_ptr<Engine::SettingsFlushDeferral> HoldFlushes();
    // Flushes what the holds have put off so far, holding on; true when nothing was owed or
    // the flush worked.
    bool FlushHeldNow();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine LoadNextSceneCo();
    void PostProcessScene(const std::string& sceneName);
    void ActivateGameObjectsOnStart(const std::vector<ActivateOnStart*>& markers);
    void AllScenesLoaded();
    static std::string Percent(float progress);

    std::vector<std::string> scenesToLoad_;
    std::string sceneNameCurrentlyLoading_;  // empty: none
    Engine::Ref<Engine::Camera> mainCamera_;
    std::set<std::string> loadedScenes_;
    std::string ownSceneName_;
    std::vector<std::string> failedScenes_;
    std::shared_ptr<Engine::SettingsFlushDeferral> startUpFlushes_;  // until the start-up scenes are in
    std::weak_ptr<Engine::SettingsFlushDeferral> flushes_;           // while anyone holds it
};

}  // namespace Tavorin::Tessaro::Shared::View
