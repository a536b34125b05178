#pragma once
// Finding the fixed parts of a HUD view when it wakes: a missing required part is a broken
// scene and stops the view with a plain message.
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Game::View::Hud {

inline Engine::GameObject& RequiredChild(const Engine::Component& view, std::string_view path) {
    Engine::GameObject* found = view.GetGameObject().Find(path);
    if (!found) throw std::runtime_error(view.GetGameObject().Name() + " (" + view.TypeName() + ") has no child " + std::string(path));
    return *found;
}

template <typename T>
T& RequiredChildComponent(const Engine::Component& view, std::string_view path) {
    T* component = RequiredChild(view, path).GetComponent<T>();
    if (!component)
        throw std::runtime_error(view.GetGameObject().Name() + " (" + view.TypeName() + "): child " + std::string(path) +
                                 " has no " + Engine::ShortTypeName<T>());
    return *component;
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
