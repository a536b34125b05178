/*
 * Turns the JSON booster table into Booster objects, refusing the whole table on the first error.
 * The first Get on the shared table parses the text: ParseBoosters walks the members in file
 * order, checks each one's levels, texts and place, and only then creates the booster from them.
 * The result holds the owning pointers and a plain pointer list in the same order, and the lookups
 * at the end read that list. Errors are std::runtime_error whose text names the booster and, where
 * it applies, the level and key.
 */
#include "Game/Model/Boosters/BoostersConfig.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/JsonReader.h"
#include "Game/Model/Boosters/Booster.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
namespace {
// Keeps the members in file order, which is the boosters' order.
using Json = nlohmann::ordered_json;
using Shared::Model::EnumUtil;

// Null means the key is absent. A key written with the value null still counts as present, so it
// fails the callers' type checks and gets no default. The pointer leads into the given object and
// must not outlive it.
const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, const char* key, const std::string& where) {
    if (const Json* value = Find(object, key)) return *value;
    throw std::runtime_error(where + " has no \"" + key + "\"");
}

// An empty text passes; only an absent key or another type throws.
std::string RequireString(const Json& object, const char* key, const std::string& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_string()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a text");
    return value.get<std::string>();
}

int RequireInt(const Json& object, const char* key, const std::string& where) {
    const Json& value = Require(object, key, where);
    if (!value.is_number_integer()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be an integer");
    const auto number = Engine::IntegerOf(value);
    // Checked before the cast, since 3000000000 is a valid JSON integer but does not fit an int.
    if (!number || *number < INT32_MIN || *number > INT32_MAX) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " is out of range");
    return static_cast<int>(*number);
}

// An absent key gives 0, while one that is present must be a number of 0 or more: null, "2" and -1
// all throw.
float OptionalNumber(const Json& object, const char* key, const std::string& where) {
    const Json* value = Find(object, key);
    if (!value) return 0.0f;
    if (!value->is_number() || value->get<double>() < 0) {
        throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a number of 0 or more");
    }
    return value->get<float>();
}

// A member the table does not read is most often a misspelt one that falls back to its
// default: the game plays on, but says so.
void WarnOfUnknownMembers(const Json& object, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& key : Engine::UnknownMembers(object, known))
        Shared::Model::Log("BoostersConfig").Warning(where + ": unknown key \"" + Engine::ShortForMessage(key) + "\" is not read");
}

// The result is one longer than the list, so that a level number is its own index: three listed
// levels give four entries, and configuredLevelsCount() subtracts the empty one to get 3.
std::vector<BoosterLevel> ReadLevels(const Json& levels, const std::string& where) {
    // An empty list is refused because every booster starts at level 1, which must have an entry.
    if (!levels.is_array() || levels.empty()) throw std::runtime_error("\"levels\" of " + where + " must be a list of at least one level");
    std::vector<BoosterLevel> result(1);  // index 0 stays empty: levels count from 1
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string levelWhere = where + " level " + std::to_string(i + 1);
        if (!levels[i].is_object()) throw std::runtime_error(levelWhere + " must be an object");
        WarnOfUnknownMembers(levels[i], {"movesSavedCount", "timeSaved", "cards"}, levelWhere);
        BoosterLevel level;
        level.movesSavedCount = OptionalNumber(levels[i], "movesSavedCount", levelWhere);
        level.timeSaved = OptionalNumber(levels[i], "timeSaved", levelWhere);
        level.cards = RequireInt(levels[i], "cards", levelWhere);
        // A new booster has level 1 and 0 cards, so a first level with a price would put it below
        // its own level.
        if (i == 0 && level.cards > 0) throw std::runtime_error(levelWhere + " must need no cards");
        // Each level costs cards, so the card bar never divides by an empty level.
        if (i > 0 && level.cards <= result.back().cards) throw std::runtime_error(levelWhere + " must need more cards than the level before");
        // Pushed at the end of each pass, so result.back() above is the level before. Totals count
        // from the start and must rise: 0, 10, 30 passes, while 0, 10, 10 throws at level 3.
        result.push_back(level);
    }
    return result;
}

