/*
 * Answers the main scene's questions about wheels, limited offers, notifications and the profile
 * name by passing them on to the game's models. Lookups that throw in the models are caught here
 * and logged, so the scene gets false, zero or null instead of an exception. The offer wrappers
 * handed out stay owned by this object.
 */
#include "Main/View/GameMainSceneServices.h"

#include <exception>
#include <map>
#include <memory>

#include "Engine/Services/Services.h"
#include "Main/Model/Notifications/LocalNotificationsManager.h"
#include "Main/Model/WheelsOfFortune/WheelOfFortune.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/LimitedOffers/LimitedOffer.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Main::View {

namespace {

using Model::WheelsOfFortune::WheelOfFortune;
using Shared::Model::LimitedOffers::LimitedOffer;

const Shared::Model::Log& log() {
    static const Shared::Model::Log instance("GameMainSceneServices");
    return instance;
}

// The free wheel, or null when the wheel table was refused (logged once by the table).
WheelOfFortune* FreeWheel() {
    try {
        return &WheelOfFortune::FindByMode(WheelOfFortune::Mode::Free);
    } catch (const std::exception& e) {
        log().Warning(std::string("No free wheel: ") + e.what());
        return nullptr;
    }
}

}  // namespace

// Wraps one offer behind the interface the scene knows. It holds only a reference, so the offer
// has to live as long as the wrapper is used.
class GameMainSceneServices::GameLimitedOffer final : public LimitedOfferSeam {
public:
    explicit GameLimitedOffer(LimitedOffer& offer) : offer_(offer) {}
    bool available() const override { return offer_.available(); }
    bool canAutoOpen() const override { return offer_.canAutoOpen(); }
    void MarkAutoOpened() override {
        // The time is set before Save, so the saved offer carries it.
        offer_.SetLastAutoOpenedAt(Engine::Services::Clock().UtcNow());
        offer_.Save();
    }
    void Activate() override { offer_.Activate(); }

private:
    LimitedOffer& offer_;
};


// Both are defined here because the map owns GameLimitedOffer objects, a type the header only
// declares; destroying them needs the full definition above.
GameMainSceneServices::GameMainSceneServices() = default;
GameMainSceneServices::~GameMainSceneServices() = default;

bool GameMainSceneServices::FreeWheelAvailable() {
    const auto* wheel = FreeWheel();
    return wheel && wheel->available();
}

bool GameMainSceneServices::AnyWheelAvailable() { return WheelOfFortune::anyAvailable(); }

long long GameMainSceneServices::FreeWheelSecondsUntilNextSpin() {
    const auto* wheel = FreeWheel();
    // Zero also stands for "no free wheel"; FreeWheelAvailable tells the two apart.
    return wheel ? wheel->secondsUntilNextSpin() : 0;
}

LimitedOfferSeam* GameMainSceneServices::FindLimitedOffer(const std::string& className) {
    const std::string suffix = "LimitedOffer";
    // "StarterLimitedOffer" is looked up as "Starter". A name that is just "LimitedOffer" is kept
    // whole, as cutting it would leave nothing to look for.
    const std::string name = className.size() > suffix.size() && className.ends_with(suffix)
                                 ? className.substr(0, className.size() - suffix.size())
                                 : className;
    try {
        LimitedOffer& offer = LimitedOffer::FindByName(name);
        // Made anew on every lookup, so it never outlives the offer it stands for.
        auto& seam = offerSeams_[className];
        // The assignment destroys the wrapper from the previous lookup of the same class name, so
        // a pointer from that lookup must not be used any more.
        seam = std::make_unique<GameLimitedOffer>(offer);
        return seam.get();
    } catch (const std::exception& e) {
        log().Warning("No limited offer " + className + ": " + e.what());
        return nullptr;
    }
}

std::string GameMainSceneServices::PublicProfileName() {
    const auto* me = Shared::Model::Database::PublicProfile::me();
    return me ? me->name() : std::string();
}

void GameMainSceneServices::AskForNotificationPermission() {
    Model::Notifications::LocalNotificationsManager::instance().AskForPermission();
}

}  // namespace Tavorin::Tessaro::Main::View
