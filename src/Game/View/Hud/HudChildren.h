#pragma once
// Finding the fixed parts of a HUD view when it wakes: a missing required part is a broken
// scene and stops the view with a plain message.
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"

namespace Tavorin::Tessaro::Game::View::Hud {

// The part at `path` below `root`, an object of `view`'s own or a copy it made.
inline Engine::GameObject& RequiredChild(const Engine::Component& view, const Engine::GameObject& root,
                                         std::string_view path) {
    Engine::GameObject* found = root.Find(path);
    if (!found) throw std::runtime_error(root.Name() + " (" + view.TypeName() + ") has no child " + std::string(path));
    return *found;
}

inline Engine::GameObject& RequiredChild(const Engine::Component& view, std::string_view path) {
    return RequiredChild(view, view.GetGameObject(), path);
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
