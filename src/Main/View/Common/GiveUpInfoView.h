#pragma once
// The warning shown before a give-up that costs the player something: the first reason that
// holds for the running level, in this order, a golden pin, the orbs collected, one energy or
// one balloon of the level event.
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Main::View::Common {

class GiveUpInfoView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    static constexpr const char* GOLDEN_PIN = "GoldenPin";
    static constexpr const char* ORBS = "Orbs";
    static constexpr const char* ENERGY = "Energy";
    static constexpr const char* LEVEL_EVENT_ENERGY = "LevelEventEnergy";
    // Each reason above is a child of CONTENT/HOLDER with a TEXT; the orbs' one shows the orbs
    // to lose in LOSING/VALUE.
    struct Parts {
        static constexpr const char* CONTENT = "GiveUpInfoContent";
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* LOSING = "Losing";
        static constexpr const char* VALUE = "Value";
    };

    void Show(bool show);
    bool visible() const;
    void UpdateState();
    // The reason the level would give up, in the order above; empty when none holds.
    static std::string ReasonFor(const Game::Model::Levels::Level& level);

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> holder_;
    Engine::Ref<Engine::TextLabel> levelEventEnergyText_;
    Engine::Ref<Engine::TextLabel> orbsValueText_;
};

}  // namespace Tavorin::Tessaro::Main::View::Common
