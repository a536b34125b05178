#include "Shared/Model/Chests/ChestsOrderConfig.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

const Log& log() {
    static const Log instance("ChestsOrderConfig");
    return instance;
}

struct Table {
    bool loaded = false;
    std::optional<std::string> loadError;
    std::vector<ChestMaterial> materials;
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

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

ChestMaterial ChestsOrderConfig::ParseLine(const std::string& line, int lineNumber) {
    // Only the exact names: the area table's short forms "Wood" and "Magic" are not chests here.
    ChestMaterial material{};
    if (!EnumUtil::TryParse(line, material) || material == ChestMaterial::None) {
        throw std::runtime_error("line " + std::to_string(lineNumber) + " is not a chest material: \"" + line + "\"");
    }
    return material;
}

std::vector<ChestMaterial> ChestsOrderConfig::Parse(const std::string& text) {
    std::vector<ChestMaterial> materials;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        const auto name = Trim(line);
        if (name.empty()) continue;
        materials.push_back(ParseLine(name, lineNumber));
    }
    // With ten lines or fewer an index past the end never steps back into the list.
    if (static_cast<int>(materials.size()) <= LEAD_IN_COUNT) {
        throw std::runtime_error("the order must name more than " + std::to_string(LEAD_IN_COUNT) + " chests, it names " +
                                 std::to_string(materials.size()));
    }
    return materials;
}

void ChestsOrderConfig::LoadConfig() {
    auto& current = table();
    if (current.loadError) throw std::runtime_error(*current.loadError);
    if (current.loaded) return;
    try {
        current.materials = Parse(Engine::Services::Resources().LoadText(RESOURCE_PATH));
        current.loaded = true;
    } catch (const std::exception& e) {
        // Not retried: the shipped table does not change while the game runs.
        current.materials.clear();
        current.loadError = std::string(RESOURCE_PATH) + ": " + e.what();
        log().Error("Cannot load " + *current.loadError);
        throw std::runtime_error(*current.loadError);
    }
}

bool ChestsOrderConfig::configLoaded() { return table().loaded; }

const std::vector<ChestMaterial>& ChestsOrderConfig::materials() {
    LoadConfig();
    return table().materials;
}

int ChestsOrderConfig::materialsCount() { return static_cast<int>(materials().size()); }

ChestMaterial ChestsOrderConfig::GetMaterialAtIndex(int index) {
    const auto& list = materials();
    if (index < 0) throw std::out_of_range("No chest at index " + std::to_string(index));
    const int count = static_cast<int>(list.size());
    if (index >= count) index = LEAD_IN_COUNT + (index - count) % (count - LEAD_IN_COUNT);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
