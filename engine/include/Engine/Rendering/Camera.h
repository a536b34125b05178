#pragma once
// An orthographic camera looking down the z axis at its object's position. orthographicSize is
// half the visible height in world units; the width follows the screen's aspect.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Vector.h"

namespace Engine {

class Camera : public Component {
public:
    float orthographicSize = 5;

    // The first enabled camera on an active object of the loaded scenes, or null.
    static Camera* Main();

    // Screen pixels (origin bottom-left) to a world point at z 0, and back.
    Vector3 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector3 world) const;
    float WorldUnitsPerPixel() const;
};

}  // namespace Engine
