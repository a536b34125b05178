/*
 * Brings up the game's scenes: Awake fills the queue, Start prepares the loader's own scene and
 * launches the chain, and LoadNextSceneCo takes one name at a time until the queue is empty. The
 * steps share the queue, the name of the scene loading now and the set of loaded scenes; a
 * non-empty queue or name means busy. The enabled flag steers control too: AllScenesLoaded clears
 * it, and LoadSceneCo sets it again before it runs the chain for a later request.
 */
#include "Shared/View/SceneLoader.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "Engine/Audio/AudioListener.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/EventSystem.h"
#include "Shared/View/ActivateOnStart.h"
#include "Shared/View/HeldFlushesOnPause.h"

namespace Tavorin::Tessaro::Shared::View {
namespace {

void Info(const std::string& line) { Engine::Services::Log().Info(line); }

// What the loader sets up in a scene it loaded: its cameras go, its objects marked to wake
// are woken, and an audio listener or event system of its own is an error.
struct SceneParts {
    std::vector<Engine::Camera*> cameras;
    std::vector<ActivateOnStart*> activateOnStart;
    bool audioListener = false;
    bool eventSystem = false;
};

// Found in one walk over the scene, each class of component asked once what it is: the main
// scene holds thousands of components of a few dozen classes, and a walk per part with a cast
// of every component took a few milliseconds of the start behind the cover.
class ScenePartsWalk {
public:
    SceneParts Find(const Engine::Scene& scene) {
        SceneParts parts;
        for (auto* root : scene.RootGameObjects()) Walk(*root, parts);
        return parts;
    }

private:
    // Bits rather than plain values, so that one class can count as several kinds at once.
    enum Kind : unsigned { NONE = 0, CAMERA = 1, ACTIVATE_ON_START = 2, AUDIO_LISTENER = 4, EVENT_SYSTEM = 8 };

    void Walk(Engine::GameObject& object, SceneParts& parts) {
        for (const auto& component : object.Components()) {
            Engine::Component* c = component.get();
            const unsigned kind = KindOf(*c);
            // The static_cast relies on KindOf: the bit is set only where a dynamic_cast to the
            // same type succeeded for this class.
            if (kind & CAMERA) parts.cameras.push_back(static_cast<Engine::Camera*>(c));
            if (kind & ACTIVATE_ON_START) parts.activateOnStart.push_back(static_cast<ActivateOnStart*>(c));
            if (kind & AUDIO_LISTENER) parts.audioListener = true;
            if (kind & EVENT_SYSTEM) parts.eventSystem = true;
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), parts);
    }

    // The typeid of a reference to a polymorphic object gives its actual class, so the casts run
    // once per class and later components of that class take the cached bits. Classes of no
    // interest are cached as NONE and are not cast again either.
    unsigned KindOf(Engine::Component& component) {
        const std::type_index type(typeid(component));
        if (const auto known = kinds_.find(type); known != kinds_.end()) return known->second;
        unsigned kind = NONE;
        if (dynamic_cast<Engine::Camera*>(&component)) kind |= CAMERA;
        if (dynamic_cast<ActivateOnStart*>(&component)) kind |= ACTIVATE_ON_START;
        if (dynamic_cast<Engine::AudioListener*>(&component)) kind |= AUDIO_LISTENER;
        if (dynamic_cast<Engine::EventSystem*>(&component)) kind |= EVENT_SYSTEM;
        kinds_.emplace(type, kind);
        return kind;
    }

    std::unordered_map<std::type_index, unsigned> kinds_;
};

}  // namespace

const std::vector<std::string>& SceneLoader::GAME_INITIAL_SCENES() {
    static const std::vector<std::string> scenes = {"Loader", "Game", "MainAssets", "Tutorial1", "Main"};
    return scenes;
}

const std::vector<std::string>& SceneLoader::GAME_ALL_SCENES() {
    static const std::vector<std::string> scenes = {"Loader",    "Game", "Map",        "MainAssets",
                                                    "Tutorial1", "Main", "GameAssets", "GameShared"};
    return scenes;
}

const std::vector<std::string>& SceneLoader::EDITOR_ALL_SCENES() {
    static const std::vector<std::string> scenes = {"LevelEditor", "MainAssets", "Main", "GameAssets", "GameShared"};
    return scenes;
}

