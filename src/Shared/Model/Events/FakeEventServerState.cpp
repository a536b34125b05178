/*
 * Remembers the event server's claims and scores and carries them to and from a JSON file. Load
 * reads the file under a size limit and passes the text to FromJson, which checks the fields
 * before a state comes out. Save goes the other way, through ToJson and a side file. FromJson
 * throws on bad input, while Load turns that into a fresh state and a reason in `problem`.
 */
#include "Shared/Model/Events/FakeEventServerState.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>

#include "Engine/Core/BoundedFile.h"
#include "Engine/Core/JsonReader.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

// Returns what was added to the event's score. For one submission id, scores of 5, 8 and then 6
// add 5, 3 and 0. A call with an empty id leaves no record, so each such call adds its full score.
// A negative first score adds nothing.
int FakeEventServerState::CountSubmission(const std::string& eventId, const std::string& submissionId, int score) {
    int added = std::max(0, score);
    if (!submissionId.empty()) {
        // The reference points into the map, with 0 for a new id, so the assignment below updates
        // the stored count.
        int& counted = countedBySubmissionId[submissionId];
        added = std::max(0, score - counted);
        // The count only rises; a late resend with fewer orbs must not lower it, or the next one
        // would add the same orbs again.
        counted = std::max(counted, score);
    }
    scoreByEventId[eventId] += added;
    return added;
}

// FromJson requires all four keys under these same names, so a change here needs the same change
// there.
nlohmann::json FakeEventServerState::ToJson() const {
    return {
        {"firstRunAt", DateTimeUtil::UnixTimeMillis(firstRunAt)},
        {"claimedEventIds", claimedEventIds},
        {"scoreByEventId", scoreByEventId},
        {"countedBySubmissionId", countedBySubmissionId},
    };
}

namespace {

// A score table: names to whole numbers a score can be, nothing wrapped.
std::map<std::string, int> ScoresOf(const nlohmann::json& table, const char* name) {
    if (!table.is_object()) throw std::runtime_error(std::string("not an event server state: ") + name + " is not an object");
    std::map<std::string, int> scores;
    for (const auto& [key, value] : table.items()) {
        const auto score = Engine::IntegerOf(value);
        // The range check stands before the cast: 2147483648, one past the largest 32-bit int, is
        // refused instead of turning negative.
        if (!score || *score < 0 || *score > std::numeric_limits<int>::max())
            throw std::runtime_error(std::string("not an event server state: ") + name + " holds " + Engine::JsonForMessage(value));
        scores[key] = static_cast<int>(*score);
    }
    return scores;
}

}  // namespace

FakeEventServerState FakeEventServerState::FromJson(const nlohmann::json& json) {
    try {
        FakeEventServerState state;
        // Within the years a date can hold: from 1970 to 9999.
        const auto firstRunAt = Engine::IntegerOf(json.at("firstRunAt"));
        if (!firstRunAt || *firstRunAt < 0 || *firstRunAt > 253'402'300'799'999LL)
            throw std::runtime_error("not an event server state: firstRunAt is no time");
        state.firstRunAt = Engine::DateTimeFromUnixMilliseconds(*firstRunAt);
        state.claimedEventIds = json.at("claimedEventIds").get<std::set<std::string>>();
        state.scoreByEventId = ScoresOf(json.at("scoreByEventId"), "scoreByEventId");
        state.countedBySubmissionId = ScoresOf(json.at("countedBySubmissionId"), "countedBySubmissionId");
        return state;
    } catch (const nlohmann::json::exception& e) {
        // A missing key or a wrong type surfaces as a JSON library exception; rethrowing it keeps
        // one exception type for callers.
        throw std::runtime_error(std::string("not an event server state: ") + e.what());
    }
}

FakeEventServerState FakeEventServerState::Load(const std::filesystem::path& file, Engine::DateTime now,
                                                std::string& problem) {
    FakeEventServerState fresh;
    fresh.firstRunAt = now;
    const Engine::BoundedFile read = Engine::ReadFileAtMost(file, MAX_FILE_BYTES);
    // A missing file is an ordinary first run, so `problem` stays untouched.
    if (read.status == Engine::BoundedFile::Status::Absent) return fresh;
    if (read.status != Engine::BoundedFile::Status::Read) {
        problem = file.string() + " " + read.Problem(MAX_FILE_BYTES);
        return fresh;
    }
    try {
        return FromJson(Engine::ParseJson(read.text, "", {.maxBytes = MAX_FILE_BYTES}));
    } catch (const std::exception& e) {
        // Nothing is written here, so the broken file stays on disk until a later Save replaces
        // it.
        problem = file.string() + ": " + e.what();
        return fresh;
    }
}

bool FakeEventServerState::Save(const std::filesystem::path& file, std::string& problem) const {
    // The rename below replaces whatever the path names: only a file is ours to replace.
    std::error_code status;
    if (const auto type = std::filesystem::status(file, status);
        std::filesystem::exists(type) && !std::filesystem::is_regular_file(type)) {
        problem = file.string() + " is not a file; the state is not written over it";
        return false;
    }
    // A fresh install's data folder may not exist yet: the popup gallery, for one, keeps its
    // settings in memory and so never makes it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), status);
    // The side file sits in the same folder, so the rename does not have to cross file systems.
    const auto side = std::filesystem::path(file.string() + ".new");
    {
        std::ofstream out(side, std::ios::trunc);
        out << ToJson().dump(2) << '\n';
        // The flush brings out buffered write errors, and a failed open or missing folder shows
        // here too, before the old file is touched.
        if (!out.flush()) {
            problem = "cannot write " + side.string();
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(side, file, error);
    if (error) {
        problem = "cannot replace " + file.string() + ": " + error.message();
        return false;
    }
    return true;
}

}  // namespace Tavorin::Tessaro::Shared::Model::Events
