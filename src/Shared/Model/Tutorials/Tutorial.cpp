#include "Shared/Model/Tutorials/Tutorial.h"

#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {
namespace {

struct State {
    std::vector<std::unique_ptr<Tutorial>> tutorials;
    bool enabled = true;
    Engine::Event<Tutorial&, TutorialTrigger, const Tutorial::Parameters&> onTriggered;
};

State& state() {
    static State* s = [] {
        auto* created = new State();
        ModelRegistry::RegisterReset([created] {
            created->tutorials.clear();
            created->enabled = true;
            created->onTriggered.Clear();
        });
        return created;
    }();
    return *s;
}

}  // namespace

void Tutorial::Trigger(TutorialTrigger trigger, Parameters tutorialParameters) {
    if (!state().enabled) return;
    for (const auto& tutorial : state().tutorials) {
        if (tutorial->GetsActivatedBy(trigger, tutorialParameters)) {
            state().onTriggered.Invoke(*tutorial, trigger, tutorialParameters);
            return;
        }
    }
}

Engine::Event<Tutorial&, TutorialTrigger, const Tutorial::Parameters&>& Tutorial::OnTriggered() {
    return state().onTriggered;
}

bool Tutorial::tutorialsEnabled() { return state().enabled; }
void Tutorial::SetTutorialsEnabled(bool enabled) { state().enabled = enabled; }

Tutorial& Tutorial::Add(std::unique_ptr<Tutorial> tutorial) {
    state().tutorials.push_back(std::move(tutorial));
    return *state().tutorials.back();
}

const std::vector<std::unique_ptr<Tutorial>>& Tutorial::tutorials() { return state().tutorials; }

bool Tutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& /*tutorialParameters*/) const {
    return triggers_.contains(trigger);
}

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
