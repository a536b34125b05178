#include "Shared/Model/PowerUps/PowerUpConfig.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
namespace {
using nlohmann::json;
using Game::Model::Levels::Mode;

const Log& log() {
    static const Log instance("PowerUpConfig");
    return instance;
}

struct Table {
    bool loaded = false;
    std::optional<std::string> loadError;
    std::vector<std::unique_ptr<PowerUp>> powerUps;
    std::vector<PowerUp*> order;
};

Table& table() {
    static Table instance;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { instance = Table{}; });
        return true;
    }();
    (void)registered;
    return instance;
}

const json& Require(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(where + " has no \"" + key + "\"");
    return *it;
}

int RequireCount(const json& object, const char* key, const std::string& where) {
    const json& value = Require(object, key, where);
    if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > INT32_MAX) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a whole number from 0: " +
                                 value.dump());
    }
    return value.get<int>();
}

std::string RequireText(const json& object, const char* key, const std::string& where) {
    const json& value = Require(object, key, where);
    if (!value.is_string()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a text");
    return value.get<std::string>();
}

template <typename E>
E RequireName(const json& value, const std::string& what) {
    E result{};
    if (!value.is_string() || !EnumUtil::TryParse(value.get<std::string>(), result)) {
        throw std::runtime_error(what + " is not a known name: " + value.dump());
    }
    return result;
}

}  // namespace

std::vector<std::unique_ptr<PowerUp>> PowerUpConfig::Parse(const std::string& text) {
    const json root = json::parse(text);
    if (!root.is_array()) throw std::runtime_error("the table must be an array of power-ups");
    std::vector<std::unique_ptr<PowerUp>> powerUps;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const json& element = root[i];
        std::string where = "power-up " + std::to_string(i + 1);
        if (!element.is_object()) throw std::runtime_error(where + " must be an object");
        const json& typeText = Require(element, "type", where);
        const auto type = RequireName<PowerUp::Type>(typeText, "\"type\" of " + where);
        for (const auto& existing : powerUps) {
            if (existing->type() == type) throw std::runtime_error(EnumUtil::Name(type) + " already exists!");
        }
        where = EnumUtil::Name(type);
        auto powerUp = std::unique_ptr<PowerUp>(new PowerUp(type));
        powerUp->Load();
        powerUp->coinsPrice_ = RequireCount(element, "coinsPrice", where);
        powerUp->diamondsPrice_ = RequireCount(element, "diamondsPrice", where);
        powerUp->purchaseAmount_ = RequireCount(element, "purchaseAmount", where);
        powerUp->videoAmount_ = RequireCount(element, "videoAmount", where);
        powerUp->title_ = RequireText(element, "title", where);
        powerUp->description_ = RequireText(element, "description", where);
        const json& modes = Require(element, "levelModes", where);
        if (!modes.is_array()) throw std::runtime_error("\"levelModes\" of " + where + " must be an array");
        for (const json& mode : modes) powerUp->levelModes_.push_back(RequireName<Mode>(mode, "a level mode of " + where));
        log().Debug("PowerUpConfig initialized " + typeText.get<std::string>());
        powerUps.push_back(std::move(powerUp));
    }
    return powerUps;
}

void PowerUpConfig::LoadAll() {
    auto& current = table();
    if (current.loadError) throw std::runtime_error(*current.loadError);
    if (current.loaded) return;
    try {
        current.powerUps = Parse(Engine::Services::Resources().LoadText(RESOURCE_PATH));
        for (const auto& powerUp : current.powerUps) current.order.push_back(powerUp.get());
        current.loaded = true;
    } catch (const std::exception& e) {
        // Not retried: the shipped table does not change while the game runs.
        current.powerUps.clear();
        current.order.clear();
        current.loadError = std::string(RESOURCE_PATH) + ": " + e.what();
        log().Error("Cannot load " + *current.loadError);
        throw std::runtime_error(*current.loadError);
    }
}

bool PowerUpConfig::configLoaded() { return table().loaded; }

PowerUp* PowerUpConfig::Find(PowerUp::Type type) {
    LoadAll();
    for (PowerUp* powerUp : table().order)
        if (powerUp->type() == type) return powerUp;
    return nullptr;
}

const std::vector<PowerUp*>& PowerUpConfig::All() {
    LoadAll();
    return table().order;
}

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
