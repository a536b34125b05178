#pragma once
// Clones object templates loaded from the game's resources by path ("Game/Prefabs/Animations/
// Sparkle"). Each path is loaded once; a path without a template stays a miss and throws
// "Prefab not found: <path>" on every call. The view base uses it for named animations.
#include <map>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Shared::View {

class AssetsManager final : public BaseView {
public:
    static AssetsManager* instance() { return registered().Get(); }

    Engine::GameObject& InstantiatePrefab(const std::string& path);

    // Through the registered manager; without one (a scene set up without it) the templates
    // are cloned directly, so a view never fails only because the manager is missing.
    static Engine::GameObject& InstantiatePrefabOf(const std::string& path);

protected:
    void Awake() override;

private:
    static Engine::Ref<AssetsManager>& registered();
    static Engine::GameObject& Clone(std::map<std::string, Engine::GameObject*>& cache, const std::string& path);

    // Null marks a path that has no template.
    std::map<std::string, Engine::GameObject*> prefabsByPath_;
};

}  // namespace Tavorin::Tessaro::Shared::View