// All or nothing: an exception on a later member also destroys the boosters already built, because
// the list owns them.
std::vector<std::unique_ptr<Booster>> ParseBoosters(const std::string& text) {
    const Json root = Engine::ParseOrderedJson(text, "");
    if (!root.is_object() || root.empty()) throw std::runtime_error("the table must be an object with one member per booster");
    std::vector<std::unique_ptr<Booster>> boosters;
    std::set<BoosterName> seen;
    // Reel index and position of each booster shown in the overview. Boosters with a negative reel
    // index never enter it.
    std::set<std::pair<int, int>> places;
    for (const auto& [key, member] : root.items()) {
        BoosterName name{};
        // "None" needs its own test because it is one of the enum's names and parses like the
        // others.
        if (!EnumUtil::TryParse(key, name) || name == BoosterName::None) throw std::runtime_error("\"" + key + "\" is no booster");
        // Compares the parsed name and not the key text, so whatever keys lead to the same
        // booster, the second one is refused.
        if (!seen.insert(name).second) throw std::runtime_error("booster " + key + " is listed twice");
        const std::string where = "booster " + key;
        if (!member.is_object()) throw std::runtime_error(where + " must be an object");
        WarnOfUnknownMembers(member, {"levels", "description", "unlockText", "reelIndex", "position", "friendlyName",
                                      "friendlyBombName", "unlockLevel"}, where);

        Booster::Configuration config;
        config.levels = ReadLevels(Require(member, "levels", where), where);
        config.description = RequireString(member, "description", where);
        config.unlockText = RequireString(member, "unlockText", where);
        config.reelIndex = RequireInt(member, "reelIndex", where);
        config.position = RequireInt(member, "position", where);
        config.friendlyName = RequireString(member, "friendlyName", where);
        config.friendlyBombName = RequireString(member, "friendlyBombName", where);
        config.unlockLevel = RequireInt(member, "unlockLevel", where);
        // With a negative reel index the position must still be present as an integer, but its
        // value is not checked.
        if (config.reelIndex >= 0) {
            // This is the range BoostersReel::Set accepts, so a wrong place shows up while the
            // table loads and not when the overview is laid out. The message spells the range out
            // and has to follow REEL_PLACES.
            if (config.position < 0 || config.position >= BoostersConfig::REEL_PLACES) {
                throw std::runtime_error("\"position\" of " + where + " must be 0 to 2");
            }
            // The pair must be new: after reel 2, position 1 is taken, a second booster there
            // throws, while reel 2, position 2 is still free.
            if (!places.emplace(config.reelIndex, config.position).second) {
                throw std::runtime_error(where + " takes a place of the overview that another booster has");
            }
        }
        // The stored record is read once the booster knows its levels, so it can be checked.
        auto booster = Booster::CreateByName(name, std::move(config));
        boosters.push_back(std::move(booster));
    }
    return boosters;
}

// The boosters lie on the heap, so the plain pointers stay valid when the table itself is moved;
// they last as long as the owned list does.
struct Table {
    std::vector<std::unique_ptr<Booster>> owned;
    std::vector<Booster*> boosters;
};

// A static inside the function is built on the first call, so a lookup does not depend on the
// order in which the program's globals are set up.
Shared::Model::ResourceTable<Table>& table() {
    static Shared::Model::ResourceTable<Table> instance(BoostersConfig::RESOURCE_PATH, "BoostersConfig", [](const std::string& text) {
        Table parsed;
        parsed.owned = ParseBoosters(text);
        for (const auto& booster : parsed.owned) parsed.boosters.push_back(booster.get());
        return parsed;
    });
    return instance;
}

}  // namespace

// The result is dropped: the call is made for the loading and for the error it may throw.
void BoostersConfig::Load() { table().Get(); }

bool BoostersConfig::loaded() { return table().loaded(); }

const std::vector<Booster*>& BoostersConfig::boosters() { return table().Get().boosters; }

// A plain scan is enough, as names are unique and there are at most 14 boosters. None is refused
// by the parser, so looking it up gives null, though it loads the table like any other name.
Booster* BoostersConfig::Find(BoosterName name) {
    for (Booster* booster : boosters())
        if (booster->name() == name) return booster;
    return nullptr;
}

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
