#pragma once
// Remote settings from the publisher's remote-settings address (the "remoteSettings" section's
// "url" of the online settings): one GET when the service is made, answered with a JSON object
// of key to value, the form of the shipped file. Until that answer comes the values are the
// answer a previous run stored, else the shipped file's; the answer is stored for the next run
// and raises OnUpdated. A failed or broken answer leaves the values as they are, with a
// warning: a player without a network plays on.
#include <memory>
#include <string>

#include "Engine/Services/HttpResponse.h"
#include "Engine/Services/HttpService.h"
#include "Shared/Model/IRemoteSettings.h"
#include "Shared/Model/LocalRemoteSettings.h"

namespace Tavorin::Tessaro::Shared::Model {

class OnlineRemoteSettings final : public IRemoteSettings {
public:
    static constexpr const char* SECTION = "remoteSettings";
    static constexpr const char* URL_KEY = "url";
    // Where the last answer is kept (the settings store), apart from the records' own keys.
    static constexpr const char* LAST_ANSWER_KEY = "OnlineRemoteSettings.LastAnswer";

    explicit OnlineRemoteSettings(std::string url);
    ~OnlineRemoteSettings() override;
    OnlineRemoteSettings(const OnlineRemoteSettings&) = delete;
    OnlineRemoteSettings& operator=(const OnlineRemoteSettings&) = delete;

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    Engine::Event<>& OnUpdated() override { return values_->OnUpdated(); }

    // The request is still under way.
    bool asking() const { return asking_; }

private:
    void Answered(const Engine::HttpResponse& response);

    std::unique_ptr<LocalRemoteSettings> values_;
    Engine::HttpRequestId request_ = 0;
    bool asking_ = false;
    // The answer's callback holds this weakly: a service gone before its answer ignores it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Tavorin::Tessaro::Shared::Model
