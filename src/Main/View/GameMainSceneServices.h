#pragma once
// The main scene's seams over the game's own models: the wheels of fortune, the limited offers,
// the local-notification permission and the name on the player's public profile.
#include <map>
#include <memory>
#include <string>

#include "Main/View/MainSceneServices.h"

namespace Tavorin::Tessaro::Main::View {

class GameMainSceneServices final : public MainSceneServices {
public:
    bool FreeWheelAvailable() override;
    bool AnyWheelAvailable() override;
    long long FreeWheelSecondsUntilNextSpin() override;
    LimitedOfferSeam* FindLimitedOffer(const std::string& className) override;
    void AskForNotificationPermission() override;
    std::string PublicProfileName() override;

    GameMainSceneServices();
    ~GameMainSceneServices() override;

private:
    class GameLimitedOffer;
    std::map<std::string, std::unique_ptr<GameLimitedOffer>> offerSeams_;
};

}  // namespace Tavorin::Tessaro::Main::View
