/*
 * Resolves controllers by full class name through two static tables: finder functions, entered as
 * classes join, and the instances found so far. A lookup tries the instances first, then runs the
 * class's finder on the scene object its name maps to and keeps the result. An entry whose
 * controller has gone is erased on the way and searched for afresh.
 */
#include "Game/Controller/ControllerSingletons.h"

#include <stdexcept>

#include "Engine/Scene/SceneManager.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// Built on first use, so classes can join during static start-up without depending on the order in
// which source files are initialised.
std::map<std::string, ControllerSingletons::Finder>& ControllerSingletons::kinds() {
    static std::map<std::string, Finder> table;
    return table;
}

std::map<std::string, Engine::Ref<BaseController>>& ControllerSingletons::instances() {
    static std::map<std::string, Engine::Ref<BaseController>> table;
    return table;
}

std::string ControllerSingletons::PathFor(const std::string& fullName) {
    std::string path = CONTROLLERS_PATH;
    if (EndsWith(fullName, "TileController")) path += TILES_PATH_SUFFIX;
    return path;
}

std::string ControllerSingletons::ControllerClassNameFor(const std::string& typeName) {
    return std::string(CONTROLLER_NAMESPACE) + (EndsWith(typeName, "Tile") ? "Tiles::" : "") + typeName + "Controller";
}

BaseController* ControllerSingletons::TryInstanceOfClass(const std::string& fullName) {
    auto& registered = instances();
    if (auto it = registered.find(fullName); it != registered.end()) {
        if (BaseController* controller = it->second.Get()) return controller;
        registered.erase(it);  // destroyed without its destroy step (never woke)
    }
    const auto kind = kinds().find(fullName);
    // A class that never joined throws even for the Try lookups; only a missing scene object or
    // component gives null.
    if (kind == kinds().end()) throw std::logic_error("Type does not exist: " + fullName);
    // Scene paths are searched without the leading slash.
    const Engine::GameObject* object = Engine::SceneManager::FindObject(std::string_view(PathFor(fullName)).substr(1), true);
    BaseController* controller = object ? kind->second(*object) : nullptr;
    // Only a hit is kept, so a controller missing now is searched for again on the next call.
    if (controller) registered[fullName] = Engine::Ref<BaseController>(controller);
    return controller;
}

BaseController& ControllerSingletons::InstanceOfClass(const std::string& fullName) {
    BaseController* controller = TryInstanceOfClass(fullName);
    if (!controller) throw std::logic_error("Missing " + fullName + " in " + PathFor(fullName));
    return *controller;
}

BaseController& ControllerSingletons::Instance(const std::string& typeName) {
    const std::string fullName = ControllerClassNameFor(typeName);
    if (!kinds().contains(fullName)) throw std::logic_error("Type does not exist: " + fullName);
    return InstanceOfClass(fullName);
}

void ControllerSingletons::Remove(const BaseController& controller) {
    auto& registered = instances();
    if (auto it = registered.find(controller.FullTypeName()); it != registered.end()) registered.erase(it);
}

void ControllerSingletons::StopAllRoutines() {
    // Entries whose controller is gone are skipped here and left for the next lookup of that class
    // to erase.
    for (auto& [name, controller] : instances())
        if (BaseController* live = controller.Get()) live->StopAllRoutines();
}

}  // namespace Tavorin::Tessaro::Game::Controller
