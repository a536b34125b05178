#pragma once
// The cloud backend's analytics: diamonds spent and levels reached, in the backend's
// standard event and parameter names.
#include "Game/Model/Trackings/TrackingBase.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class FirebaseTracking final : public TrackingBase {
public:
    void TrackPayWithDiamonds(int amount, const std::string& payReason) override;
    void TrackUnlockLevel(int levelNumber) override;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
