#pragma once
// Component classes by name, for kinds named in data ("TileView" from a template, a
// tracker's class name from a table). Every registered class is known by its short name
// ("TileView") and its full name ("Tavorin::Tessaro::Game::View::TileView").
// Register classes explicitly at start-up (a static initialiser in a static library may be
// dropped by the linker).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string shortName;
        std::string fullName;
        std::function<Component&(GameObject&)> add;
        std::function<bool(const Component&)> isInstance;
    };

    template <typename T>
    static void Register() {
        static_assert(std::is_base_of_v<Component, T>);
        Add({ShortTypeName<T>(), Engine::FullTypeName<T>(), [](GameObject& o) -> Component& { return o.AddComponent<T>(); },
             [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
    }

    // By short or full name; null when unknown. When two classes share a short name, only
    // their full names find them.
    static const Entry* Find(std::string_view name);
    static bool IsRegistered(std::string_view name) { return Find(name) != nullptr; }
    static std::vector<std::string> RegisteredNames();  // full names, sorted

private:
    static void Add(Entry entry);
};

}  // namespace Engine
