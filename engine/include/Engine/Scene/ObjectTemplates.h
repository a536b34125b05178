#pragma once
// Object templates by resource path ("Tiles/StandardTile"), built by code. A template is built
// the first time it is used, lives (asleep, in no scene) as long as the Application, and is
// cloned with Instantiate: the clone wakes in its scene, the template never does.
#include <functional>
#include <string>
#include <string_view>

#include "Engine/Scene/GameObject.h"

namespace Engine {

class ObjectTemplates {
public:
    // Fills the template's root object, which comes named after the path's last part
    // ("StandardTile"), active, at the origin.
    using Builder = std::function<void(GameObject& root)>;

    static void Register(std::string path, Builder builder);
    static bool Has(std::string_view path);
    static void UnregisterAll();

    // The built template, or null after an error line when nothing is registered there.
    static GameObject* Find(std::string_view path);
    // A clone of the template under `parent`. Throws Engine::ResourceNotFound
    // ("Resource not found: <path>") when nothing is registered there.
    static GameObject& Instantiate(std::string_view path, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
};

}  // namespace Engine
