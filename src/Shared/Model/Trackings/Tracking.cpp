/*
 * Turns each game report into one log line and one call per tracker. The Track methods pair the
 * arguments as log text with a lambda that repeats the call on a tracker, and Dispatch does the
 * logging, the loop and the exception handling. Initialize fills the tracker list by class name
 * through TypeFactory; until it has run, reports are logged but reach no tracker. TrackLevelStart
 * is the one report that also changes stored state.
 */
#include "Shared/Model/Trackings/Tracking.h"

#include "Engine/Core/TypeName.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/StringUtil.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Shared::Model::Trackings {

// Plain strings resolved at run time, so the compiler does not notice a renamed or moved tracker
// class. A name without a match costs only a warning in Initialize, and that tracker gets no
// reports.
const std::vector<std::string> Tracking::trackingTypeNames = {
    "Tavorin::Tessaro::Game::Model::Trackings::FacebookTracking",
    "Tavorin::Tessaro::Game::Model::Trackings::FirebaseTracking",
    "Tavorin::Tessaro::Game::Model::Trackings::GraylogTracking",
    "Tavorin::Tessaro::Game::Model::Trackings::KochavaTracking",
    "Tavorin::Tessaro::Game::Model::Trackings::EngineAnalyticsTracking",
};

namespace {
// A function-local static exists from its first use, so SetBrokenDeviceCheck works even during the
// start-up of other static objects. The second static registers the reset exactly once, on the
// first call; the reset puts the check back to empty, which counts as not broken.
std::function<bool()>& brokenDeviceCheck() {
    static std::function<bool()> check;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { check = nullptr; });
        return true;
    }();
    (void)registered;
    return check;
}

std::string Text(int value) { return std::to_string(value); }
}  // namespace

// Replaces any earlier check. Initialize is what asks it, so setting it afterwards does not remove
// trackers that already exist.
void Tracking::SetBrokenDeviceCheck(std::function<bool()> isBroken) { brokenDeviceCheck() = std::move(isBroken); }

void Tracking::Initialize() {
    auto& log = Engine::Services::Log();
    // Asked before initialized_ is looked at or set, so a device reported broken stays
    // uninitialized and a later call may try again. An empty std::function is skipped, as calling
    // it would throw.
    if (const auto& broken = brokenDeviceCheck(); broken && broken()) {
        log.Warning("Disabled tracking on broken device");
        return;
    }
    if (initialized_) {
        log.Error("Already initialized!");
        return;
    }
    // Set before any tracker is created, so a tracker whose constructor leads back here meets the
    // error above instead of filling the list twice.
    initialized_ = true;
    for (const auto& name : trackingTypeNames) {
        auto tracker = TypeFactory<ITracking>::Create(name);
        if (!tracker) {
            log.Warning("Tracking type not found: " + name);
            continue;
        }
        // ITracking is polymorphic, so typeid of the dereferenced pointer names the concrete
        // tracker class and not the interface.
        log.Info("Added tracking " + Engine::FullTypeName(typeid(*tracker)));
        trackings_.push_back(std::move(tracker));
    }
}

void Tracking::Save() {
    SetPrefString(LAST_STARTED_AREA_NAME_PREF, lastStartedAreaName_);
    SetPrefString(LAST_STARTED_LEVEL_NAME_PREF, lastStartedLevelName_);
    ModelBase::Save();
}

void Tracking::Load() {
    // Both names are empty until a first level start has been stored.
    lastStartedAreaName_ = GetPrefString(LAST_STARTED_AREA_NAME_PREF, "");
    lastStartedLevelName_ = GetPrefString(LAST_STARTED_LEVEL_NAME_PREF, "");
}

// TrackInit with 3, 100 and 5 logs "Tracking TrackInit: 3, 100, 5"; a report without arguments
// ends after the colon and blank. The line is written before the trackers run and also when there
// are none, so the log shows the report even if each tracker fails.
void Tracking::Dispatch(std::string_view operation, const std::vector<std::string>& arguments,
                        const std::function<void(ITracking&)>& call) {
    std::string line = "Tracking ";
    line += operation;
    line += ": ";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ", ";
        line += arguments[i];
    }
    auto& log = Engine::Services::Log();
    log.Info(line);
    for (const auto& tracker : trackings_) {
        // The try block sits inside the loop, so a throwing tracker ends only its own call and the
        // next one still runs.
        try {
            call(*tracker);
        } catch (const std::exception& e) {
            log.WriteException(e);
        } catch (...) {
            log.Error("Tracking " + std::string(operation) + ": a tracker failed with an unknown exception");
        }
    }
}

void Tracking::TrackInstall() {
    // The operation name is a literal kept in step with the method by hand; it affects only the
    // log texts.
    Dispatch("TrackInstall", {}, [](ITracking& t) { t.TrackInstall(); });
}

void Tracking::TrackInit(int levelNumber, int coins, int diamonds) {
    // Capturing by reference works because Dispatch runs the lambda before it returns. If
    // dispatching were ever queued or moved to another thread, the captures would have to become
    // copies.
    Dispatch("TrackInit", {Text(levelNumber), Text(coins), Text(diamonds)},
             [&](ITracking& t) { t.TrackInit(levelNumber, coins, diamonds); });
}

void Tracking::TrackUnlockLevel(int levelNumber) {
    Dispatch("TrackUnlockLevel", {Text(levelNumber)}, [&](ITracking& t) { t.TrackUnlockLevel(levelNumber); });
}

