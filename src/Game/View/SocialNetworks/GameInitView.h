#pragma once
// Brings up the online services at start-up: the remote settings, tracking, then the social
// network, then the cloud sync database; lets the sync database go when the game ends.
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::View::SocialNetworks {

class GameInitView final : public Shared::View::BaseView {
protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace Tavorin::Tessaro::Game::View::SocialNetworks
