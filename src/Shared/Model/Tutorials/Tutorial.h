#pragma once
// One tutorial's rule: which triggers it listens to and whether a trigger with its parameters
// starts it. `Trigger` is the one entry point for game code: it asks the tutorials in the order
// of `TutorialName`, creating each by class name on first reach, and raises `OnTriggered` for
// the first that accepts; the dispatcher listens and starts its view.
//
// Each tutorial keeps one stored flag, "finished" (key "<Name>Tutorial.<Name>.Finished", 1 for
// finished, anything else not). It drives tracking only: a finished tutorial starts again
// whenever its rule accepts.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/Tutorials/TutorialName.h"
#include "Shared/Model/Tutorials/TutorialParameters.h"
#include "Shared/Model/Tutorials/TutorialTrigger.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class Tutorial : public ModelBase {
public:
    using Parameters = std::shared_ptr<const TutorialParameters>;
    static constexpr std::string_view FINISHED_PREF = "Finished";
    // The rules read the game's boosters, power-ups, levels and map, so they live above this
    // layer (src/Tutorials/Model) and register their factories under these names.
    static constexpr std::string_view RULES_NAMESPACE = "Tavorin::Tessaro::Tutorials::Model::";

    // Parameters may be null for the triggers that carry none. A rule that throws is logged and
    // counts as not accepting, so a broken table never breaks the popup, map or level that fired.
    static void Trigger(TutorialTrigger trigger, Parameters tutorialParameters);
    // The tutorial Trigger would hand on now, without handing it on; null when none (or while
    // disabled). A view that sets the scene for a tutorial asks before the trigger fires.
    static const Tutorial* WhichTriggers(TutorialTrigger trigger, const Parameters& tutorialParameters);
    static Engine::Event<Tutorial&, TutorialTrigger, const Parameters&>& OnTriggered();

    // While disabled, Trigger does nothing. Tests start with tutorials off.
    static bool tutorialsEnabled();
    static void SetTutorialsEnabled(bool enabled);

    // The tutorial of that name, created and loaded on first use.
    static Tutorial& FindOrInitializeByName(TutorialName name);
    // Creates the tutorial of class RULES_NAMESPACE + "<Name>Tutorial" through its registered factory
    // and enters it; throws "Tutorial <Name> already exists" or "<class> not found".
    static Tutorial& InitializeByName(TutorialName name);
    // The class name a tutorial's factory is registered under.
    static std::string ClassNameOf(TutorialName name);
    static const std::map<TutorialName, std::unique_ptr<Tutorial>>& tutorialsById();

    // The tutorial whose view runs now, or null; the overlay installs the lookup, so the model
    // can ask without knowing of views.
    static const Tutorial* runningTutorial();
    static void SetRunningTutorialLookup(std::function<const Tutorial*()> lookup);

    TutorialName name() const { return name_; }
    std::string nameText() const { return EnumUtil::Name(name_); }
    bool finished() const { return finished_; }
    // The player has gone through the tutorial; Save stores it.
    void Finished() { finished_ = true; }

    // The base accepts exactly the triggers added; every rule asks it first.
    virtual bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const;

    // Stores the flag and flushes; the first finish that reaches the store is tracked.
    void Save() override;
    void Load() override;

protected:
    // The stored record of a tutorial is keyed by its name ("Welcome").
    explicit Tutorial(TutorialName name) : ModelBase(EnumUtil::Name(name)), name_(name) {}
    void AddTrigger(TutorialTrigger trigger) { triggers_.insert(trigger); }

private:
    // The first tutorial, in the order of TutorialName, that the trigger activates.
    static Tutorial* FirstActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters);

    TutorialName name_;
    bool finished_ = false;
    bool finishedOnStorage_ = false;
    std::set<TutorialTrigger> triggers_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
