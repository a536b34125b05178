/*
 * Looks up the button once at start, and throws if it is not there, before hiding it.
 */
#include "Shared/View/SocialNetworks/FacebookInviteButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

void FacebookInviteButton::Start() {
    Engine::GameObject* holder = GetGameObject().FindChild(Parts::HOLDER);
    auto* button = holder ? holder->GetComponentInChildren<Engine::Button>(true) : nullptr;
    if (!button) throw std::logic_error("FacebookInviteButton: no button under Holder");
    click_ = button->OnClick().Subscribe([] {});
    // Switches off the button's own object only; the holder around it keeps its state.
    button->GetGameObject().SetActive(false);
}

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
