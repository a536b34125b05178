/*
 * Drives an Application over the headless backend one frame at a time, without reading a wall
 * clock here: each frame lasts HeadlessBackend::FrameSeconds. Input is handed to the backend first
 * and frames are run after it, while the waits run frames until engine time or a condition is
 * reached.
 */
#include "Engine/Headless/TestApp.h"

#include <cmath>
#include <stdexcept>

#include "Engine/Scene/SceneManager.h"
#include "Engine/Time/Time.h"

namespace Engine::Headless {

TestApp::TestApp(ScreenInfo screen) {
    backend_.SetScreen(screen);
    app_ = std::make_unique<Application>(backend_);
    scene_ = &SceneManager::CreateScene("Test");
    camera_ = &GameObject::Create("Main Camera", *scene_).AddComponent<Camera>();
}

// The application goes first, while the backend it was built on still exists.
TestApp::~TestApp() { app_.reset(); }

void TestApp::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) app_->RunFrame(HeadlessBackend::FrameSeconds);
}

void TestApp::AdvanceGameSeconds(float seconds) {
    // At scale 0 game time would never reach `until`, and the loop below would not end.
    if (Time::TimeScale() <= 0) throw std::logic_error("Game time stands still at time scale 0");
    const double until = Time::GameTime() + seconds;
    // Frames are fixed, so the frame count is known; a small tolerance absorbs rounding.
    while (Time::GameTime() + 1e-6 < until) app_->RunFrame(HeadlessBackend::FrameSeconds);
}

void TestApp::AdvanceRealSeconds(float seconds) {
    const double until = Time::RealTime() + seconds;
    while (Time::RealTime() + 1e-6 < until) app_->RunFrame(HeadlessBackend::FrameSeconds);
}

// Tests before each frame and once after the last, so maxFrames 0 still tests once without running
// a frame.
bool TestApp::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        app_->RunFrame(HeadlessBackend::FrameSeconds);
    }
    return condition();
}

// Down and up fall in separate frames, so a tap costs two.
void TestApp::TapScreen(Vector2 p, int finger) {
    backend_.TouchDown(p, finger);
    RunFrames(1);
    backend_.TouchUp(p, finger);
    RunFrames(1);
}

void TestApp::TapWorld(Vector3 world, int finger) {
    Camera* camera = Camera::Main();
    if (!camera) throw std::logic_error("No main camera to tap through");
    TapScreen(camera->WorldToScreen(world), finger);
}

void TestApp::TapObject(std::string_view path, int finger) {
    GameObject* object = SceneManager::FindObject(path);
    if (!object) throw std::invalid_argument("No active object at " + std::string(path));
    TapWorld(object->GetTransform().Position(), finger);
}

void TestApp::PressBack() {
    backend_.PressBack();
    RunFrames(1);
}

}  // namespace Engine::Headless