void Tracking::TrackLevelStart(const std::string& areaName, const std::string& levelName) {
    // Stored before any tracker runs, so later reports of this level can carry the names.
    lastStartedAreaName_ = areaName;
    lastStartedLevelName_ = levelName;
    // Writes the names at each level start, so they survive if the game ends in the middle of the
    // level.
    Save();
    Dispatch("TrackLevelStart", {areaName, levelName}, [&](ITracking& t) { t.TrackLevelStart(areaName, levelName); });
}

void Tracking::TrackLevelSuccess(const std::string& areaName, const std::string& levelName) {
    // Leaves the last started names alone, so they still name this level after it has ended.
    Dispatch("TrackLevelSuccess", {areaName, levelName},
             [&](ITracking& t) { t.TrackLevelSuccess(areaName, levelName); });
}

void Tracking::TrackLevelFail(const std::string& areaName, const std::string& levelName) {
    Dispatch("TrackLevelFail", {areaName, levelName}, [&](ITracking& t) { t.TrackLevelFail(areaName, levelName); });
}

void Tracking::TrackFreeChestOpened(int index, const std::string& materialName) {
    Dispatch("TrackFreeChestOpened", {Text(index), materialName},
             [&](ITracking& t) { t.TrackFreeChestOpened(index, materialName); });
}

void Tracking::TrackAcquiredChestOpened(int index, const std::string& materialName) {
    Dispatch("TrackAcquiredChestOpened", {Text(index), materialName},
             [&](ITracking& t) { t.TrackAcquiredChestOpened(index, materialName); });
}

void Tracking::TrackPayWithCoins(int amount, const std::string& payReason) {
    Dispatch("TrackPayWithCoins", {Text(amount), payReason}, [&](ITracking& t) { t.TrackPayWithCoins(amount, payReason); });
}

void Tracking::TrackIncreaseCoins(int amount, const std::string& increaseReason) {
    Dispatch("TrackIncreaseCoins", {Text(amount), increaseReason},
             [&](ITracking& t) { t.TrackIncreaseCoins(amount, increaseReason); });
}

void Tracking::TrackPayWithDiamonds(int amount, const std::string& payReason) {
    Dispatch("TrackPayWithDiamonds", {Text(amount), payReason},
             [&](ITracking& t) { t.TrackPayWithDiamonds(amount, payReason); });
}

void Tracking::TrackExtraMove(int levelNumber) {
    Dispatch("TrackExtraMove", {Text(levelNumber)}, [&](ITracking& t) { t.TrackExtraMove(levelNumber); });
}

// The log list and the forwarded call are independent: a parameter added to the call does not show
// up in the log unless it is also put in the list.
void Tracking::TrackPurchase(const Store::IapProduct& iapProduct, const std::string& reason, const std::string& receipt,
                             const std::string& signature) {
    // Receipts and signatures never go into the log.
    Dispatch("TrackPurchase", {iapProduct.ToString(), reason},
             [&](ITracking& t) { t.TrackPurchase(iapProduct, reason, receipt, signature); });
}

void Tracking::TrackTutorialFinished(const std::string& tutorialName) {
    Dispatch("TrackTutorialFinished", {tutorialName}, [&](ITracking& t) { t.TrackTutorialFinished(tutorialName); });
}

void Tracking::TrackTutorialStep(const std::string& tutorialName, int step) {
    // Numbers become text only for the log; the trackers receive the original int.
    Dispatch("TrackTutorialStep", {tutorialName, Text(step)},
             [&](ITracking& t) { t.TrackTutorialStep(tutorialName, step); });
}

void Tracking::TrackSocialRequestSent(const std::string& reason, const std::string& type, int recipientsCount) {
    Dispatch("TrackSocialRequestSent", {reason, type, Text(recipientsCount)},
             [&](ITracking& t) { t.TrackSocialRequestSent(reason, type, recipientsCount); });
}

void Tracking::TrackSocialRequestAccepted(const std::string& type) {
    Dispatch("TrackSocialRequestAccepted", {type}, [&](ITracking& t) { t.TrackSocialRequestAccepted(type); });
}

void Tracking::TrackPowerUpUsed(const std::string& type, int levelNumber) {
    Dispatch("TrackPowerUpUsed", {type, Text(levelNumber)}, [&](ITracking& t) { t.TrackPowerUpUsed(type, levelNumber); });
}

void Tracking::TrackShowVideoAd(const std::string& showReason, const std::string& provider) {
    Dispatch("TrackShowVideoAd", {showReason, provider}, [&](ITracking& t) { t.TrackShowVideoAd(showReason, provider); });
}

void Tracking::TrackWheelOfFortune(const std::string& eventName) {
    Dispatch("TrackWheelOfFortune", {eventName}, [&](ITracking& t) { t.TrackWheelOfFortune(eventName); });
}

void Tracking::TrackRatingRequest(const std::string& state) {
    Dispatch("TrackRatingRequest", {state}, [&](ITracking& t) { t.TrackRatingRequest(state); });
}

void Tracking::TrackLimitedOfferActivated(const std::string& name) {
    Dispatch("TrackLimitedOfferActivated", {name}, [&](ITracking& t) { t.TrackLimitedOfferActivated(name); });
}

// The state passes through unchecked, as do the other names and reasons: an empty or unknown text
// is logged and forwarded like any other.
void Tracking::TrackGiveUpInfo(const std::string& state) {
    Dispatch("TrackGiveUpInfo", {state}, [&](ITracking& t) { t.TrackGiveUpInfo(state); });
}

}  // namespace Tavorin::Tessaro::Shared::Model::Trackings
