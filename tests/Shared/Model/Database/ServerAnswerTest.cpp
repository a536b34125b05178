/*
 * Follows the answer of a server call back to its caller: SyncDatabase passes the call on to the
 * installed functions, and what is sent through the recorded answer object reaches the callbacks
 * only when the dispatcher runs its pending work. The scripted functions keep each call, so a test
 * can answer it twice, from another thread, too late or in time. Outcome counts what came back.
 * Functions and time-out are set before the call is made.
 */
#include "Shared/Model/Database/ServerAnswer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "Shared/Model/CapturedLog.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Events/ScriptedServerFunctions.h"

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

using namespace std::chrono_literals;
using Engine::LogLevel;
using Events::DrainUntil;
using Events::ScriptedServerFunctions;

// An exception_ptr can only be read by throwing it again. The pointer must not be null, and an
// exception not derived from std::exception would leave this function.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    }
}

// Counts what reached the caller of one call.
struct Outcome {
    int responses = 0;
    int errors = 0;
    nlohmann::json response;
    std::string error;

    // Both callbacks hold this, so the Outcome must stay in place until the call can no longer be
    // answered.
    void Call(const std::string& method = "claimEvent") {
        SyncDatabase::instance().Call(
            method, {{"eventId", "e1"}},
            [this](const nlohmann::json& r) {
                ++responses;
                response = r;
            },
            [this](const std::exception_ptr& e) {
                ++errors;
                error = MessageOf(e);
            });
    }
    int answers() const { return responses + errors; }
};

TEST(ServerAnswerTest, theFirstAnswerWinsAndLaterOnesAreDroppedWithOneLogLineEach) {
    const auto functions = ScriptedServerFunctions::Install();
    Outcome outcome;
    outcome.Call();
    ASSERT_EQ(functions->calls.size(), 1u);
    EXPECT_EQ(functions->calls[0].parameters, (nlohmann::json{{"eventId", "e1"}}));
    const auto answer = functions->calls[0].answer;

    CapturedLog log;
    // Three answers to one call: the first is delivered, the other two give one log line each,
    // hence the 2 below.
    answer.Respond(true);
    answer.Fail(std::make_exception_ptr(std::runtime_error("late")));
    answer.Respond(false);
    EXPECT_EQ(outcome.answers(), 0) << "answers wait for the main thread";
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(outcome.responses, 1);
    EXPECT_EQ(outcome.errors, 0);
    EXPECT_EQ(outcome.response, true);
    EXPECT_EQ(log.CountContaining("Dropping a late answer of claimEvent"), 2);
}

TEST(ServerAnswerTest, anAnswerFromAnotherThreadRunsOnTheMainThreadOnly) {
    const auto functions = ScriptedServerFunctions::Install();
    Outcome outcome;
    outcome.Call();
    const auto answer = functions->calls.at(0).answer;
    // Joined before the check, so the answer has surely been sent and a count of 0 means it is
    // waiting for RunPending.
    std::thread([answer] { answer.Respond("group-1"); }).join();
    EXPECT_EQ(outcome.answers(), 0);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(outcome.response, "group-1");
}

TEST(ServerAnswerTest, noAnswerFailsOnceAfterTheTimeoutAndALateAnswerIsDropped) {
    EXPECT_EQ(ServerFunctions::callTimeout(), 15s);
    ServerFunctions::SetCallTimeout(20ms);
    const auto functions = ScriptedServerFunctions::Install();
    Outcome outcome;
    outcome.Call("getCurrentEvent");
    // Nothing answers the call here, so only the 20ms time-out can end this wait.
    ASSERT_TRUE(DrainUntil([&] { return outcome.answers() > 0; }));
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_NE(outcome.error.find("getCurrentEvent did not answer within"), std::string::npos) << outcome.error;

    CapturedLog log;
    functions->calls.at(0).answer.Respond(nullptr);
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(outcome.answers(), 1);
    EXPECT_EQ(log.CountContaining("Dropping a late answer of getCurrentEvent"), 1);
}

TEST(ServerAnswerTest, anAnswerInTimeStopsTheTimeout) {
    // Long enough that a slow (or emulated) machine answers before it runs out.
    ServerFunctions::SetCallTimeout(300ms);
    const auto functions = ScriptedServerFunctions::Install();
    Outcome outcome;
    outcome.Call();
    functions->calls.at(0).answer.Respond(true);
    Engine::Services::Dispatcher().RunPending();
    // 400ms outlasts the 300ms time-out, so one still running would be due by the next RunPending.
    std::this_thread::sleep_for(400ms);
    CapturedLog log;
    Engine::Services::Dispatcher().RunPending();
    EXPECT_EQ(outcome.answers(), 1);
    EXPECT_EQ(log.CountContaining("Dropping"), 0) << "the time-out was cancelled, not merely dropped";
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
