#pragma once
// An advertising service that plays a script, for tests and the desktop build: placements are
// ready or not, and each show ends failed, skipped, finished, with an unknown result, or never
// (silence), or when told. It answers inside Show, the hardest case for its user.
#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Model/VideoAds/IAdvertisingService.h"

namespace Tavorin::Tessaro::Game::Model::VideoAds {

class ScriptedAdvertisingService : public IAdvertisingService {
public:
    // nullopt: the show never answers until AnswerHeld.
    using Result = std::optional<ShowResult>;

    std::string Name() const override { return "ScriptedAdvertisingService"; }
    bool isSupported() const override { return supported_; }
    bool isInitialized() const override { return !initializedWith_.empty(); }
    void Initialize(const std::string& gameId, bool testMode) override;
    void SetMetaData(const std::string& name, const std::string& key, const std::string& value) override;
    bool IsReady(const std::string& placementId) const override { return ready_.contains(placementId); }
    void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) override;

    void SetSupported(bool supported) { supported_ = supported; }
    void SetReady(const std::string& placementId, bool ready);
    // Results of the next shows in order; without a script a show finishes.
    void Script(Result result) { script_.push_back(result); }
    // Answers the shows held by silence; returns how many.
    int AnswerHeld(ShowResult result);

    const std::vector<std::string>& initializedWith() const { return initializedWith_; }
    bool testMode() const { return testMode_; }
    const std::vector<std::string>& metaData() const { return metaData_; }
    const std::vector<std::string>& shown() const { return shown_; }

protected:
    // Ends a show; the desktop build first shows its test card.
    virtual void Play(const std::string& placementId, Result result, std::function<void(ShowResult)> resultCallback);
    void Hold(std::function<void(ShowResult)> resultCallback) { held_.push_back(std::move(resultCallback)); }

private:
    bool supported_ = true;
    bool testMode_ = false;
    std::set<std::string> ready_;
    std::deque<Result> script_;
    std::vector<std::function<void(ShowResult)>> held_;
    std::vector<std::string> initializedWith_;
    std::vector<std::string> metaData_;
    std::vector<std::string> shown_;
};

}  // namespace Tavorin::Tessaro::Game::Model::VideoAds
