#pragma once
// One level marker of the booster details, on an object named "Level_<digit>": lit ("Active")
// up to the booster's level, dim ("Inactive") above it; both show the number.
#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup {

class BoosterDetailsLevelView final : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    struct Parts {
        static constexpr const char* ACTIVE = "Active";
        static constexpr const char* INACTIVE = "Inactive";
        static constexpr const char* LEVEL_TEXT = "LevelText";
    };

    int levelNumber() const { return levelNumber_; }
    void SetBoosterLevel(int boosterLevelNumber);
    bool active() const { return activeChild_ && activeChild_->ActiveSelf(); }

protected:
    // A name that is not "Level_<digit>" throws.
    void Awake() override;

private:
    int levelNumber_ = 0;
    Engine::Ref<Engine::GameObject> activeChild_;
    Engine::Ref<Engine::GameObject> inactiveChild_;
};

}  // namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup
