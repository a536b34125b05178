#pragma once
// The level screen's pause button, in the top left corner of the safe area: a press pauses
// the level, which opens the pause popup unless input is blocked or the level is over (the
// level view decides, as it does for the back key).
#include "Engine/Core/Event.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelPauseButtonView final : public Shared::View::BaseView {
public:
    static constexpr const char* NAME = "PauseButton";
    static constexpr const char* PICTURE = "Hud/Pause";

    void ButtonPressed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Subscription clicked_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
