#include "Engine/Scene/Application.h"

#include <stdexcept>

#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/TextureResidency.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/OnlineServices.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"
#include "TimeState.h"

namespace Engine {
namespace {

Application* current = nullptr;

// Drawing changes no hierarchy: children are walked in place, and the cached lookup tells at
// once whether an object has any renderer at all.
void CollectRenderers(GameObject& o, DrawList& list) {
    if (!o.ActiveInHierarchy()) return;
    // A component's kind bits say whether it is a renderer, where a cast compared type names.
    if (o.GetComponent<Renderer>())
        for (const auto& c : o.Components())
            if (c->EngineKinds() & EngineKind::RENDERER)
                if (auto* r = static_cast<Renderer*>(c.get()); r->IsActiveAndEnabled()) r->AppendTo(list);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) CollectRenderers(o.Child(i), list);
}

}  // namespace

Application::Application(IBackend& backend) : backend_(backend) {
    if (current) throw std::logic_error("An engine Application is already running");
    Detail::ResetTime();
    Input::Reset();
    Screen::ResetRules();
    appliedRulesRevision_ = Screen::RulesRevision();
    Screen::Set(backend_.Screen());
    runtime_ = std::make_unique<Runtime>();
    current = this;
}

Application::~Application() {
    // Open requests are answered "cancelled" while their callers still exist.
    Services::Http().CancelAll();
    runtime_.reset();
    Input::Reset();
    Detail::ResetTime();
    current = nullptr;
}

Application* Application::Current() { return current; }

void Application::RunFrame(float realDeltaSeconds) {
    Runtime& rt = *runtime_;
    Detail::AdvanceTime(realDeltaSeconds);
    Services::Dispatcher().RunPending();
    // Finished HTTP requests are answered right after the dispatched work.
    Services::Http().Pump();

    // Rotation rules asked for last frame reach the platform before the screen is read.
    if (Screen::RulesRevision() != appliedRulesRevision_) {
        appliedRulesRevision_ = Screen::RulesRevision();
        backend_.ApplyOrientation(Screen::Rules());
    }
    Screen::Set(backend_.Screen());
    std::vector<InputEvent> events;
    backend_.PollInput(events);
    Input::BeginFrame(events);

    const bool scenesChange = !rt.sceneOperations.empty();
    rt.RunSceneOperations();
    rt.RunStarts();
    rt.RunUpdates();
    rt.routines.RunFramePhase();
    rt.invokes.RunFramePhase();
    rt.tweens.RunFramePhase();
    rt.RunAnimators();
    rt.RunLateUpdates();

    DrawList list;
    // About as many items as last frame: room made once instead of the list growing and moving
    // its items a dozen times a frame.
    list.items.reserve(lastDrawList_.items.size() + lastDrawList_.items.size() / 8);
    for (auto* scene : SceneManager::LoadedScenes())
        for (auto* root : scene->RootGameObjects()) CollectRenderers(*root, list);
    list.Sort(&drawOrder_);
    if (const Camera* camera = Camera::Main()) list.camera = CameraView{camera->GetTransform().Position(), camera->orthographicSize};
    TextureResidency::Shared().Resolve([this](const std::string& texture) { return backend_.LoadTexture(texture); },
                                       [this](const std::string& texture) { backend_.FreeTexture(texture); });
    if (rt.sceneOperations.empty())
        backend_.Present(list);
    else
        backend_.PresentBeforeSceneChange(list);
    lastDrawList_ = std::move(list);
    if (scenesChange) backend_.ScenesChanged();

    rt.routines.RunEndOfFramePhase();
    rt.RunDestroys();
}

bool Application::SceneOperationsQueued() const { return !runtime_->sceneOperations.empty(); }

void Application::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    runtime_->BroadcastPause(paused);
}

std::optional<CapturedFrame> Application::CaptureScreen() { return backend_.Capture(); }

std::shared_ptr<const Texture2D> Application::CaptureScreenTexture() { return backend_.CaptureTexture(); }

}  // namespace Engine
