#pragma once
// Which script a tutorial's overlay child carries, by tutorial name: the overlay scene adds
// the registered script to each tutorial of the step table that has one, and leaves the others
// out. The game registers its scripts at start-up without replacing one already registered,
// so a test or the gallery that registered its sample first keeps it.
#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Tutorials/TutorialName.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialView;

class TutorialScripts {
public:
    using AddScript = std::function<TutorialView&(Engine::GameObject& tutorialObject)>;

    static void Register(Shared::Model::Tutorials::TutorialName name, AddScript addScript);
    // Keeps a script already registered for the name.
    static void RegisterIfAbsent(Shared::Model::Tutorials::TutorialName name, AddScript addScript);
    static bool Has(Shared::Model::Tutorials::TutorialName name);
    // Adds the tutorial's script to the object; null when it has none.
    static TutorialView* AddTo(Shared::Model::Tutorials::TutorialName name, Engine::GameObject& tutorialObject);

    template <typename T>
    static void Register(Shared::Model::Tutorials::TutorialName name) {
        Register(name, [](Engine::GameObject& object) -> TutorialView& { return object.AddComponent<T>(); });
    }
    template <typename T>
    static void RegisterIfAbsent(Shared::Model::Tutorials::TutorialName name) {
        RegisterIfAbsent(name, [](Engine::GameObject& object) -> TutorialView& { return object.AddComponent<T>(); });
    }
};

}  // namespace Tavorin::Tessaro::Tutorials::View
