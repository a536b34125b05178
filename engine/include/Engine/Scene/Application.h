#pragma once
// The frame loop. One Application runs at a time; it owns the loaded scenes, the routines,
// timers, tweens and animators, and tears them all down (OnDisable, OnDestroy) when it goes.
// A backend drives it: it calls RunFrame once per frame with the real seconds that passed,
// and SetPaused when the platform sends the app to the background and back.
//
// One frame, in this order:
//  1. time advances (frame count, game and real time and deltas)
//  2. work posted to Services::Dispatcher() runs
//  3. input: the backend's events become this frame's touches and back key; screen size
//  4. scene loads and unloads asked for asynchronously are carried out
//  5. Start of components that have woken and not started
//  6. Update
//  7. routines due this frame, then Invoke timers
//  8. tweens
//  9. animators
// 10. LateUpdate
// 11. draw: the sorted draw list goes to the backend, which presents it (a window may skip a
//     frame after which a scene loads or unloads, see IBackend::PresentBeforeSceneChange)
// 12. end-of-frame routines (WaitForEndOfFrame); a screen capture is possible here
// 13. end-of-frame destroys, and timed destroys that have come due
#include <functional>
#include <memory>
#include <optional>

#include "Engine/Backends/Backend.h"
#include "Engine/Rendering/DrawList.h"

namespace Engine {

class Runtime;

class Application {
public:
    // Throws std::logic_error when another Application is running.
    explicit Application(IBackend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running Application, or null.
    static Application* Current();

    void RunFrame(float realDeltaSeconds);
    // OnApplicationPause(paused) on every active component; repeated calls with the same value do nothing.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // A scene load or unload asked for asynchronously waits for the next frame's scene phase.
    bool SceneOperationsQueued() const;

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // The picture the backend presented last (meant for the end-of-frame phase).
    std::optional<CapturedFrame> CaptureScreen();
    // The same as a texture to draw again; null when the backend cannot read it back.
    std::shared_ptr<const Texture2D> CaptureScreenTexture();
    const DrawList& LastDrawList() const { return lastDrawList_; }
    IBackend& Backend() const { return backend_; }

private:
    IBackend& backend_;
    std::unique_ptr<Runtime> runtime_;
    DrawList lastDrawList_;
    DrawOrderHint drawOrder_;  // last frame's, where this frame's sort starts
    bool paused_ = false;
    bool quitRequested_ = false;
    unsigned appliedRulesRevision_ = 0;
};

}  // namespace Engine
