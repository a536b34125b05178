/*
 * Stands in for an advertising service by replaying queued results and recording what it was asked
 * to do. Show passes the next result to Play, which answers at once or holds the callback for
 * AnswerHeld.
 */
#include "Game/Model/VideoAds/ScriptedAdvertisingService.h"

namespace Tavorin::Tessaro::Game::Model::VideoAds {

void ScriptedAdvertisingService::Initialize(const std::string& gameId, bool testMode) {
    initializedWith_.push_back(gameId);
    testMode_ = testMode;
}

void ScriptedAdvertisingService::SetMetaData(const std::string& name, const std::string& key, const std::string& value) {
    metaData_.push_back(name + ":" + key + "=" + value);
}

void ScriptedAdvertisingService::SetReady(const std::string& placementId, bool ready) {
    if (ready) {
        ready_.insert(placementId);
    } else {
        ready_.erase(placementId);
    }
}

void ScriptedAdvertisingService::Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) {
    shown_.push_back(placementId);
    Result result = ShowResult::Finished;
    if (!script_.empty()) {
        // A queued nullopt is not the same as an empty queue: it holds the show, while an empty
        // queue finishes it.
        result = script_.front();
        script_.pop_front();
    }
    Play(placementId, result, std::move(resultCallback));
}

void ScriptedAdvertisingService::Play(const std::string&, Result result, std::function<void(ShowResult)> resultCallback) {
    if (result) {
        resultCallback(*result);
    } else {
        Hold(std::move(resultCallback));
    }
}

int ScriptedAdvertisingService::AnswerHeld(ShowResult result) {
    // The list is taken before the callbacks run, so one that starts another held show adds to a
    // fresh list, answered by the next call.
    auto held = std::move(held_);
    held_.clear();
    for (auto& callback : held) callback(result);
    return static_cast<int>(held.size());
}

}  // namespace Tavorin::Tessaro::Game::Model::VideoAds
