/*
 * Reads the level catalogue into one shared table when a lookup first needs it, and answers later
 * lookups from that table. The public lookups call Load, which hands the file's text to Parse;
 * Parse checks the entries in file order and files them under the group taken from their path. The
 * table owns the entries, and callers get plain pointers into it. Reset, also run through the
 * model registry, empties the table and lets the next lookup read the file again.
 */
#include "Game/Model/Levels/LevelConfig.h"

#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"

#include "Game/Model/Levels/LevelFileError.h"
#include "Game/Model/Levels/LevelResourceText.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

// Index 0 of every group is an empty filler so that index n holds level number n.
using Catalogue = std::map<std::string, std::vector<std::unique_ptr<LevelConfig>>>;

struct State {
    bool loaded = false;
    Catalogue levelConfigs;
};

State& state() {
    static State instance;
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { LevelConfig::Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}

// Files each entry into `catalogue` as it is read, so a fault half way leaves the entries
// before it in place.
void Parse(const std::string& text, Catalogue& catalogue) {
    const auto json = Engine::ParseJson(text, "");
    if (!json.is_object() || !json.contains("levels")) throw std::invalid_argument("missing \"levels\"");
    const auto& levels = json.at("levels");
    if (!levels.is_array()) throw std::invalid_argument("\"levels\" must be an array");
    std::size_t index = 0;
    for (const auto& entry : levels) {
        // Entries count from 0 in messages, so "entry 0" is the first one in the file.
        const std::string where = "entry " + std::to_string(index++) + ": ";
        if (!entry.is_object()) throw std::invalid_argument(where + "must be an object");
        for (const auto& key : Engine::UnknownMembers(entry, {"path", "hard", "mode"}))
            Shared::Model::Log::Of<LevelConfig>().Warning(std::string(LevelConfig::CATALOGUE_PATH) + ": " + where + "unknown key \"" +
                                                           Engine::ShortForMessage(key) + "\" is not read");
        for (const char* key : {"path", "hard", "mode"})
            if (!entry.contains(key)) throw std::invalid_argument(where + "missing \"" + key + "\"");
        if (!entry.at("path").is_string()) throw std::invalid_argument(where + "\"path\" must be a text");
        if (!entry.at("hard").is_boolean()) throw std::invalid_argument(where + "\"hard\" must be true or false");
        if (!entry.at("mode").is_string()) throw std::invalid_argument(where + "\"mode\" must be a text");
        const auto path = entry.at("path").get<std::string>();
        if (path.empty()) throw std::invalid_argument(where + "\"path\" is empty");
        // The group is the part before the first slash: "Map/001.json" gives "Map". Without a
        // slash, find returns npos and the whole path becomes the group.
        const auto group = path.substr(0, path.find('/'));
        auto& list = catalogue[group];
        if (list.empty()) list.emplace_back(nullptr);
        // The size is taken before the entry is added: a new group holds just the filler, so its
        // first level gets number 1 and the next one 2.
        auto config = std::make_unique<LevelConfig>(group, static_cast<int>(list.size()));
        config->path = path;
        config->hard = entry.at("hard").get<bool>();
        const auto modeName = entry.at("mode").get<std::string>();
        // Checked before push_back, so an entry with an unknown mode is not filed and takes no
        // number.
        if (!Shared::Model::EnumUtil::TryParse(modeName, config->mode))
            throw std::invalid_argument(where + "unknown mode \"" + modeName + "\"");
        list.push_back(std::move(config));
    }
}

}  // namespace

void LevelConfig::Load() {
    auto& current = state();
    if (current.loaded) return;
    // Marked loaded before reading: a broken catalogue is reported once, and later lookups
    // answer from the entries filed before the fault without reading the file again.
    current.loaded = true;
    try {
        Parse(LoadLevelResourceText(CATALOGUE_PATH), current.levelConfigs);
    } catch (const std::exception& e) {
        // Parse's own messages do not name the file, so the catalogue's path is added here.
        throw LevelFileError(CATALOGUE_PATH, e.what());
    }
}

const LevelConfig* LevelConfig::FindByLevelGroupAndLevelNumber(const std::string& levelGroup, int levelNumber) {
    Load();
    if (levelNumber == 0) return nullptr;
    const auto& configs = state().levelConfigs;
    const auto it = configs.find(levelGroup);
    // The filler counts towards the size: a group with three levels has size 4, so 3 passes and 4
    // is refused. Negative numbers must stop here, before the cast to size_t turns them into huge
    // indices.
    if (levelNumber < 0 || it == configs.end() || levelNumber >= static_cast<int>(it->second.size())) {
        Shared::Model::Log::Of<LevelConfig>().Warning("Cannot find level " + levelGroup + "/" + std::to_string(levelNumber));
        return nullptr;
    }
    return it->second[static_cast<std::size_t>(levelNumber)].get();
}

bool LevelConfig::LevelGroupExists(const std::string& levelGroup) {
    Load();
    return state().levelConfigs.contains(levelGroup);
}

std::vector<std::string> LevelConfig::FindAllLevelGroups() {
    Load();
    std::vector<std::string> groups;
    // std::map iterates in key order, so the groups come out sorted by name and not in file order.
    for (const auto& [group, list] : state().levelConfigs) groups.push_back(group);
    return groups;
}

int LevelConfig::LevelCount(const std::string& levelGroup) {
    Load();
    const auto& configs = state().levelConfigs;
    const auto it = configs.find(levelGroup);
    return it == configs.end() ? 0 : static_cast<int>(it->second.size()) - 1;
}

void LevelConfig::Reset() {
    auto& current = state();
    current.loaded = false;
    // Destroys the entries, so pointers from earlier lookups must not be used after this.
    current.levelConfigs.clear();
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
