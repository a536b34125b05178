#pragma once
// The moves left of a Moves level. Under 6 moves of a budget above 10 it shows its end info;
// it lends its "MovesLeftShooting" graphic to the win sequence's coin flights and plays the
// "added" badge when bonus moves arrive (or a penalty takes some).
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/Hud/LevelTopPanelModeView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelMovesCounterView final : public LevelTopPanelModeView {
public:
    // MOVE_ADDED holds the ANIMATION that is copied for each bonus move, with its ADD_TEXT and
    // REMOVE_TEXT badges.
    struct Parts : LevelTopPanelModeView::Parts {
        static constexpr const char* MOVES_END_INFO = "MovesEndInfo";
        static constexpr const char* MOVES_LEFT_SHOOTING = "MovesLeftShooting";
        static constexpr const char* MOVE_ADDED = "MoveAdded";
        static constexpr const char* ANIMATION = "Animation";
        static constexpr const char* ADD_TEXT = "AddText";
        static constexpr const char* REMOVE_TEXT = "RemoveText";
    };
    static constexpr int END_INFO_MOVES = 6;         // shown below this many moves
    static constexpr int END_INFO_MIN_BUDGET = 10;   // only for budgets above this
    static constexpr float MOVE_ADDED_DURATION = 3;

    void SetLevel(Level* level) override;
    // The counter and end info of the held level; an empty counter without one.
    void Refresh();
    // "0" for a negative count.
    void SetCounter(int count);
    // An active copy of "MovesLeftShooting" under `parent`, where the original stands.
    Engine::GameObject& CloneMovesLeftShootingChild(Engine::GameObject& parent);
    // An active copy of the "Animation" template of "MoveAdded" showing "AddText" or
    // "RemoveText"; it goes after 3 s.
    Engine::GameObject& PlayMoveAddedAnimation(bool added);

    Engine::TextLabel* textCounterText() const { return textCounterText_.Get(); }
    Engine::GameObject* movesEndInfoChild() const { return movesEndInfoChild_.Get(); }
    Engine::GameObject* movesLeftShootingChild() const { return movesLeftShootingChild_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh(const Level* level);

    Engine::Ref<Engine::TextLabel> textCounterText_;
    Engine::Ref<Engine::GameObject> movesEndInfoChild_;
    Engine::Ref<Engine::GameObject> movesLeftShootingChild_;
    Engine::Ref<Engine::GameObject> moveAddedChild_;
    Engine::Ref<Engine::GameObject> moveAddedAnimationChild_;
    Engine::Subscription onMove_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
