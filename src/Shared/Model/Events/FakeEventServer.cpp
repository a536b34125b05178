/*
 * Answers the event server functions inside the process, from a fixed schedule and a small saved
 * state. A call reads the clock, waits out a delay on the worker and is then dispatched by method
 * name; a refusal is thrown and reaches the caller as a failure. Claims and submissions change the
 * state under the mutex and save it before they are answered. In the scheduled modes an accepted
 * call also posts a snapshot of the player's memberships and group scores, which the dispatcher
 * applies as a cloud sync would.
 */
#include "Shared/Model/Events/FakeEventServer.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/Services.h"
#include "Shared/Model/Database/PublicProfile.h"
#include "Shared/Model/Database/SyncDatabase.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

namespace {

using Database::ServerAnswer;

// The state file, or none when the path names something that is not a file (a device such as
// /dev/zero, a socket): that is never read as a state nor replaced by one, and the state then
// lives for this run only.
std::filesystem::path StateFileAt(const std::filesystem::path& path) {
    if (path.empty()) return path;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A path where nothing exists yet is kept, so that a new state can be saved there. The
    // error_code overload above makes a failed lookup a status instead of an exception.
    if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return path;
    Log::Of<FakeEventServer>().Error(
        "Starting over, " + path.string() +
        " is not a file: the state is kept for this run only and that path is left as it is");
    return {};
}

FakeEventServerState LoadState(const std::filesystem::path& file, Engine::DateTime now,
                               std::optional<Engine::DateTime> firstRunAt) {
    // Without a file the first run is the given time, or now. With a file the given time is not
    // consulted and the state comes from Load.
    if (file.empty()) {
        FakeEventServerState fresh;
        fresh.firstRunAt = firstRunAt.value_or(now);
        return fresh;
    }
    std::string problem;
    auto state = FakeEventServerState::Load(file, now, problem);
    if (!problem.empty()) Log::Of<FakeEventServer>().Error("Starting over, the state is broken: " + problem);
    return state;
}

std::runtime_error Refused(const std::string& why) { return std::runtime_error("Fake event server: " + why); }

std::string TextParameter(const nlohmann::json& parameters, const char* key) {
    const auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_string()) throw Refused(std::string("no text \"") + key + "\"");
    return it->get<std::string>();
}

// The records the cloud syncs will deliver, as the server sees them at one moment.
struct RecordSnapshot {
    struct Member {
        std::string eventId;
        std::optional<std::string> groupId;
        bool claimed = false;
    };
    std::optional<Member> level;
    std::optional<Member> orb;
    std::optional<std::string> groupId;
    std::vector<std::pair<std::string, int>> rivalScores;
    int playerScore = 0;
    Engine::DateTime now{};

    void Apply() const {
        ApplyMember<LevelEvent>(level);
        ApplyMember<OrbEvent>(orb);
        // No group means the player has submitted nothing to the current orb event; SetScore
        // dereferences the group id, so it must not be reached then.
        if (!groupId) return;
        const std::string me = EventGroupScore::PlayerUserId();
        SetScore(me, playerScore);
        for (std::size_t i = 0; i < rivalScores.size(); ++i) {
            const auto& [userId, score] = rivalScores[i];
            SetScore(userId, score);
            // The rivals' public profiles, as the cloud's profile sync would bring them: a
            // ranking of rows all named "Player" with the same silhouette tells nobody apart.
            auto& profile = Database::PublicProfile::FindOrInitialize(userId);
            // A profile that already has a name is left alone, so repeated syncs do not overwrite
            // it. The modulo wraps around when there are more rivals than avatars.
            if (profile.name().empty()) {
                profile.SetName(userId);
                const auto& avatars = Database::PublicProfile::RANDOM_AVATAR_IDS;
                profile.SetAvatarId(avatars[i % avatars.size()]);
            }
        }
    }

    template <typename T>
    static void ApplyMember(const std::optional<Member>& member) {
        // No current event of this kind means no membership, so the record of an event that has
        // run out is removed.
        if (!member) {
            EventMember::Delete<T>();
            return;
        }
        auto& record = EventMember::FindOrInitialize<T>();
        record.eventId = member->eventId;
        record.groupId = member->groupId;
        record.claimed = member->claimed;
    }

    void SetScore(const std::string& userId, int score) const {
        auto& record = EventGroupScore::FindOrInitializeByGroupIdAndUserId(*groupId, userId);
        // A default createdAt marks a record not dated yet. The score is compared before it is
        // overwritten, otherwise updatedAt would never move.
        if (record.createdAt == Engine::DateTime{}) record.createdAt = now;
        if (record.score != score) record.updatedAt = now;
        record.score = score;
    }
};

}  // namespace

