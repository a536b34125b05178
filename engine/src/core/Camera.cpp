/*
 * Finds the main camera and converts between screen pixels and world units, with the camera's
 * position at the centre of the screen.
 */
#include "Engine/Rendering/Camera.h"

#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"

namespace Engine {

Camera* Camera::Main() { return SceneManager::FindObjectOfType<Camera>(); }

float Camera::WorldUnitsPerPixel() const {
    const int height = Screen::Height();
    // The size is half the visible height: 5 on a screen 1000 pixels high gives 0.01 units per
    // pixel. Without a height the result is 0, which WorldToScreen must catch before dividing.
    return height > 0 ? 2 * orthographicSize / static_cast<float>(height) : 0;
}

Vector3 Camera::ScreenToWorld(Vector2 screen) const {
    const Vector3 eye = GetTransform().Position();
    const float unit = WorldUnitsPerPixel();
    return {eye.x + (screen.x - Screen::Width() / 2.0f) * unit, eye.y + (screen.y - Screen::Height() / 2.0f) * unit, 0};
}

Vector2 Camera::WorldToScreen(Vector3 world) const {
    const Vector3 eye = GetTransform().Position();
    const float unit = WorldUnitsPerPixel();
    if (unit == 0) return {};
    return {(world.x - eye.x) / unit + Screen::Width() / 2.0f, (world.y - eye.y) / unit + Screen::Height() / 2.0f};
}

}  // namespace Engine
