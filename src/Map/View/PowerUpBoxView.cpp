/*
 * Turns the object's name into a power-up when the box wakes, then supplies the clips and the
 * popup that the box uses.
 */
#include "Map/View/PowerUpBoxView.h"

#include <regex>
#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupView.h"
#include "Map/View/MapAnimationWaits.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Map::View {

void PowerUpBoxView::Awake() {
    BoxView::Awake();
    const std::string& name = GetGameObject().Name();
    static const std::regex pattern("^(.*)PowerUp$");
    std::smatch match;
    // "RocketPowerUp" captures "Rocket", which becomes "Joker" below; a name without the suffix
    // throws, so a misnamed box fails on waking.
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Unsupported box name: " + name);
    std::string type = match[1].str();
    // The rocket's gift holds the Joker.
    if (type == "Rocket") type = "Joker";
    powerUp_ = &Shared::Model::PowerUps::PowerUp::FindByType(type);
}

Engine::Routine PowerUpBoxView::PlayIdleAnimationCo() {
    PlayAnimationClip(IDLE_CLIP);
    co_return;
}

// Unlike the idle routine, which starts its clip and finishes at once, this one waits for the end
// state.
Engine::Routine PowerUpBoxView::PlayUnlockAnimationCo() { return MapAnimationWaits::PlayClipToStateCo(*this, OPEN_CLIP, END_STATE); }

bool PowerUpBoxView::OpenPopup() {
    auto* mainView = Main::View::MainView::instance();
    // False means that no popup opened, either for want of a main view or because the opener
    // returned null.
    return mainView && mainView->popupOpeners().OpenUnlockPowerUpBoxPopup(*this) != nullptr;
}

}  // namespace Tavorin::Tessaro::Map::View
