#pragma once
// How an event finds its receivers: the nearest object, from the one hit up through its
// parents, with an active and enabled component of the handler type; then every such
// component of that object. Receivers are collected as handles first, so a handler may
// destroy or disable others on the way.
#include <functional>
#include <vector>

#include "Engine/Scene/GameObject.h"

namespace Engine::Detail {

template <typename Handler>
bool TakesEvent(const GameObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->IsActiveAndEnabled()) return true;
    return false;
}

template <typename Handler>
GameObject* FindEventReceiver(GameObject* start) {
    for (GameObject* o = start; o; o = o->Parent())
        if (TakesEvent<Handler>(*o)) return o;
    return nullptr;
}

template <typename Handler>
bool SendEvent(GameObject* object, const std::function<void(Handler&)>& call) {
    if (!object) return false;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : object->Components())
        if (dynamic_cast<Handler*>(c.get())) receivers.emplace_back(c.get());
    bool sent = false;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Handler*>(c));
        sent = true;
    }
    return sent;
}

}  // namespace Engine::Detail
