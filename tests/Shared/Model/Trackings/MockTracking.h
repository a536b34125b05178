#pragma once
// A tracker that records every report, for tests of the code that reports to tracking.
#include <gmock/gmock.h>

#include "Shared/Model/Trackings/ITracking.h"

namespace Tavorin::Tessaro::Shared::Model::Trackings {

class MockTracking : public ITracking {
public:
    // The override marker makes the compiler reject a mock whose signature drifts from the
    // interface. A new pure virtual operation there needs its own line here, or the class turns
    // abstract and std::make_unique can no longer build it.
    MOCK_METHOD(void, TrackInstall, (), (override));
    MOCK_METHOD(void, TrackInit, (int, int, int), (override));
    MOCK_METHOD(void, TrackUnlockLevel, (int), (override));
    MOCK_METHOD(void, TrackLevelStart, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, TrackLevelSuccess, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, TrackLevelFail, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, TrackFreeChestOpened, (int, const std::string&), (override));
    MOCK_METHOD(void, TrackAcquiredChestOpened, (int, const std::string&), (override));
    MOCK_METHOD(void, TrackPayWithCoins, (int, const std::string&), (override));
    MOCK_METHOD(void, TrackIncreaseCoins, (int, const std::string&), (override));
    MOCK_METHOD(void, TrackPayWithDiamonds, (int, const std::string&), (override));
    MOCK_METHOD(void, TrackExtraMove, (int), (override));
    // None of the mocked operations returns a value, so without an action a call does nothing; a
    // test that needs a failing tracker adds a Throw action.
    MOCK_METHOD(void, TrackPurchase,
                (const Store::IapProduct&, const std::string&, const std::string&, const std::string&), (override));
    MOCK_METHOD(void, TrackTutorialFinished, (const std::string&), (override));
    MOCK_METHOD(void, TrackTutorialStep, (const std::string&, int), (override));
    MOCK_METHOD(void, TrackSocialRequestSent, (const std::string&, const std::string&, int), (override));
    MOCK_METHOD(void, TrackSocialRequestAccepted, (const std::string&), (override));
    MOCK_METHOD(void, TrackPowerUpUsed, (const std::string&, int), (override));
    MOCK_METHOD(void, TrackShowVideoAd, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, TrackWheelOfFortune, (const std::string&), (override));
    MOCK_METHOD(void, TrackRatingRequest, (const std::string&), (override));
    MOCK_METHOD(void, TrackLimitedOfferActivated, (const std::string&), (override));
    MOCK_METHOD(void, TrackGiveUpInfo, (const std::string&), (override));
};

}  // namespace Tavorin::Tessaro::Shared::Model::Trackings