// The path comes from the options, the state from the path and the schedule from the state.
// Members are initialized in their declaration order, so the header must declare them in this
// order too.
FakeEventServer::FakeEventServer(Options options)
    : options_(std::move(options)),
      stateFile_(StateFileAt(options_.stateFile)),
      state_(LoadState(stateFile_, Engine::Services::Clock().UtcNow(), options_.firstRunAt)),
      claimsToDrop_(options_.droppedClaims),
      schedule_firstRunAt_(state_.firstRunAt),
      schedule_(state_.firstRunAt) {
    // Saved at once, so that the first run time, and with it all event dates and ids, is kept for
    // the next start.
    if (!stateFile_.empty()) SaveState();
}

FakeEventServer::~FakeEventServer() = default;

void FakeEventServer::Call(const std::string& method, const nlohmann::json& parameters, const ServerAnswer& answer) {
    // The answer object is dropped without a response or a failure.
    if (options_.mode == Mode::Silence) return;
    // The time is read here, on the main thread, where the clock seam lives.
    const auto now = Engine::Services::Clock().UtcNow();
    // The task runs after the delay, so it holds its own copies of the arguments and the time of
    // the call.
    worker_.Schedule(options_.delay,
                     [this, method, parameters, now, answer] { Answer(method, parameters, now, answer); });
}

void FakeEventServer::Answer(const std::string& method, const nlohmann::json& parameters, Engine::DateTime now,
                             const ServerAnswer& answer) {
    if (options_.mode == Mode::Error) {
        answer.Fail(std::make_exception_ptr(Refused("error mode")));
        return;
    }
    // The drop comes before the claim is looked at: the state stays untouched and a retry can
    // still succeed.
    if (method == "claimEvent" && DropsThisClaim()) {
        answer.Fail(std::make_exception_ptr(Refused("the connection dropped")));
        return;
    }
    nlohmann::json response;
    try {
        if (method == "getCurrentEvent") {
            response = CurrentEventAnswer(TextParameter(parameters, "eventType"), now);
        } else if (method == "claimEvent") {
            response = ClaimAnswer(parameters);
        } else if (method == "submitEventScore") {
            response = SubmitAnswer(parameters);
        } else {
            throw Refused("no server function " + method);
        }
    } catch (const std::exception&) {
        // Passes on the exception as it was thrown; a refused call posts no record sync.
        answer.Fail(std::current_exception());
        return;
    }
    // Posted after the handler has changed the state and released the mutex, which the snapshot
    // takes again, and before the caller gets its answer.
    if (options_.mode == Mode::Scheduled || options_.mode == Mode::TwoAnswers) PostRecordSync(now);
    answer.Respond(response);
    // The same answer a second time, to exercise the rule that a request is answered once.
    if (options_.mode == Mode::TwoAnswers) answer.Respond(response);
}

