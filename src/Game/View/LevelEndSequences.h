#pragma once
// What the level screen plays once the level has finished: one sequence per finish reason,
// queued as a finishable task of the level view, ending in the popup that decides what comes
// next (a continue offer, the won or lost popup, the level-event map).
#include <optional>
#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelEndSequences {
public:
    static constexpr float POPUP_DELAY = 1.5f;
    static constexpr int ORB_ANIMATION_PRIORITY = 10;

    explicit LevelEndSequences(LevelView& levelView) : levelView_(levelView) {}

    // Queues the sequence of the finish reason on the level view.
    void QueueFor(Model::Levels::FinishReason finishReason);

    Engine::Routine WonCo();
    Engine::Routine WonMapCo();
    Engine::Routine WonLevelEventCo();
    Engine::Routine LostCo();
    Engine::Routine TimeOverCo();
    // The out-of-moves, no-solvable-tiles and out-of-free-tiles offers open after 1.5 s.
    template <typename TPopupView>
    Engine::Routine ContinueOfferCo();

    // Waits until the animator reaches `state` on its base layer, but at most `seconds`: a
    // missing state must not hold the end of a level for ever. False (with a warning) on time-out.
    static Engine::Routine WaitForStateAtMostCo(Engine::Ref<Engine::Animator> animator, std::string state, float seconds,
                                                bool* reached);
    static void OpenLevelEventMapPopup();
    static Engine::Routine PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId);

private:
    // Gives back the energy the first move paid; a missing energy counter is only logged.
    void GiveEnergyOnWon();
    // Whether the bank was full before it collected; nothing when it did not collect.
    std::optional<bool> CollectPiggyBank();
    void SubmitOrbs();
    // A level of no known group ends here: logged, and the player goes back to the map.
    static void LeaveUnsupportedGroup(const std::string& group);

    LevelView& levelView_;
};

}  // namespace Tavorin::Tessaro::Game::View
