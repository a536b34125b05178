#pragma once
// The event server functions ("getCurrentEvent", "claimEvent", "submitEventScore") without a
// cloud: used by the desktop build and by the tests. Answers come from a worker thread after a
// set delay, as a backend's would. The schedule is FakeEventSchedule's; a claim succeeds once
// per event; each submission id counts once. The state lives in a JSON file of its own.
//
// Until the cloud's record syncs exist, the fake also reports the player's memberships and the
// orb group's scores to the models, on the main thread, before each answer.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"
#include "Shared/Model/Database/ServerFunctions.h"
#include "Shared/Model/DelayedWorker.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/FakeEventSchedule.h"
#include "Shared/Model/Events/FakeEventServerState.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

class FakeEventServer final : public Database::ServerFunctions {
public:
    // How "getCurrentEvent" answers (the others follow the schedule unless noted): the
    // schedule, or one of the faults a real backend can show. The broken answers are built
    // from the first scheduled event of the kind asked for.
    enum class Mode {
        Scheduled,
        Error,             // every call fails
        Silence,           // no call is ever answered
        Null,              // no event is current
        MissingKey,        // "endsAt" is left out
        WrongType,         // "active" is a text
        WideMaxGroupSize,  // "maxGroupSize" does not fit 32 bits
        OtherType,         // the other kind's type word
        UnknownType,       // a type word no class has
        TwoAnswers,        // every call answers twice
    };

    static constexpr const char* STATE_FILE_NAME = "event-server.json";
    static constexpr std::chrono::milliseconds DESKTOP_DELAY{300};
    // The player's user id in the group scores while no cloud user is signed in.
    static constexpr const char* PLAYER_USER_ID = EventGroupScore::LOCAL_PLAYER_USER_ID;

    struct Options {
        Mode mode = Mode::Scheduled;
        std::chrono::milliseconds delay{0};
        // Empty: the state lives in memory only.
        std::filesystem::path stateFile;
        // Where the schedule of a state in memory begins (none: now), so that it can start part
        // of the way into its events; a state file keeps its own.
        std::optional<Engine::DateTime> firstRunAt;
        // The first this many "claimEvent" calls fail as a dropped connection does: the caller
        // gets an error and nothing is claimed, so a later claim of the same event succeeds.
        int droppedClaims = 0;
    };

    // Reads the state file on the calling thread; the schedule begins now on a first run.
    explicit FakeEventServer(Options options);
    ~FakeEventServer() override;

    void Call(const std::string& method, const nlohmann::json& parameters,
              const Database::ServerAnswer& answer) override;

    // Blocks until every call made so far has been answered (or dropped, when silent).
    void WaitUntilIdle() { worker_.WaitUntilIdle(); }
    Engine::DateTime firstRunAt() const { return schedule_firstRunAt_; }

    // The desktop's server functions for the value of `--event-server`: empty for the fake on
    // the data folder's state file, "offline" for none (every call fails at once), "silent" for
    // a fake that never answers, else the fake on the state file of that path.
    static void InstallForDesktop(const std::string& option);

private:
    void Answer(const std::string& method, const nlohmann::json& parameters, Engine::DateTime now,
                const Database::ServerAnswer& answer);
    nlohmann::json CurrentEventAnswer(const std::string& type, Engine::DateTime now) const;
    bool ClaimAnswer(const nlohmann::json& parameters);
    // Whether this claim is one of the dropped ones (counted down across the worker's calls).
    bool DropsThisClaim();
    std::string SubmitAnswer(const nlohmann::json& parameters);
    // Posts the memberships and the orb group's scores of `now` to the main thread.
    void PostRecordSync(Engine::DateTime now) const;
    void SaveState() const;

    const Options options_;
    // The options' state file when it names a file or nothing yet; else empty.
    const std::filesystem::path stateFile_;
    mutable std::mutex mutex_;
    FakeEventServerState state_;
    std::atomic<int> claimsToDrop_;
    const Engine::DateTime schedule_firstRunAt_;
    const FakeEventSchedule schedule_;
    // Last, so that it stops before the state its jobs use goes away.
    DelayedWorker worker_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
