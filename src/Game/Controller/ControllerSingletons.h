#pragma once
// Finds a controller by its class, or by the model class it plays (a bomb tile class name
// such as "HorizontalBombTile"). The controller is looked up once on its scene object and
// kept until it is destroyed with its scene; the next lookup then finds the new one.
//
// A controller whose name ends in "TileController" lives on "/Scripts/Controllers/Tiles",
// every other one on "/Scripts/Controllers". Lookups by model class name go through a table of
// controller classes by full name, which each controller class joins (Join<T>) at start-up.
#include <functional>
#include <map>
#include <string>
#include <typeinfo>

#include "Engine/Core/TypeName.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Game/Controller/BaseController.h"

namespace Tavorin::Tessaro::Game::Controller {

class ControllerSingletons {
public:
    static constexpr const char* CONTROLLERS_PATH = "/Scripts/Controllers";
    static constexpr const char* TILES_PATH_SUFFIX = "/Tiles";
    // Every controller class's full name starts with this; tile controllers add "Tiles::".
    static constexpr const char* CONTROLLER_NAMESPACE = "Tavorin::Tessaro::Game::Controller::";

    // Enters the controller class in the table of classes by full name.
    template <typename T>
    static void Join() {
        static_assert(std::is_base_of_v<BaseController, T>);
        kinds()[Engine::FullTypeName<T>()] = [](const Engine::GameObject& object) -> BaseController* {
            return object.GetComponent<T>();
        };
    }

    // The controller of class T, found in the scene and kept on first use. Throws
    // "Missing <class> in <path>" when the scene object lacks it.
    template <typename T>
    static T& Instance() {
        Join<T>();
        return static_cast<T&>(InstanceOfClass(Engine::FullTypeName<T>()));
    }
    // The same, or null when the scene has no such controller (a level scene built without it).
    template <typename T>
    static T* TryInstance() {
        Join<T>();
        return static_cast<T*>(TryInstanceOfClass(Engine::FullTypeName<T>()));
    }
    // The controller of the class with that full name; the class must have joined.
    static BaseController& InstanceOfClass(const std::string& fullName);
    // The controller of the model class with that short name: "HorizontalBombTile" gives
    // Tiles::HorizontalBombTileController. Throws "Type does not exist: <full name>".
    static BaseController& Instance(const std::string& typeName);

    // Forgets the entry of the controller's class, whichever instance it holds.
    static void Remove(const BaseController& controller);
    // Stops the routines of every registered controller (a level being cleared).
    static void StopAllRoutines();

    // The scene object path of a controller class and the class name a model class maps to.
    static std::string PathFor(const std::string& fullName);
    static std::string ControllerClassNameFor(const std::string& typeName);

private:
    using Finder = std::function<BaseController*(const Engine::GameObject&)>;
    static BaseController* TryInstanceOfClass(const std::string& fullName);
    static std::map<std::string, Finder>& kinds();
    static std::map<std::string, Engine::Ref<BaseController>>& instances();
};

}  // namespace Tavorin::Tessaro::Game::Controller
