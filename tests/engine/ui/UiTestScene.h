#pragma once
// A small UI scene for the event-system tests: an event system with its input module and
// helpers that put touch areas on screen. The main camera shows 10 world units over 1920
// pixels, so one world unit is 192 pixels and the screen centre is the world origin.
#include <string>

#include "Engine/Headless/TestApp.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/HitArea.h"
#include "Engine/UI/TextInput.h"

namespace Engine::Testing {

class UiTestScene {
public:
    static constexpr float PixelsPerUnit = 192;

    UiTestScene() {
        TextInput::Reset();
        auto& object = GameObject::Create("EventSystem");
        events = &object.AddComponent<EventSystem>();
        object.AddComponent<StandaloneInputModule>();
    }
    ~UiTestScene() { TextInput::Reset(); }

    GraphicRaycaster& Canvas(const std::string& name, int sortOrder = 0) {
        auto& raycaster = GameObject::Create(name).AddComponent<GraphicRaycaster>();
        raycaster.sortOrder = sortOrder;
        return raycaster;
    }
    // An object with a touch area of `size` world units around `position`.
    GameObject& Area(const std::string& name, GameObject& parent, Vector3 position = {}, Vector2 size = {2, 1}) {
        auto& object = GameObject::Create(name, &parent);
        object.GetTransform().SetLocalPosition(position);
        object.AddComponent<HitArea>().size = size;
        return object;
    }
    // The screen pixel of a world point.
    static Vector2 Screen(Vector3 world) {
        return {1080.0f / 2 + world.x * PixelsPerUnit, 1920.0f / 2 + world.y * PixelsPerUnit};
    }

    // Finger down at `from`, moved in `steps` frames to `to`, then lifted.
    void Drag(Vector2 from, Vector2 to, int steps, bool lift = true, int fingerId = 0) {
        auto& backend = app.Backend();
        backend.TouchDown(from, fingerId);
        app.RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            backend.TouchMove(from + (to - from) * t, fingerId);
            app.RunFrames(1);
        }
        if (lift) {
            backend.TouchUp(to, fingerId);
            app.RunFrames(1);
        }
    }

    Headless::TestApp app;
    EventSystem* events = nullptr;
};

}  // namespace Engine::Testing
