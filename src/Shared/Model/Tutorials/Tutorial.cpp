/*
 * Finds the first tutorial that accepts a trigger and hands it to the listeners of one shared
 * event. The tutorials, the on/off switch, the event and the running-tutorial lookup live in one
 * process-wide state that the model registry can reset. Tutorials are made lazily: the search
 * walks the names in order, creating and loading each one it reaches until one accepts. Each
 * tutorial then keeps its own finished flag through the preference calls of its base class.
 */
#include "Shared/Model/Tutorials/Tutorial.h"

#include <stdexcept>

#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {
namespace {

using Factory = TypeFactory<Tutorial, TutorialName>;

// Off until the game switches them on, and off again in every test that does not.
struct State {
    std::map<TutorialName, std::unique_ptr<Tutorial>> tutorialsById;
    bool enabled = false;
    Engine::Event<Tutorial&, TutorialTrigger, const Tutorial::Parameters&> onTriggered;
    std::function<const Tutorial*()> runningLookup;
};

State& state() {
    static State* s = [] {
        // Never deleted, so the pointer captured by the reset stays valid for the whole run; a
        // reset empties this object instead of replacing it.
        auto* created = new State();
        ModelRegistry::RegisterReset([created] {
            created->tutorialsById.clear();
            created->enabled = false;
            created->onTriggered.Clear();
            created->runningLookup = nullptr;
        });
        return created;
    }();
    return *s;
}

const Log& log() { return Log::Of<Tutorial>(); }

}  // namespace

void Tutorial::Trigger(TutorialTrigger trigger, Parameters tutorialParameters) {
    if (Tutorial* tutorial = FirstActivatedBy(trigger, tutorialParameters))
        state().onTriggered.Invoke(*tutorial, trigger, tutorialParameters);
}

// Hands nothing on, but may still create and load tutorials, since it runs the same search as
// Trigger.
const Tutorial* Tutorial::WhichTriggers(TutorialTrigger trigger, const Parameters& tutorialParameters) {
    return FirstActivatedBy(trigger, tutorialParameters);
}

Tutorial* Tutorial::FirstActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) {
    if (!state().enabled) return nullptr;
    for (const TutorialName name : EnumUtil::GetValues<TutorialName>()) {
        // The try sits inside the loop and also covers creation, so a name without a registered
        // class is logged and the search goes on with the next name.
        try {
            Tutorial& tutorial = FindOrInitializeByName(name);
            if (tutorial.GetsActivatedBy(trigger, tutorialParameters)) return &tutorial;
        } catch (const std::exception& e) {
            log().Error(EnumUtil::Name(name) + " does not start on " + EnumUtil::Name(trigger) + ": " + e.what());
        }
    }
    return nullptr;
}

Engine::Event<Tutorial&, TutorialTrigger, const Tutorial::Parameters&>& Tutorial::OnTriggered() {
    return state().onTriggered;
}

bool Tutorial::tutorialsEnabled() { return state().enabled; }
void Tutorial::SetTutorialsEnabled(bool enabled) { state().enabled = enabled; }

Tutorial& Tutorial::FindOrInitializeByName(TutorialName name) {
    if (const auto it = state().tutorialsById.find(name); it != state().tutorialsById.end()) return *it->second;
    // InitializeByName only creates and enters the tutorial; its stored flag is read by the Load
    // that follows.
    Tutorial& tutorial = InitializeByName(name);
    tutorial.Load();
    return tutorial;
}

Tutorial& Tutorial::InitializeByName(TutorialName name) {
    if (state().tutorialsById.contains(name))
        throw std::logic_error("Tutorial " + EnumUtil::Name(name) + " already exists");
    const std::string className = ClassNameOf(name);
    auto tutorial = Factory::Create(className, name);
    if (!tutorial) throw std::runtime_error(className + " not found");
    // Taken before the pointer moves into the map; the object itself stays where it is, so the
    // reference remains good.
    Tutorial& created = *tutorial;
    state().tutorialsById.emplace(name, std::move(tutorial));
    return created;
}

// Welcome gives "Tavorin::Tessaro::Tutorials::Model::WelcomeTutorial".
std::string Tutorial::ClassNameOf(TutorialName name) { return std::string(RULES_NAMESPACE) + EnumUtil::Name(name) + "Tutorial"; }

const std::map<TutorialName, std::unique_ptr<Tutorial>>& Tutorial::tutorialsById() { return state().tutorialsById; }

const Tutorial* Tutorial::runningTutorial() {
    const auto& lookup = state().runningLookup;
    return lookup ? lookup() : nullptr;
}

void Tutorial::SetRunningTutorialLookup(std::function<const Tutorial*()> lookup) {
    state().runningLookup = std::move(lookup);
}

// A tutorial that added no trigger is never accepted here.
bool Tutorial::GetsActivatedBy(TutorialTrigger trigger, const Parameters& /*tutorialParameters*/) const {
    return triggers_.contains(trigger);
}

// Compares the flag with its last stored value: finished true over stored false is tracked, and a
// second Save finds both true and tracks nothing.
void Tutorial::Save() {
    SetPrefInt(FINISHED_PREF, finished_ ? 1 : 0);
    ModelBase::Save();
    // Once per installation: the first time the finished flag reaches the store.
    if (finished_ && !finishedOnStorage_) Trackings::Tracking::instance().TrackTutorialFinished(nameText());
    finishedOnStorage_ = finished_;
}

void Tutorial::Load() {
    finished_ = GetPrefInt(FINISHED_PREF, 0) == 1;
    // Keeps a finish stored in an earlier session from being tracked again at the next Save.
    finishedOnStorage_ = finished_;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
