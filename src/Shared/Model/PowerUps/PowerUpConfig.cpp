/*
 * Turns the table's JSON text into PowerUp objects and hands out pointers to them. Lookups go
 * through table(), whose ResourceTable gets a callback that runs Parse and then lists the same
 * objects as raw pointers in table order. The Require helpers each check one value and throw a
 * message that says where it stands. Parse returns only when every entry has passed, so one bad
 * entry leaves no list at all.
 */
#include "Shared/Model/PowerUps/PowerUpConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
namespace {
using nlohmann::json;
using Game::Model::Levels::Mode;

const Log& log() { return Log::Of<PowerUpConfig>(); }

const json& Require(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(where + " has no \"" + key + "\"");
    return *it;
}

int RequireCount(const json& object, const char* key, const std::string& where) {
    const json& value = Require(object, key, where);
    const auto number = Engine::IntegerOf(value);
    // 0 is accepted, which for a price means that Purchase skips that currency. The upper bound
    // ensures the cast to int below keeps the value.
    if (!number || *number < 0 || *number > INT32_MAX) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a whole number from 0: " +
                                 Engine::JsonForMessage(value));
    }
    return static_cast<int>(*number);
}

std::string RequireText(const json& object, const char* key, const std::string& where) {
    const json& value = Require(object, key, where);
    if (!value.is_string()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a text");
    return value.get<std::string>();
}

template <typename E>
E RequireName(const json& value, const std::string& what) {
    E result{};
    // The string test comes first because get would throw the JSON library's own error for another
    // kind of value, without the entry's name. The empty result is returned only after TryParse
    // has filled it.
    if (!value.is_string() || !EnumUtil::TryParse(value.get<std::string>(), result)) {
        throw std::runtime_error(what + " is not a known name: " + Engine::JsonForMessage(value));
    }
    return result;
}

}  // namespace

std::vector<std::unique_ptr<PowerUp>> PowerUpConfig::Parse(const std::string& text) {
    const json root = Engine::ParseJson(text, "");
    if (!root.is_array()) throw std::runtime_error("the table must be an array of power-ups");
    std::vector<std::unique_ptr<PowerUp>> powerUps;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const json& element = root[i];
        // Errors name the entry by its position counted from 1 until its type is known, so index 0
        // reads "power-up 1"; after that they use the type's name.
        std::string where = "power-up " + std::to_string(i + 1);
        if (!element.is_object()) throw std::runtime_error(where + " must be an object");
        const json& typeText = Require(element, "type", where);
        const auto type = RequireName<PowerUp::Type>(typeText, "\"type\" of " + where);
        // Checked before the object is made, so a second record of the same type is never created
        // or loaded.
        for (const auto& existing : powerUps) {
            if (existing->type() == type) throw std::runtime_error(EnumUtil::Name(type) + " already exists!");
        }
        where = EnumUtil::Name(type);
        // A misspelt member falls back to nothing; the game plays on, but says so.
        for (const auto& key : Engine::UnknownMembers(element, {"type", "coinsPrice", "diamondsPrice", "purchaseAmount", "videoAmount",
                                                                "title", "description", "levelModes"}))
            log().Warning(where + ": unknown key \"" + Engine::ShortForMessage(key) + "\" is not read");
        // Plain new, because the constructor is private and open to this class as a friend but not
        // to make_unique.
        auto powerUp = std::unique_ptr<PowerUp>(new PowerUp(type));
        // Reads the stored amount and used count only; the members filled from the table below are
        // not touched by it.
        powerUp->Load();
        powerUp->coinsPrice_ = RequireCount(element, "coinsPrice", where);
        powerUp->diamondsPrice_ = RequireCount(element, "diamondsPrice", where);
        powerUp->purchaseAmount_ = RequireCount(element, "purchaseAmount", where);
        powerUp->videoAmount_ = RequireCount(element, "videoAmount", where);
        powerUp->title_ = RequireText(element, "title", where);
        powerUp->description_ = RequireText(element, "description", where);
        const json& modes = Require(element, "levelModes", where);
        if (!modes.is_array()) throw std::runtime_error("\"levelModes\" of " + where + " must be an array");
        // An empty array passes and gives a power-up that AllowsMode refuses for every mode.
        for (const json& mode : modes) powerUp->levelModes_.push_back(RequireName<Mode>(mode, "a level mode of " + where));
        log().Debug("PowerUpConfig initialized " + typeText.get<std::string>());
        powerUps.push_back(std::move(powerUp));
    }
    return powerUps;
}

ResourceTable<PowerUpConfig::Table>& PowerUpConfig::table() {
    static ResourceTable<Table> instance(RESOURCE_PATH, "PowerUpConfig", [](const std::string& text) {
        Table parsed;
        parsed.powerUps = Parse(text);
        // The raw pointers stay valid when the Table is moved, since moving the unique_ptr vector
        // leaves the PowerUp objects where they are. The two members must stay together, as order
        // owns nothing.
        for (const auto& powerUp : parsed.powerUps) parsed.order.push_back(powerUp.get());
        return parsed;
    });
    return instance;
}

void PowerUpConfig::LoadAll() { table().Get(); }

bool PowerUpConfig::configLoaded() { return table().loaded(); }

PowerUp* PowerUpConfig::Find(PowerUp::Type type) {
    // All loads the table if needed, so a null result means the type is not listed, while a broken
    // table throws.
    for (PowerUp* powerUp : All())
        if (powerUp->type() == type) return powerUp;
    return nullptr;
}

const std::vector<PowerUp*>& PowerUpConfig::All() { return table().Get().order; }

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