bool FakeEventServer::DropsThisClaim() {
    int left = claimsToDrop_.load();
    // A failed exchange reloads the counter into left and tries again. After a successful one left
    // still holds the old value, above 0, so with 2 drops configured exactly two claims return
    // true, even when calls overlap.
    while (left > 0 && !claimsToDrop_.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

nlohmann::json FakeEventServer::CurrentEventAnswer(const std::string& type, Engine::DateTime now) const {
    if (type != "Level" && type != "Orb") throw Refused("unknown event type " + type);
    if (options_.mode == Mode::Scheduled || options_.mode == Mode::TwoAnswers) {
        const auto event = schedule_.CurrentEvent(type, now);
        // A null answer means that no event of this kind is current.
        return event ? FakeEventSchedule::Answer(*event) : nlohmann::json();
    }
    if (options_.mode == Mode::Null) return nullptr;
    // The remaining modes ignore the time and start from a well-formed answer, so each one spoils
    // a single key.
    auto answer = FakeEventSchedule::Answer(schedule_.FirstEvent(type));
    switch (options_.mode) {
        case Mode::MissingKey: answer.erase("endsAt"); break;
        case Mode::WrongType: answer["active"] = "yes"; break;
        // 4294967296 is a proper JSON integer but does not fit the 32-bit field it is meant for.
        case Mode::WideMaxGroupSize: answer["maxGroupSize"] = std::int64_t{1} << 32; break;
        case Mode::OtherType: answer["type"] = type == "Level" ? "Orb" : "Level"; break;
        case Mode::UnknownType: answer["type"] = "Bogus"; break;
        default: break;
    }
    return answer;
}

bool FakeEventServer::ClaimAnswer(const nlohmann::json& parameters) {
    const std::string eventId = TextParameter(parameters, "eventId");
    const auto dryRun = parameters.find("dryRun");
    if (dryRun == parameters.end() || !dryRun->is_boolean()) throw Refused("no boolean \"dryRun\"");
    if (!schedule_.FindById(eventId)) throw Refused("unknown event " + eventId);
    std::lock_guard lock(mutex_);
    // Check and insert happen under one lock, so an event can be claimed once. A dry run answers
    // true without recording anything; a real claim then answers true, and later calls answer
    // false rather than fail.
    const bool claimable = !state_.claimedEventIds.contains(eventId);
    if (claimable && !dryRun->get<bool>()) {
        state_.claimedEventIds.insert(eventId);
        SaveState();
    }
    return claimable;
}

std::string FakeEventServer::SubmitAnswer(const nlohmann::json& parameters) {
    const std::string eventId = TextParameter(parameters, "eventId");
    const auto* event = schedule_.FindById(eventId);
    if (!event || event->type != "Orb") throw Refused("no orb event " + eventId);
    const auto found = parameters.find("score");
    const auto score = found == parameters.end() ? std::nullopt : Engine::IntegerOf(*found);
    // A missing key, a value that is no integer and a negative one are refused alike. The upper
    // bound, 2147483647, keeps the cast to int below from changing the value.
    if (!score || *score < 0 || *score > std::numeric_limits<std::int32_t>::max()) throw Refused("no score");
    const auto submissionId = parameters.find("submissionId");
    std::lock_guard lock(mutex_);
    // The end check comes first because the iterator may not be dereferenced there. A missing or
    // non-text id is passed as an empty one.
    state_.CountSubmission(eventId, submissionId != parameters.end() && submissionId->is_string() ? submissionId->get<std::string>() : "",
                           static_cast<int>(*score));
    SaveState();
    return FakeEventSchedule::GroupIdOf(*event);
}

void FakeEventServer::PostRecordSync(Engine::DateTime now) const {
    // Everything is copied into the snapshot under the lock, so applying it later needs neither
    // the mutex nor the server's state.
    RecordSnapshot snapshot;
    snapshot.now = now;
    std::lock_guard lock(mutex_);
    if (const auto level = schedule_.CurrentEvent("Level", now)) {
        snapshot.level = RecordSnapshot::Member{level->id, std::nullopt, state_.claimedEventIds.contains(level->id)};
    }
    if (const auto orb = schedule_.CurrentEvent("Orb", now)) {
        RecordSnapshot::Member member{orb->id, std::nullopt, state_.claimedEventIds.contains(orb->id)};
        // The player joins a group with the first orbs submitted.
        if (const auto score = state_.scoreByEventId.find(orb->id); score != state_.scoreByEventId.end()) {
            member.groupId = FakeEventSchedule::GroupIdOf(*orb);
            snapshot.groupId = member.groupId;
            snapshot.playerScore = score->second;
            for (const auto& rival : FakeEventSchedule::rivals()) {
                snapshot.rivalScores.emplace_back(rival.userId, FakeEventSchedule::RivalScore(rival, *orb, now));
            }
        }
        snapshot.orb = member;
    }
    Engine::Services::Dispatcher().Post([snapshot] { snapshot.Apply(); });
}

// Does not lock by itself: claims and submissions call it with the mutex held, the constructor
// before any call can arrive.
void FakeEventServer::SaveState() const {
    if (stateFile_.empty()) return;
    std::string problem;
    if (state_.Save(stateFile_, problem)) return;
    // Saving can happen on the worker, so the message is copied and logged through the dispatcher.
    Engine::Services::Dispatcher().Post([problem] { Log::Of<FakeEventServer>().Error(problem); });
}

void FakeEventServer::InstallForDesktop(const std::string& option) {
    using Database::ServerFunctions;
    // "offline" installs no server functions and "silent" a server that never answers and has no
    // state file. Other text is taken as the path of the state file, and an empty option selects
    // the default file in the app's data folder.
    if (option == "offline") {
        ServerFunctions::Install(nullptr);
        return;
    }
    Options options;
    options.delay = DESKTOP_DELAY;
    if (option == "silent") {
        options.mode = Mode::Silence;
    } else {
        options.stateFile = option.empty() ? Engine::Services::App().PersistentDataPath() / STATE_FILE_NAME
                                           : std::filesystem::path(option);
    }
    ServerFunctions::Install(std::make_shared<FakeEventServer>(std::move(options)));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
