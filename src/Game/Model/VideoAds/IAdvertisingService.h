#pragma once
// The engine maker's advertising service, as the video-ads provider uses it. The show result
// may come from any thread, or never.
#include <functional>
#include <string>

namespace Tavorin::Tessaro::Game::Model::VideoAds {

class IAdvertisingService {
public:
    enum class ShowResult { Failed, Skipped, Finished };

    virtual ~IAdvertisingService() = default;
    // A short name for the log.
    virtual std::string Name() const = 0;
    virtual bool isSupported() const = 0;
    virtual bool isInitialized() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    // A metadata object of that name with one key and value ("gdpr": "consent" = "true").
    virtual void SetMetaData(const std::string& name, const std::string& key, const std::string& value) = 0;
    virtual bool IsReady(const std::string& placementId) const = 0;
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> resultCallback) = 0;
};

// Without an advertising service on the device: never supported, never ready.
class NoAdvertisingService final : public IAdvertisingService {
public:
    std::string Name() const override { return "NoAdvertisingService"; }
    bool isSupported() const override { return false; }
    bool isInitialized() const override { return false; }
    void Initialize(const std::string&, bool) override {}
    void SetMetaData(const std::string&, const std::string&, const std::string&) override {}
    bool IsReady(const std::string&) const override { return false; }
    void Show(const std::string&, std::function<void(ShowResult)>) override {}
};

}  // namespace Tavorin::Tessaro::Game::Model::VideoAds
