#pragma once
// The level-start popup's strip of power-ups: the buttons of the power-ups the level's mode
// allows, filled up with locked placeholders to three slots, laid out side by side. The strip
// stays locked until the player has reached map level 24.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Shared/Model/PowerUps/PowerUp.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

class PlayPowerUpView;
class PlayLockedPowerUpView;

class PlayPowerUpsView final : public Shared::View::BaseView {
public:
    static constexpr int UNLOCK_MAP_LEVEL = 24;
    static constexpr int SLOTS_COUNT = 3;
    // CONTENT_ACTIVE is the heading while power-ups can be chosen, CONTENT_LOCKED (with its TEXT)
    // before they unlock; SLOTS holds one slot per power-up and the locked placeholders.
    struct Parts {
        static constexpr const char* CONTENT_ACTIVE = "ContentActive";
        static constexpr const char* CONTENT_LOCKED = "ContentLocked";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* SLOTS = "Slots";
    };
    // Distance between the centres of two shown slots.
    float slotSpacing = 190;

    void UpdatePowerUps(const Game::Model::Levels::Level& level);
    // Throws std::out_of_range for a type the strip has no button for.
    PlayPowerUpView& GetPowerUpView(Shared::Model::PowerUps::PowerUp::Type type) const;
    // The selected power-up's start on the board; none when nothing is selected.
    std::optional<Engine::Routine> GetCoroutineOnLevelStart() const;

    std::vector<PlayPowerUpView*> powerUpViews() const;
    const std::vector<Engine::Ref<PlayLockedPowerUpView>>& lockedPowerUpViews() const { return lockedPowerUpViews_; }

protected:
    void Awake() override;

private:
    void LayOutShownSlots();

    std::map<std::string, Engine::Ref<PlayPowerUpView>> powerUpViewsByName_;
    std::vector<Engine::Ref<PlayLockedPowerUpView>> lockedPowerUpViews_;
    // Every slot in the order found, for the layout.
    std::vector<Engine::Ref<PlayPowerUpView>> slots_;
    Engine::Ref<Engine::GameObject> contentActive_;
    Engine::Ref<Engine::GameObject> contentLocked_;
};

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
