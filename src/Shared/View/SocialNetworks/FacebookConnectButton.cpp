/*
 * Polls the social network's state on every frame to show or hide the holder, so no connection
 * event has to be handled here.
 */
#include "Shared/View/SocialNetworks/FacebookConnectButton.h"

#include <stdexcept>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

using Model::SocialNetworks::SocialNetwork;

void FacebookConnectButton::Awake() {
    holder_ = GetGameObject().FindChild(Parts::HOLDER);
    if (!holder_) throw std::logic_error("FacebookConnectButton: no Holder");
    button_ = holder_->GetComponentInChildren<Engine::Button>(true);
    if (!button_) throw std::logic_error("FacebookConnectButton: no button under Holder");
    click_ = button_->OnClick().Subscribe([this] { OnClick(); });
    // Starts hidden, so nothing shows before the first Update has read the network's state.
    holder_->SetActive(false);
}

void FacebookConnectButton::Update() {
    const SocialNetwork& network = SocialNetwork::instance();
    // While a connection is under way but not yet made, the holder still shows; only the press is
    // barred by the next line.
    holder_->SetActive(network.initialized() && !network.connected());
    button_->SetInteractable(!network.connecting());
}

void FacebookConnectButton::OnClick() {
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenConnectPopup();
}

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
