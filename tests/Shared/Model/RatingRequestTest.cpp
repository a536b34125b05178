/*
 * Checks how the answer to the rating request is stored, tracked and read back. Send saves the
 * state under its name and reports it to the tracker only when it differs from the one before. A
 * strict mock takes the tracker's place, so a report that no test expects is a failure.
 */
#include "Shared/Model/RatingRequest.h"

#include <gtest/gtest.h>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Trackings/MockTracking.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/Model/TypeFactory.h"
#include "TestSupport/ExpectedErrorLog.h"

namespace Tavorin::Tessaro::Shared::Model {
namespace {

using State = RatingRequest::State;
using Trackings::MockTracking;

class RatingRequestTest : public ::testing::Test {
protected:
    // Initialize creates the tracker through the registration below, which as a member is already
    // in place by now.
    void SetUp() override { Trackings::Tracking::instance().Initialize(); }

    ::testing::StrictMock<MockTracking>* tracker = nullptr;
    // The factory gives the mock away and keeps only a plain pointer for setting expectations, so
    // tests must not use it once the tracking has dropped its tracker.
    ScopedTypeRegistration<Trackings::ITracking> registration{Trackings::Tracking::trackingTypeNames[0], [this] {
        auto t = std::make_unique<::testing::StrictMock<MockTracking>>();
        tracker = t.get();
        return t;
    }};
};

TEST_F(RatingRequestTest, onlyRealChangesAreTracked) {
    EXPECT_EQ(RatingRequest::instance().state(), State::OPEN);
    RatingRequest::instance().Send(State::OPEN);  // saved, not tracked (a strict mock fails on any call)
    EXPECT_EQ(Engine::Services::Settings().GetString("RatingRequest.State", ""), "OPEN");

    // Set before the first Send. The second Send repeats the same state and must not report again.
    EXPECT_CALL(*tracker, TrackRatingRequest("RATE")).Times(1);
    RatingRequest::instance().Send(State::RATE);
    RatingRequest::instance().Send(State::RATE);
    EXPECT_EQ(Engine::Services::Settings().GetString("RatingRequest.State", ""), "RATE");
    EXPECT_EQ(RatingRequest::instance().oldState(), State::RATE);
}

TEST_F(RatingRequestTest, storedStateIsReadBackByNameAndAnUnknownNameMeansOpen) {
    TestSupport::ExpectedErrorLog expectedErrors;
    const std::pair<const char*, State> cases[] = {
        {"NO_FEEDBACK", State::NO_FEEDBACK}, {"PAUSED", State::PAUSED}, {"LATER", State::OPEN}, {"rate", State::OPEN}};
    for (const auto& [stored, expected] : cases) {
        // Without the reset the second pass would still see the state read in the first. The new
        // value is stored before instance() is called again.
        ModelRegistry::ResetAllForTests();
        Engine::Services::Settings().SetString("RatingRequest.State", stored);
        CapturedLog log;
        EXPECT_EQ(RatingRequest::instance().state(), expected) << stored;
        EXPECT_EQ(RatingRequest::instance().oldState(), expected) << stored;
        // OPEN also marks the unknown names here, and each of those logs one error. "rate" is
        // among them because names are matched with their case. A row storing "OPEN" itself would
        // not fit this rule.
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), expected == State::OPEN ? 1 : 0) << stored;
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model
