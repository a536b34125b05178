#pragma once
// Which script a tutorial's overlay child carries, by tutorial name: the overlay scene adds
// the registered script to each tutorial of the step table that has one, and leaves the others
// out. Until the scripts come, none is registered; tests and the gallery register the sample.
#include <functional>

#include "Engine/Scene/GameObject.h"
#include "Shared/Model/Tutorials/TutorialName.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialView;

class TutorialScripts {
public:
    using AddScript = std::function<TutorialView&(Engine::GameObject& tutorialObject)>;

    static void Register(Shared::Model::Tutorials::TutorialName name, AddScript addScript);
    static bool Has(Shared::Model::Tutorials::TutorialName name);
    // Adds the tutorial's script to the object; null when it has none.
    static TutorialView* AddTo(Shared::Model::Tutorials::TutorialName name, Engine::GameObject& tutorialObject);

    template <typename T>
    static void Register(Shared::Model::Tutorials::TutorialName name) {
        Register(name, [](Engine::GameObject& object) -> TutorialView& { return object.AddComponent<T>(); });
    }
};

}  // namespace Tavorin::Tessaro::Tutorials::View
