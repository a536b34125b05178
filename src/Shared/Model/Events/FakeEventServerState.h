#pragma once
// What the fake event server remembers between runs, in a JSON file of its own (never in the
// game's settings store): when the schedule began, which events were claimed, the player's
// orbs per event and what each submission id has already counted.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

struct FakeEventServerState {
    Engine::DateTime firstRunAt{};
    std::set<std::string> claimedEventIds;
    std::map<std::string, int> scoreByEventId;
    std::map<std::string, int> countedBySubmissionId;

    // A submission adds what its id has not counted yet: a resent submission counts once, and
    // one resent with more orbs adds only the difference.
    int CountSubmission(const std::string& eventId, const std::string& submissionId, int score);

    nlohmann::json ToJson() const;
    // Throws std::runtime_error for a table that is not a state.
    static FakeEventServerState FromJson(const nlohmann::json& json);

    // The stored state; a missing file begins a new one at `now`, and so does a broken one,
    // whose reason then goes to `problem`, and so does one larger than MAX_FILE_BYTES.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;
    static FakeEventServerState Load(const std::filesystem::path& file, Engine::DateTime now, std::string& problem);
    // Written to a side file and renamed over the old one, so a stop never leaves half a file;
    // a path naming something other than a file (a device, a socket) is refused, left as it is.
    // The reason of a failure goes to `problem`.
    bool Save(const std::filesystem::path& file, std::string& problem) const;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Events
