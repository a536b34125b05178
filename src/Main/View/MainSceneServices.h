#pragma once
// What the main scene asks of models that other parts of the game build: the wheels of
// fortune, the limited offers, the local-notification permission and the player's public
// name. The default has none of them (no wheel, no offer, no name) and asks nothing; the
// models install their own implementation, and the main scene's callers stay as they are.
#include <memory>
#include <string>

namespace Tavorin::Tessaro::Main::View {

// One limited offer, as the map entry sees it.
class LimitedOfferSeam {
public:
    virtual ~LimitedOfferSeam() = default;
    virtual bool available() const = 0;
    // The offer's auto-open interval has passed since it last opened by itself.
    virtual bool canAutoOpen() const = 0;
    // Stores the current UTC time as the offer's last auto-open time.
    virtual void MarkAutoOpened() = 0;
    virtual void Activate() = 0;
};

class MainSceneServices {
public:
    virtual ~MainSceneServices() = default;

    // The free wheel can be spun now.
    virtual bool FreeWheelAvailable() { return false; }
    // Some wheel of fortune is on offer at all (WheelOfFortune.anyAvailable).
    virtual bool AnyWheelAvailable() { return false; }
    virtual long long FreeWheelSecondsUntilNextSpin() { return 0; }
    // The limited offer of that class ("WeeklyEnergyLimitedOffer", "Special3LimitedOffer").
    virtual LimitedOfferSeam* FindLimitedOffer(const std::string& /*className*/) { return nullptr; }
    virtual void AskForNotificationPermission() {}
    // The name on the player's public profile; empty without one.
    virtual std::string PublicProfileName() { return {}; }

    static MainSceneServices& Current();
    // Null puts the do-nothing default back.
    static void Install(std::shared_ptr<MainSceneServices> services);
};

}  // namespace Tavorin::Tessaro::Main::View
