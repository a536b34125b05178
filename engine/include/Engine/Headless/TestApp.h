#pragma once
// A running engine for tests: a headless backend, an Application with fixed 1/60 s frames, a
// loaded scene "Test" with a main camera ("Main Camera", orthographic size 5 at the origin),
// and helpers to run frames, pass game time and tap things.
//
//     Engine::Headless::TestApp app;
//     auto& view = Engine::GameObject::Create("View").AddComponent<MyView>();
//     app.RunFrames(1);                       // Start and the first Update
//     app.TapObject("View");
//     EXPECT_TRUE(app.RunUntil([&] { return view.done; }, 120));
#include <functional>
#include <string_view>

#include "Engine/Headless/HeadlessBackend.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/Application.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Headless {

class TestApp {
public:
    explicit TestApp(ScreenInfo screen = ScreenInfo{});
    ~TestApp();

    HeadlessBackend& Backend() { return backend_; }
    Application& App() { return *app_; }
    Scene& TestScene() { return *scene_; }
    Camera& MainCamera() { return *camera_; }

    void RunFrames(int frames);
    // Runs frames until the game clock has moved on by `seconds` (at the current time scale).
    // Throws std::logic_error at time scale 0, where it would never end.
    void AdvanceGameSeconds(float seconds);
    // Runs frames until `seconds` of real time have passed, whatever the time scale.
    void AdvanceRealSeconds(float seconds);
    // Runs frames until the condition holds (checked before each frame); false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600);

    // A tap: finger down in one frame, up in the next.
    void TapScreen(Vector2 screenPosition, int fingerId = 0);
    void TapWorld(Vector3 worldPosition, int fingerId = 0);
    // Taps the world position of the active object at "Root/Child" in a loaded scene; throws
    // std::invalid_argument "No active object at <path>" when there is none.
    void TapObject(std::string_view path, int fingerId = 0);
    void PressBack();

    const DrawList& LastFrame() const { return backend_.LastFrame(); }

private:
    HeadlessBackend backend_;
    std::unique_ptr<Application> app_;
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
};

}  // namespace Engine::Headless
