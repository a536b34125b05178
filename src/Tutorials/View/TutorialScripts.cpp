/*
 * Keeps one process-wide table from tutorial name to the function that adds its script.
 * Registering fills it, the overlay looks scripts up in it by name, and a model reset empties it,
 * so scripts have to be registered again after a reset.
 */
#include "Tutorials/View/TutorialScripts.h"

#include <map>

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Tutorials::View {
namespace {

std::map<Shared::Model::Tutorials::TutorialName, TutorialScripts::AddScript>& scripts() {
    static std::map<Shared::Model::Tutorials::TutorialName, TutorialScripts::AddScript> all;
    // A static initialiser runs once, so the reset hook is registered at the table's first use and
    // not again.
    static const bool resetRegistered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { all.clear(); });
        return true;
    }();
    (void)resetRegistered;
    return all;
}

}  // namespace

void TutorialScripts::Register(Shared::Model::Tutorials::TutorialName name, AddScript addScript) {
    scripts()[name] = std::move(addScript);
}

void TutorialScripts::RegisterIfAbsent(Shared::Model::Tutorials::TutorialName name, AddScript addScript) {
    scripts().try_emplace(name, std::move(addScript));
}

bool TutorialScripts::Has(Shared::Model::Tutorials::TutorialName name) { return scripts().contains(name); }

TutorialView* TutorialScripts::AddTo(Shared::Model::Tutorials::TutorialName name, Engine::GameObject& tutorialObject) {
    const auto it = scripts().find(name);
    return it == scripts().end() ? nullptr : &it->second(tutorialObject);
}

}  // namespace Tavorin::Tessaro::Tutorials::View
