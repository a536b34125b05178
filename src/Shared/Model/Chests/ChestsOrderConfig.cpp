/*
 * Reads the chest order from a text table and answers which material belongs to a chest index.
 * Each lookup goes through the one shared table, which runs Parse over the text and hands out the
 * finished list. Parse refuses a list too short to cycle, and GetMaterialAtIndex relies on that
 * when it wraps an index.
 */
#include "Shared/Model/Chests/ChestsOrderConfig.h"

#include <sstream>
#include <stdexcept>

#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

std::string Trim(const std::string& text) {
    // The carriage return is cut as well, because getline removes only the newline and a "\r\n"
    // file would otherwise fail to match any name.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

ChestMaterial ChestsOrderConfig::ParseLine(const std::string& line, int lineNumber) {
    // Only the exact names: the area table's short forms "Wood" and "Magic" are not chests here.
    ChestMaterial material{};
    // None is one of the enum's names and would parse, but it stands for no chest, so it is
    // refused too.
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
        // Blank lines are counted before they are skipped, so the number in an error matches the
        // line in the table.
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

ResourceTable<std::vector<ChestMaterial>>& ChestsOrderConfig::table() {
    static ResourceTable<std::vector<ChestMaterial>> instance(RESOURCE_PATH, "ChestsOrderConfig", Parse);
    return instance;
}

void ChestsOrderConfig::LoadConfig() { table().Get(); }

bool ChestsOrderConfig::configLoaded() { return table().loaded(); }

const std::vector<ChestMaterial>& ChestsOrderConfig::materials() { return table().Get(); }

int ChestsOrderConfig::materialsCount() { return static_cast<int>(materials().size()); }

ChestMaterial ChestsOrderConfig::GetMaterialAtIndex(int index) {
    const auto& list = materials();
    if (index < 0) throw std::out_of_range("No chest at index " + std::to_string(index));
    const int count = static_cast<int>(list.size());
    // With 15 lines, index 15 gives 10 and index 22 gives 10 + 7 % 5 = 12. Parse ensures more than
    // 10 lines, so the divisor is at least 1.
    if (index >= count) index = LEAD_IN_COUNT + (index - count) % (count - LEAD_IN_COUNT);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
