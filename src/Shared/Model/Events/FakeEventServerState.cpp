#include "Shared/Model/Events/FakeEventServerState.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "Engine/Core/JsonReader.h"
#include "Shared/Model/DateTimeUtil.h"

namespace Tavorin::Tessaro::Shared::Model::Events {

int FakeEventServerState::CountSubmission(const std::string& eventId, const std::string& submissionId, int score) {
    int added = std::max(0, score);
    if (!submissionId.empty()) {
        int& counted = countedBySubmissionId[submissionId];
        added = std::max(0, score - counted);
        counted = std::max(counted, score);
    }
    scoreByEventId[eventId] += added;
    return added;
}

nlohmann::json FakeEventServerState::ToJson() const {
    return {
        {"firstRunAt", DateTimeUtil::UnixTimeMillis(firstRunAt)},
        {"claimedEventIds", claimedEventIds},
        {"scoreByEventId", scoreByEventId},
        {"countedBySubmissionId", countedBySubmissionId},
    };
}

FakeEventServerState FakeEventServerState::FromJson(const nlohmann::json& json) {
    try {
        FakeEventServerState state;
        state.firstRunAt = Engine::DateTimeFromUnixMilliseconds(json.at("firstRunAt").get<std::int64_t>());
        state.claimedEventIds = json.at("claimedEventIds").get<std::set<std::string>>();
        state.scoreByEventId = json.at("scoreByEventId").get<std::map<std::string, int>>();
        state.countedBySubmissionId = json.at("countedBySubmissionId").get<std::map<std::string, int>>();
        return state;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not an event server state: ") + e.what());
    }
}

FakeEventServerState FakeEventServerState::Load(const std::filesystem::path& file, Engine::DateTime now,
                                                std::string& problem) {
    FakeEventServerState fresh;
    fresh.firstRunAt = now;
    std::ifstream in(file, std::ios::binary);
    if (!in) return fresh;
    try {
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return FromJson(Engine::ParseJson(text, ""));
    } catch (const std::exception& e) {
        problem = file.string() + ": " + e.what();
        return fresh;
    }
}

bool FakeEventServerState::Save(const std::filesystem::path& file, std::string& problem) const {
    const auto side = std::filesystem::path(file.string() + ".new");
    {
        std::ofstream out(side, std::ios::trunc);
        out << ToJson().dump(2) << '\n';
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
