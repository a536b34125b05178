/*
 * Maps paths to builder functions and builds each template on first demand in the runtime's
 * template scene. Find keeps the built root in the runtime and hands it out again; Instantiate
 * clones that root, so the builder's work is not repeated for each copy.
 */
#include "Engine/Scene/ObjectTemplates.h"

#include <map>

#include "Engine/Services/Resources.h"
#include "Engine/Services/Services.h"
#include "Runtime.h"

namespace Engine {
namespace {

std::map<std::string, ObjectTemplates::Builder, std::less<>>& Builders() {
    static std::map<std::string, ObjectTemplates::Builder, std::less<>> builders;
    return builders;
}

// "UI/Button" gives "Button"; a path without a slash is returned whole.
std::string LastPart(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void ObjectTemplates::Register(std::string path, Builder builder) { Builders()[std::move(path)] = std::move(builder); }

bool ObjectTemplates::Has(std::string_view path) { return Builders().find(path) != Builders().end(); }

void ObjectTemplates::UnregisterAll() { Builders().clear(); }

GameObject* ObjectTemplates::Find(std::string_view path) {
    auto& runtime = Runtime::Get();
    const std::string key(path);
    // The Ref comes back null once the built root has been destroyed, and the template is then
    // built afresh.
    if (auto it = runtime.builtTemplates.find(key); it != runtime.builtTemplates.end())
        if (GameObject* built = it->second.Get()) return built;
    auto builder = Builders().find(path);
    if (builder == Builders().end()) {
        Services::Log().Error("No object template at " + key);
        return nullptr;
    }
    GameObject& root = GameObject::Create(LastPart(path), runtime.TemplateScene());
    // Copied so that a builder which registers or clears templates cannot destroy the function
    // while it runs.
    const auto build = builder->second;
    build(root);
    runtime.builtTemplates[key] = Ref<GameObject>(&root);
    return &root;
}

GameObject& ObjectTemplates::Instantiate(std::string_view path, GameObject* parent, bool worldPositionStays) {
    // Checked first so that an unknown path throws; Find would log an error and return null, which
    // is dereferenced below.
    if (!Has(path)) throw ResourceNotFound(std::string(path));
    GameObject* source = Find(path);
    return Engine::Instantiate(*source, parent, worldPositionStays);
}

}  // namespace Engine
