/*
 * Shows one explanatory step for a booster that still carries its new mark and finishes on a cover
 * tap. Awake finds the step's label and character holder, StartTutorial fills them from the
 * booster in the trigger, and ClickCoverPressed lifts the blocking and clears the mark. A missing
 * label makes the start refuse, while a missing holder just leaves the character out.
 */
#include "Main/View/MainTutorials/BoosterFirstTimeTutorialView.h"

#include "Game/Model/Boosters/Booster.h"
#include "Main/View/MainAssetsManager.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Tutorials/BombModeActivatedTutorialParameters.h"
#include "Shared/View/ViewParts.h"
#include "Tutorials/View/TutorialStepView.h"

namespace Tavorin::Tessaro::Main::View::MainTutorials {
namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BoosterFirstTimeTutorialView>(); }
}  // namespace

void BoosterFirstTimeTutorialView::Awake() {
    TutorialView::Awake();
    // An overlay built without this tutorial's steps has no first step: the script then
    // refuses to start rather than show nothing.
    using StepParts = Tessaro::Tutorials::View::TutorialStepView::Parts;
    auto* step = Shared::View::OptionalPart(GetGameObject(), Parts::FIRST_STEP);
    if (!step) return;
    if (auto* bubble = Shared::View::RequirePart(*this, *step, StepParts::SPEECH_BUBBLE))
        speechBubbleText = Shared::View::RequireChildComponent<Engine::TextLabel>(*this, *bubble);
    characterChild = Shared::View::RequirePart(*this, *step, StepParts::CHARACTER);
}

bool BoosterFirstTimeTutorialView::StartTutorial() {
    // Parameters of another type, or none, give a null here, and the check below then refuses the
    // start.
    const auto* activated =
        dynamic_cast<const Shared::Model::Tutorials::BombModeActivatedTutorialParameters*>(tutorialParameters.get());
    booster = activated ? &activated->booster() : nullptr;
    if (!booster || !booster->isNew()) {
        log().Warning("BoosterFirstTimeTutorialView: booster is not new - skip");
        return false;
    }
    if (!speechBubbleText) {
        log().Warning("BoosterFirstTimeTutorialView: no first step to show - skip");
        return false;
    }
    DisableUI();
    // The board waits: the bomb can be neither fired nor re-aimed while the step shows.
    SetClickCoverActive(true);
    ActivateCurrentStep();
    if (auto* text = speechBubbleText.Get()) text->text = booster->localizedDescription();
    if (auto* holder = characterChild.Get()) {
        // Emptied first, so that nothing the holder had before stands beside the new character.
        DeleteAllChildren(holder);
        if (auto* assets = MainAssetsManager::instance())
            assets->InstantiateCharacter(Shared::Model::EnumUtil::Name(booster->name()), holder);
    }
    return true;
}

void BoosterFirstTimeTutorialView::ClickCoverPressed() {
    if (!tutorial) return;
    ReenabledUI();
    SetClickCoverActive(false);
    Finished();
    // The mark is cleared and saved on the tap, not at the start: a tutorial broken off earlier
    // leaves the booster new, and StartTutorial accepts it again.
    if (booster) {
        booster->SetIsNew(false);
        booster->Save();
    }
}

}  // namespace Tavorin::Tessaro::Main::View::MainTutorials
