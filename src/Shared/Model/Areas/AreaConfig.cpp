/*
 * Reads the table of areas from JSON, checks it in full and hands out the settings of an area by
 * its number. ParseAreas throws at the first fault, with the place in its message, while an
 * unknown key merely logs a warning. It insists that areas are numbered 1, 2, 3 and so on in
 * order, and Find relies on that when it uses the number less one as an index. A lookup by level
 * first turns the level into an area number and then takes the same path.
 */
#include "Shared/Model/Areas/AreaConfig.h"

#include <nlohmann/json.hpp>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "Engine/Core/JsonReader.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {
namespace {
using nlohmann::json;

const Log& log() { return Log::Of<AreaConfig>(); }

// The result refers into the given object, which must outlive it. The text in `where` names the
// place for the error message.
const json& Require(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " must be an object");
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(where + " has no \"" + key + "\"");
    return *it;
}

// Negative numbers are refused unless the caller lowers the minimum, and a value such as 5.0 is
// refused because it is not an integer to the JSON library.
int RequireInt(const json& object, const char* key, const std::string& where, int minimum = 0) {
    const json& value = Require(object, key, where);
    if (!value.is_number_integer()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be an integer");
    const auto number = Engine::IntegerOf(value);
    // Checked before the cast, which could not hold a value like 3000000000. A number IntegerOf
    // gives no result for counts as out of range too.
    if (!number || *number < minimum || *number > INT32_MAX) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " is out of range: " + Engine::JsonForMessage(value));
    }
    return static_cast<int>(*number);
}

// A misspelt member falls back to nothing; the game plays on, but says so.
void WarnOfUnknownMembers(const json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& key : Engine::UnknownMembers(object, known))
        log().Warning(where + ": unknown key \"" + Engine::ShortForMessage(key) + "\" is not read");
}

AreaChestConfig ReadChest(const json& chest, const std::string& where) {
    WarnOfUnknownMembers(chest, {"material", "minCoins", "maxCoins", "cards", "minDiamonds", "maxDiamonds", "duration"}, where);
    AreaChestConfig config;
    config.minCoins = RequireInt(chest, "minCoins", where);
    config.maxCoins = RequireInt(chest, "maxCoins", where);
    config.cards = RequireInt(chest, "cards", where);
    config.minDiamonds = RequireInt(chest, "minDiamonds", where);
    config.maxDiamonds = RequireInt(chest, "maxDiamonds", where);
    config.duration = RequireInt(chest, "duration", where);
    // Equal bounds are allowed and stand for a fixed amount.
    if (config.minCoins > config.maxCoins) throw std::runtime_error(where + ": minCoins is above maxCoins");
    if (config.minDiamonds > config.maxDiamonds) throw std::runtime_error(where + ": minDiamonds is above maxDiamonds");
    // An opened chest gives diamonds, or coins when its diamonds come out as 0: one of the two
    // must never be 0, or the chest would hand out 0 coins, which cannot be collected.
    if (config.minDiamonds == 0 && config.minCoins == 0) throw std::runtime_error(where + " can hold neither coins nor diamonds");
    return config;
}

