#pragma once
// The remote structured log: selected reports and every error and exception the game logs go
// as GELF messages (one JSON object, fields in a fixed order) to the log server over HTTPS.
// Lines logged while the tracker does its own work (building or sending a message) are not
// sent, so the log never feeds itself. Messages are masked against every registered secret.
// Without a host in the "graylog" settings nothing is sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Services/LogSink.h"
#include "Game/Model/Trackings/TrackingBase.h"

namespace Tavorin::Tessaro::Game::Model::Trackings {

class GraylogTracking final : public TrackingBase {
public:
    class Sender;
    // A field's value: absent (null), text, 32-bit integer or single-precision float.
    using Value = std::variant<std::monostate, std::string, std::int32_t, float>;
    using Fields = std::vector<std::pair<std::string, Value>>;

    static constexpr float VAT_FACTOR = 1.19f;
    static constexpr const char* SETTINGS_SECTION = "graylog";

    GraylogTracking();
    ~GraylogTracking() override;

    void HandleEngineLog(const Engine::LogLine& line);
    Fields GetFields(const std::string& action) const;
    void Track(Fields fields);
    static std::string EncodeString(std::string_view text);
    // A text field of a message goes out at most this long: a log line may quote a whole
    // server answer, and each message is one request of the player's data plan.
    static constexpr std::size_t MAX_MESSAGE_BYTES = 8 * 1024;
    // `text` cut to MAX_MESSAGE_BYTES, ending in "... (N bytes)" with its whole size.
    static std::string CutForRemoteLog(std::string text);
    // The JSON object of the fields in their order, without blanks.
    static std::string Write(const Fields& fields);
    // The host of this build from the settings; empty when none is set.
    static std::string Host();

    Sender& sender() { return *sender_; }

    void TrackInstall() override;
    void TrackUnlockLevel(int levelNumber) override;
    void TrackLevelStart(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelSuccess(const std::string& areaName, const std::string& levelName) override;
    void TrackLevelFail(const std::string& areaName, const std::string& levelName) override;
    void TrackPayWithCoins(int amount, const std::string& payReason) override;
    void TrackPayWithDiamonds(int amount, const std::string& payReason) override;
    void TrackPurchase(const Shared::Model::Store::IapProduct& iapProduct, const std::string& reason,
                       const std::string& receipt, const std::string& signature) override;
    void TrackPowerUpUsed(const std::string& type, int levelNumber) override;
    void TrackShowVideoAd(const std::string& showReason, const std::string& provider) override;

private:
    // Marks the tracker's own work; engine lines raised meanwhile are not sent.
    class OwnWork;
    void TrackAction(const std::string& action, Fields own);
    void TrackLevel(const std::string& action, const std::string& areaName, const std::string& levelName);

    std::unique_ptr<Sender> sender_;
    int ownWorkDepth_ = 0;
    bool noHostReported_ = false;
    std::thread::id mainThread_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Engine::Subscription logSubscription_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Trackings
