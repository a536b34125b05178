#pragma once
// A booster's animated character, made from the template "<booster>Character". Parts whose
// names end in "_" and digits 1 to 5 show only at those levels of the booster ("Hat_23" at
// levels 2 and 3); the character cheers with its "<booster>Character_Happy" state.
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/GameObject.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::View::Hud {

class CharacterView final : public Shared::View::BaseView {
public:
    static constexpr float HAPPY_CROSS_FADE = 0.05f;

    // The level to show, or -1 for the booster's own level.
    int forceLevel = -1;

    // Shows the parts of the level to show; a character without a booster (as for "None")
    // leaves its level parts hidden, with a warning.
    void UpdateLevel();
    // Shows or hides `part` and everything below it by the digits its name ends in.
    static void UpdateLevel(Engine::GameObject& part, int levelToShow);
    // The digits a part's name ends in after "_", or empty when it has no such ending.
    static std::string LevelDigits(const std::string& partName);
    void PlayThrowAnimationClip();
    void LoopHappyAnimationClip();
    void StopAnimationClipCoroutine();

    Model::Boosters::Booster* booster() const { return booster_; }
    std::string happyStateName() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static void HideLevelParts(Engine::GameObject& part);
    Engine::Routine LoopHappyAnimationClipCo();

    Model::Boosters::Booster* booster_ = nullptr;
    std::string boosterName_;
    Engine::RoutineHandle animationClipCoroutine_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
