#pragma once
// One tutorial's rule: which triggers it listens to and whether a trigger with its parameters
// starts it. `Trigger` is the one entry point for game code: it asks the tutorials in order and
// raises `OnTriggered` for the first that accepts; the dispatcher listens and starts its view.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/Tutorials/TutorialParameters.h"
#include "Shared/Model/Tutorials/TutorialTrigger.h"

namespace Tavorin::Tessaro::Shared::Model::Tutorials {

class Tutorial : public ModelBase {
public:
    using Parameters = std::shared_ptr<const TutorialParameters>;

    // Parameters may be null for the triggers that carry none.
    static void Trigger(TutorialTrigger trigger, Parameters tutorialParameters);
    static Engine::Event<Tutorial&, TutorialTrigger, const Parameters&>& OnTriggered();

    // While disabled, Trigger does nothing.
    static bool tutorialsEnabled();
    static void SetTutorialsEnabled(bool enabled);

    // Enters a tutorial at the end of the order in which Trigger asks them.
    static Tutorial& Add(std::unique_ptr<Tutorial> tutorial);
    static const std::vector<std::unique_ptr<Tutorial>>& tutorials();

    const std::string& name() const { return name_; }
    // The base accepts exactly the triggers added; every rule asks it first.
    virtual bool GetsActivatedBy(TutorialTrigger trigger, const Parameters& tutorialParameters) const;

protected:
    // The stored record of a tutorial is keyed by its name ("Welcome").
    explicit Tutorial(std::string name) : ModelBase(name), name_(std::move(name)) {}
    void AddTrigger(TutorialTrigger trigger) { triggers_.insert(trigger); }

private:
    std::string name_;
    std::set<TutorialTrigger> triggers_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Tutorials
