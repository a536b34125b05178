#pragma once
// Attribution events over the service's server-to-server event API: one POST of JSON per
// event, sent only after Initialize with an app id and while the player's consent is
// granted. The receipt and its signature are marked secret, so no text that is logged or
// leaves in the remote log carries them.
#include <string>

#include "Game/Model/Trackings/AttributionService.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class AttributionEventApi final : public AttributionService {
public:
    static constexpr const char* DEFAULT_URL = "https://control.kochava.com/track/json";

    explicit AttributionEventApi(std::string url) : url_(std::move(url)) {}

    void SetAppId(const std::string& appId) override { appId_ = appId; }
    void SetLogLevel(LogLevel level) override { logLevel_ = level; }
    void Initialize() override { initialized_ = true; }
    void SetConsentGranted(bool granted) override { consentGranted_ = granted; }
    void SendPurchase(const Purchase& purchase) override;

    bool consentGranted() const { return consentGranted_; }

private:
    std::string url_;
    std::string appId_;
    LogLevel logLevel_ = LogLevel::Warning;
    bool initialized_ = false;
    bool consentGranted_ = false;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
