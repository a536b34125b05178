#pragma once
// The table "Config/ChestsOrder": plain text, one material name per line ("Wooden", "Silver",
// "Gold", "Magical"), the materials of the current chests in order from index 0. Past its end
// the order cycles through the lines from the eleventh on, so it must hold more than ten.
#include <string>
#include <vector>

#include "Shared/Model/Chests/ChestMaterial.h"

namespace Tavorin::Tessaro::Shared::Model {
template <typename T>
class ResourceTable;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class ChestsOrderConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/ChestsOrder";
    // Lines kept out of the cycle past the end (the first chests' own order).
    static constexpr int LEAD_IN_COUNT = 10;

    // Reads the table once. A table that cannot be read or is broken (a line that is no
    // material, ten lines or fewer) is kept out whole, and every lookup throws the same error.
    static void LoadConfig();
    static bool configLoaded();
    static int materialsCount();
    static const std::vector<ChestMaterial>& materials();
    // Throws std::out_of_range for a negative index.
    static ChestMaterial GetMaterialAtIndex(int index);

private:
    static ResourceTable<std::vector<ChestMaterial>>& table();
    static std::vector<ChestMaterial> Parse(const std::string& text);
    static ChestMaterial ParseLine(const std::string& line, int lineNumber);
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
