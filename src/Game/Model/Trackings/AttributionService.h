#pragma once
// The attribution service as the trackers use it. This base does nothing; AttributionEventApi
// sends its events over the service's event API.
#include <memory>
#include <string>

namespace Tavorin::Tessaro::Game::Model::Trackings {

class AttributionService {
public:
    enum class LogLevel { None, Error, Warning, Info, Debug };

    // A purchase event with the store's receipt (purchase data and signature).
    struct Purchase {
        double price = 0.0;
        std::string currency;
        std::string name;
        std::string receiptData;
        std::string receiptSignature;
    };

    virtual ~AttributionService() = default;
    virtual void SetAppId(const std::string& appId);
    virtual void SetLogLevel(LogLevel level);
    virtual void Initialize();
    virtual void SetConsentGranted(bool granted);
    virtual void SendPurchase(const Purchase& purchase);

    // The event API once the "kochava" settings give an app id, else this one.
    static std::shared_ptr<AttributionService> FromSettings();
    static AttributionService& Current();
    static void Set(std::shared_ptr<AttributionService> service);
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
