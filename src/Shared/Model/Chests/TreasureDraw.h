#pragma once
// What an opened chest holds, drawn with the shared random generator: an extra move or extra
// seconds for a level lost again and again, coins or diamonds, and up to three booster cards
// treasures. Drawing credits nothing; the chest credits the list when it is opened.
#include <memory>
#include <vector>

#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Shared::Model::Areas {
struct AreaChestConfig;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class Chest;

class TreasureDraw {
public:
    explicit TreasureDraw(const Chest& chest) : chest_(chest) {}

    // Booster treasures first (the last chosen first), then the extra move or time when given,
    // then the currency treasure; at most four. A chest whose material the current area does
    // not list throws before anything is drawn.
    std::vector<std::unique_ptr<Treasure>> Draw() const;

private:
    // Null when the level has not been lost often enough since the last such help.
    static std::unique_ptr<Treasure> DrawExtraMoveOrTime(int levelNumber);
    static std::unique_ptr<Treasure> DrawCurrency(const Areas::AreaChestConfig& config);
    static void DrawBoosters(int levelNumber, const Areas::AreaChestConfig& config,
                             std::vector<std::unique_ptr<Treasure>>& treasures);

    const Chest& chest_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
