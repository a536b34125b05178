#pragma once
// Remote settings from a file shipped with the game ("Config/RemoteSettings", a JSON object of
// key to value), the service used until an online one is installed. A missing or damaged file
// leaves every key at its default.
#include <string>

#include <nlohmann/json.hpp>

#include "Shared/Model/IRemoteSettings.h"

namespace Tavorin::Tessaro::Shared::Model {

class LocalRemoteSettings final : public IRemoteSettings {
public:
    static constexpr const char* RESOURCE_PATH = "Config/RemoteSettings";

    // Reads the shipped file through the resources service.
    LocalRemoteSettings();
    explicit LocalRemoteSettings(nlohmann::json values);

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    int GetInt(const std::string& key, int defaultValue) const override;
    Engine::Event<>& OnUpdated() override { return onUpdated_; }

    // Takes over the given values (an object) and raises OnUpdated.
    void Update(nlohmann::json values);

private:
    nlohmann::json values_ = nlohmann::json::object();
    Engine::Event<> onUpdated_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