void SceneLoader::Awake() {
    SingletonBaseView::Awake();
    // A duplicate was disabled by the base step; stopping here keeps it from holding flushes or
    // queueing the scenes a second time.
    if (!Enabled()) return;
    startUpFlushes_ = HoldFlushes();
    // This component disables itself once the start is in, and then hears no pause.
    if (!GetGameObject().GetComponent<HeldFlushesOnPause>()) GetGameObject().AddComponent<HeldFlushesOnPause>();
    Engine::Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    const Engine::Scene* own = GetGameObject().GetScene();
    ownSceneName_ = own ? own->Name() : std::string();
    for (const auto* scene : Engine::SceneManager::LoadedScenes()) loadedScenes_.insert(scene->Name());
    // Adds the own scene even if the list of loaded scenes does not name it; the set ignores a
    // repeat. The chain later skips queued names found in this set, such as "Loader" when that
    // scene is already open.
    if (own) loadedScenes_.insert(ownSceneName_);
    const auto& queue = isEditorLoader ? EDITOR_ALL_SCENES() : GAME_INITIAL_SCENES();
    scenesToLoad_.insert(scenesToLoad_.end(), queue.begin(), queue.end());
}

void SceneLoader::Start() {
    const Engine::Scene* own = Engine::SceneManager::GetSceneByName(ownSceneName_);
    const SceneParts parts = own ? ScenePartsWalk().Find(*own) : SceneParts{};
    if (parts.cameras.size() != 1) throw std::runtime_error("One and only one camera required");
    mainCamera_ = parts.cameras.front();
    // Has to be judged on a walk made before the loader adds its own event system below, which
    // would otherwise be found as well.
    if (parts.eventSystem)
        throw std::runtime_error("Event system found in scene - please remove it. It will be added dynamically.");

    auto& eventSystem = GetGameObject().AddComponent<Engine::EventSystem>();
    GetGameObject().AddComponent<Engine::StandaloneInputModule>();
    GetGameObject().AddComponent<Engine::AudioListener>();
    // Scales the drag threshold with the longer side of the screen: 2800 pixels give 20.
    // Multiplying before the integer division keeps precision: 1334 gives 13340 / 1400 = 9, while
    // dividing first would give 0.
    eventSystem.pixelDragThreshold = std::max(Engine::Screen::Width(), Engine::Screen::Height()) * 10 / 1400;
    Info("pixelDragThreshold set to " + std::to_string(eventSystem.pixelDragThreshold));

    ActivateGameObjectsOnStart(parts.activateOnStart);
    // Walks a copy of the set, so the loop stays valid even if an object woken on the way changes
    // loadedScenes_.
    for (const auto& name : std::set<std::string>(loadedScenes_))
        if (name != ownSceneName_) PostProcessScene(name);
    StartRoutine(LoadNextSceneCo());
}

// Each call handles one name and then awaits itself for the next, so whoever awaits the first call
// resumes when the queue has run dry. A call made while a scene is loading ends at once and leaves
// the queue to the running chain.
Engine::Routine SceneLoader::LoadNextSceneCo() {
    if (!sceneNameCurrentlyLoading_.empty()) {
        Info("Already loading scene " + sceneNameCurrentlyLoading_);
        co_return;
    }
    if (scenesToLoad_.empty()) {
        AllScenesLoaded();
        co_return;
    }
    // Copied, because erasing the front element would leave a reference dangling.
    const std::string name = scenesToLoad_.front();
    scenesToLoad_.erase(scenesToLoad_.begin());
    if (loadedScenes_.contains(name)) {
        co_await LoadNextSceneCo();
        co_return;
    }

    Info("Start async load of " + name);
    // The name has already left the queue, so this is what keeps isLoading() true during the load.
    sceneNameCurrentlyLoading_ = name;
    const auto operation = Engine::SceneManager::LoadSceneAsync(name);
    while (!operation->IsDone()) {
        if (isEditorLoader) Info("Loading " + name + ": " + Percent(operation->Progress()));
        co_await Engine::NextFrame{};
    }
    Info("Loading done " + name + ": " + Percent(operation->Progress()));
    // A scene that cannot be loaded or set up is reported and the chain goes on, so that the
    // loading state clears and nothing waits behind the cover for it forever.
    if (operation->Failed()) {
        Engine::Services::Log().Error("Scene " + name + " could not be loaded");
        failedScenes_.push_back(name);
    } else {
        // Entered before the clean-up, so a scene whose clean-up throws is listed as loaded and as
        // failed.
        loadedScenes_.insert(name);
        try {
            PostProcessScene(name);
        } catch (const std::exception& e) {
            Engine::Services::Log().Error(e.what());
            failedScenes_.push_back(name);
        }
    }
    // Must be cleared before the next call, which would otherwise take this scene for one still
    // loading and end the chain.
    sceneNameCurrentlyLoading_.clear();
    co_await LoadNextSceneCo();
}

