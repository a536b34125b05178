/*
 * Compares the level and the request count with the values of the frame before and rewrites the
 * counter only when one of them changed. The count is polled from the social network, which also
 * receives the order to fetch.
 */
#include "Shared/View/SocialNetworks/FacebookInboxButton.h"

#include <stdexcept>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/SocialNetworks/SocialNetwork.h"

namespace Tavorin::Tessaro::Shared::View::SocialNetworks {

using Model::SocialNetworks::SocialNetwork;

void FacebookInboxButton::Awake() {
    holder_ = GetGameObject().FindChild(Parts::HOLDER);
    // Each lookup passes a null on, so one check after the last of them covers the whole chain.
    counter_ = holder_ ? holder_->FindChild(Parts::COUNTER) : nullptr;
    Engine::GameObject* value = counter_ ? counter_->FindChild(Parts::VALUE) : nullptr;
    value_ = value ? value->GetComponent<Engine::TextLabel>() : nullptr;
    auto* button = holder_ ? holder_->GetComponentInChildren<Engine::Button>(true) : nullptr;
    if (!holder_ || !value_ || !button) throw std::logic_error("FacebookInboxButton: needs Holder with a button and Counter/Value");
    click_ = button->OnClick().Subscribe([this] { OnClick(); });
}

void FacebookInboxButton::Update() {
    const bool wasVisible = visible_;
    // Level 6 hides the button, level 7 shows it. This must be set before RefreshCounter, which
    // reads visible_.
    visible_ = Map::Model::MapModel::instance().currentLevelNumberUncapped() >= FIRST_LEVEL_SHOWN;
    holder_->SetActive(visible_);
    // oldCount_ starts at -1, so even a first count of 0 writes the text and hides the badge.
    const int count = SocialNetwork::instance().requestsCount();
    // Also when the button appears: gifts received before level 7 show on it at once.
    if (count != oldCount_ || visible_ != wasVisible) {
        RefreshCounter(count);
        oldCount_ = count;
    }
}

void FacebookInboxButton::RefreshCounter(int count) {
    counter_->SetActive(visible_ && count > 0);
    value_->text = std::to_string(count);
}

void FacebookInboxButton::OnClick() {
    if (auto* mainView = Main::View::MainView::instance()) mainView->OpenInboxPopup();
}

// Only starts the fetch; Update picks up a new count when the network reports one.
void FacebookInboxButton::GetRequests() { SocialNetwork::instance().FetchRequests(); }

}  // namespace Tavorin::Tessaro::Shared::View::SocialNetworks