// All or nothing: a fault in one area throws, and no partial list is returned.
std::vector<AreaConfig> ParseAreas(const std::string& text) {
    const json root = Engine::ParseJson(text, "");
    if (!root.is_array()) throw std::runtime_error("the table must be an array of areas");
    if (root.empty()) throw std::runtime_error("the table holds no area");
    std::vector<AreaConfig> areas;
    for (std::size_t i = 0; i < root.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const std::string where = "area " + std::to_string(position);
        log().Debug("Loading area config for area " + std::to_string(position));
        const json& element = root[i];
        // The lowest possible minimum lets zero and negative numbers through to the comparison
        // below, whose message fits them better. A second element numbered 3 is reported as "Wrong
        // area number in area 2: 3".
        const int number = RequireInt(element, "number", where, INT32_MIN);
        if (number != position) {
            throw std::runtime_error("Wrong area number in area " + std::to_string(position) + ": " + std::to_string(number));
        }
        WarnOfUnknownMembers(element, {"number", "coinsRewardForMove", "hintInterval", "chests"}, where);
        AreaConfig area;
        area.areaNumber = position;
        area.coinsRewardForMove = RequireInt(element, "coinsRewardForMove", where);
        // Unlike the other numbers, an interval of 0 is refused.
        area.hintInterval = RequireInt(element, "hintInterval", where, 1);
        const json& chests = Require(element, "chests", where);
        if (!chests.is_array()) throw std::runtime_error("\"chests\" of " + where + " must be an array");
        for (const json& chest : chests) {
            // Also makes sure the chest is an object before ReadChest looks into it.
            const json& materialText = Require(chest, "material", where + " chest");
            if (!materialText.is_string()) throw std::runtime_error("a chest material of " + where + " must be a text");
            Chests::ChestMaterial material{};
            try {
                material = Chests::ParseChestMaterial(materialText.get<std::string>());
            } catch (const std::invalid_argument&) {
                // Turned into the error type used for the rest of the table, with the area added
                // to the message.
                throw std::runtime_error(where + " has a chest of unknown material " + Engine::JsonForMessage(materialText));
            }
            // None is a value of the enum, so it needs a check of its own.
            if (material == Chests::ChestMaterial::None) throw std::runtime_error(where + " lists a chest of material None");
            const std::string chestWhere = where + " chest " + EnumUtil::Name(material);
            // emplace keeps the first entry and reports false for a second of the same material.
            // The chest is read before that, so a fault inside a repeated chest is reported ahead
            // of the repetition.
            if (!area.areaChestConfigsByMaterial.emplace(material, ReadChest(chest, chestWhere)).second) {
                throw std::runtime_error(chestWhere + " is listed twice");
            }
        }
        // The area is moved from here, so the log line after it uses the position.
        areas.push_back(std::move(area));
        log().Debug("Added area config for area " + std::to_string(position));
    }
    return areas;
}

// Created on the first call, which avoids depending on the order in which statics of different
// files are set up.
ResourceTable<std::vector<AreaConfig>>& table() {
    static ResourceTable<std::vector<AreaConfig>> instance(AreaConfig::RESOURCE_PATH, "AreaConfig", ParseAreas);
    return instance;
}

}  // namespace

// Throws for a material the area does not list, with no fallback; an area with an empty chest list
// passes the parser, so this can happen with a valid table. The reference belongs to this
// AreaConfig.
const AreaChestConfig& AreaConfig::GetChestConfig(Chests::ChestMaterial material) const {
    const auto it = areaChestConfigsByMaterial.find(material);
    if (it == areaChestConfigsByMaterial.end()) {
        throw std::out_of_range("Area " + std::to_string(areaNumber) + " has no chest of material " + EnumUtil::Name(material));
    }
    return it->second;
}

// The result is dropped; the call is made for the loading.
void AreaConfig::LoadAll() { table().Get(); }

// Brings the number into range instead of failing. With 12 areas, 15 quietly gives area 12, so
// play beyond the last area keeps its settings, while 0 logs an error and gives area 1.
const AreaConfig& AreaConfig::Find(int areaNumber) {
    const auto& areas = table().Get();
    const int count = static_cast<int>(areas.size());
    if (areaNumber > count) areaNumber = count;
    if (areaNumber < 1) {
        log().Error("No area " + std::to_string(areaNumber) + "; using area 1");
        areaNumber = 1;
    }
    return areas[static_cast<std::size_t>(areaNumber - 1)];
}

const AreaConfig& AreaConfig::FindByLevelNumber(int levelNumber) { return Find(GetAreaNumberByLevelNumber(levelNumber)); }

const std::vector<AreaConfig>& AreaConfig::areaConfigs() { return table().current(); }

bool AreaConfig::configLoaded() { return table().loaded(); }

}  // namespace Tavorin::Tessaro::Shared::Model::Areas