// All holders share one deferral. The loader remembers it only weakly, so it ends with the last
// holder, and the next call then creates a new one.
std::shared_ptr<Engine::SettingsFlushDeferral> SceneLoader::HoldFlushes() {
    if (auto held = flushes_.lock()) return held;
    auto held = std::make_shared<Engine::SettingsFlushDeferral>();
    flushes_ = held;
    return held;
}

bool SceneLoader::FlushHeldNow() {
    const auto held = flushes_.lock();
    return !held || held->FlushNow();
}

// Cuts off the fraction instead of rounding: 0.456 gives "45%".
std::string SceneLoader::Percent(float progress) { return std::to_string(static_cast<int>(progress * 100)) + "%"; }

// The order matters when a check throws: the cameras' objects have been destroyed by then, but the
// marked objects are not woken. The parts come from a walk made before that, so an audio listener
// on a camera's object still counts as an error.
void SceneLoader::PostProcessScene(const std::string& sceneName) {
    Info("Cleaning up " + sceneName);
    const Engine::Scene* scene = Engine::SceneManager::GetSceneByName(sceneName);
    if (!scene) return;
    const SceneParts parts = ScenePartsWalk().Find(*scene);
    for (auto* camera : parts.cameras) Engine::Destroy(&camera->GetGameObject());
    if (parts.audioListener) throw std::runtime_error("AudioListener in " + sceneName + ". Please remove!");
    if (parts.eventSystem) throw std::runtime_error("EventSystem in " + sceneName + ". Please remove!");
    ActivateGameObjectsOnStart(parts.activateOnStart);
}

void SceneLoader::ActivateGameObjectsOnStart(const std::vector<ActivateOnStart*>& markers) {
    for (auto* marker : markers) {
        marker->GetGameObject().SetActive(true);
        Info("activated " + marker->GetGameObject().Name());
    }
}

// Reached from the end of the chain and again from LoadSceneCo. The first call that finds nothing
// loading disables the component, which turns the following ones into no-ops.
void SceneLoader::AllScenesLoaded() {
    if (!Enabled()) return;
    Info("Loader: Done loading");
    if (isLoading()) return;
    Info("LOADER LOADED ALL!");
    // The start's writes are made durable in one flush, once no other hold puts it off longer.
    startUpFlushes_.reset();
    SetEnabled(false);
}

// The name is taken by value because the routine outlives the call expression across its waits; a
// reference could dangle.
Engine::Routine SceneLoader::LoadSceneCo(std::string sceneName) {
    if (!loadedScenes_.contains(sceneName) &&
        std::find(scenesToLoad_.begin(), scenesToLoad_.end(), sceneName) == scenesToLoad_.end()) {
        Info("Queing loading of " + sceneName);
        scenesToLoad_.push_back(sceneName);
    }
    while (true) {
        // Also waits for the scene that is loading now: the caller may use the scene once this ends.
        if (!isLoading()) {
            AllScenesLoaded();
            co_return;
        }
        // A scene in progress or an enabled loader means that the queue is being served, so this
        // caller just looks again in the next frame. Otherwise it enables the loader and runs the
        // chain itself. With two requests in a row, the first runs the chain and the second waits,
        // so scenes still load one at a time.
        if (!sceneNameCurrentlyLoading_.empty() || Enabled()) {
            co_await Engine::NextFrame{};
        } else {
            SetEnabled(true);
            co_await LoadNextSceneCo();
        }
    }
}

Engine::Routine SceneLoader::UnloadSceneCo(std::string sceneName) {
    if (!loadedScenes_.contains(sceneName) || sceneName == ownSceneName_) co_return;
    // Taken out before the wait, so loadedScenes() stops listing the scene as soon as its unload
    // begins.
    loadedScenes_.erase(sceneName);
    const auto operation = Engine::SceneManager::UnloadSceneAsync(sceneName);
    while (!operation->IsDone()) co_await Engine::NextFrame{};
    Info("Unloaded " + sceneName + " scene");
}

}  // namespace Tavorin::Tessaro::Shared::View
