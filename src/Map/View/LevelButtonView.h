#pragma once
// One of the map's 180 level buttons. Its level number comes from its object name
// ("LevelButton0042"); it shows one of three looks (locked, played, current) with the level's
// mode marker, the hard badge, the first-go star and crown, and the picture of a friend or of
// the player, and it starts its level when tapped. The map's unlock sequence freezes a button
// while it plays its unlock and first-go animations on it.
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
struct LevelConfig;
class LevelProgress;
}  // namespace Tavorin::Tessaro::Game::Model::Levels

namespace Tavorin::Tessaro::Shared::View {
class UIDisabler;
}

namespace Tavorin::Tessaro::Map::View {

class BoxView;

class LevelButtonView final : public Shared::View::BaseView {
public:
    // One look per state (LOCKED, UNLOCKED with the FIRST_GO star, ACTIVE), the last two with
    // the LEVEL_NUMBER; the HARD_BADGE, the LOCKED_CROWN and FRIEND_ON_MAP with the friend's
    // picture in FRIEND_HOLDER.
    struct Parts {
        static constexpr const char* LOCKED = "Locked";
        static constexpr const char* UNLOCKED = "Unlocked";
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* LEVEL_NUMBER = "LevelNumber";
        static constexpr const char* FIRST_GO = "FirstGo";
        static constexpr const char* HARD_BADGE = "HardBadge";
        static constexpr const char* LOCKED_CROWN = "LockedCrown";
        static constexpr const char* FRIEND_ON_MAP = "FriendOnMap";
        static constexpr const char* FRIEND_HOLDER = "FriendHolder";
    };
    static constexpr const char* NAME_PATTERN = "^LevelButton(\\d\\d\\d\\d)$";
    static constexpr float UNLOCK_DELAY_SECONDS = 0.8f;
    static constexpr float UNLOCK_EFFECT_SECONDS = 2;
    static constexpr const char* UNLOCK_EFFECT = "SolveAnimation";
    static constexpr const char* FIRST_GO_CLIP = "Play";
    static constexpr const char* FIRST_GO_END_STATE = "End";

    // The level number its object name carries; throws "Invalid level button name: " otherwise.
    static int ParseLevelNumber(const std::string& objectName);

    int levelNumber = 0;
    bool isLockedLevel = false;
    bool isCurrentLevel = false;
    bool solvedOnFirstGo = false;
    // While set, UpdateButtonStates changes nothing.
    bool disableUpdateButtonStates = false;
    Engine::Ref<BoxView> boxView;

    bool started() const { return started_; }
    Engine::Button* button() const { return button_.Get(); }
    const std::optional<std::string>& friendUid() const { return friendUid_; }

    void UpdateButtonStates();
    void ApplyButtonStates();
    void ShowFriendUid(std::optional<std::string> friendId);
    Engine::Routine PlayUnlockAnimationCo();
    Engine::Routine PlaySolvedOnFirstGoCo(Shared::View::UIDisabler& uiDisabler);
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitMode(Engine::GameObject* container, bool hide) const;

    bool started_ = false;
    std::optional<std::string> friendUid_;
    const Game::Model::Levels::LevelConfig* levelConfig_ = nullptr;
    Game::Model::Levels::LevelProgress* levelProgress_ = nullptr;
    Engine::Ref<Engine::GameObject> activeChild_;
    Engine::Ref<Engine::GameObject> unlockedChild_;
    Engine::Ref<Engine::GameObject> unlockedFirstGoChild_;
    Engine::Ref<Engine::GameObject> lockedChild_;
    Engine::Ref<Engine::GameObject> hardBadgeChild_;
    Engine::Ref<Engine::GameObject> lockedCrownChild_;
    Engine::Ref<Engine::GameObject> friendOnMapChild_;
    Engine::Ref<Engine::GameObject> friendHolderChild_;
    Engine::Ref<Engine::Button> button_;
    Engine::Subscription click_;
    Engine::Subscription progressSaved_;
};

}  // namespace Tavorin::Tessaro::Map::View
