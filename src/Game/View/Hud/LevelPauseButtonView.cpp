/*
 * Turns a click on its button into a pause of the current LevelView.
 */
#include "Game/View/Hud/LevelPauseButtonView.h"

#include "Engine/UI/Button.h"
#include "Game/View/LevelView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelPauseButtonView::Awake() {
    // Without a button nothing is subscribed and the view simply never reacts.
    if (auto* button = Shared::View::RequireChildComponent<Engine::Button>(*this, GetGameObject()))
        clicked_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void LevelPauseButtonView::OnDestroy() {
    clicked_ = {};
    BaseView::OnDestroy();
}

void LevelPauseButtonView::ButtonPressed() {
    Shared::Model::Log::For<LevelPauseButtonView>().Debug("LevelPauseButtonView ButtonPressed");
    // A press while no level view exists is logged and has no other effect.
    if (auto* level = LevelView::instance()) level->Pause();
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
