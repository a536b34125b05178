#pragma once
// The tips shown on the loading cover, each for players from a level on. The table is built
// (and translated) once, on first use.
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Loader::Model {

class Tip {
public:
    Tip(int minLevel, int maxLevel, std::string text)
        : minLevel(minLevel), maxLevel(maxLevel), text(std::move(text)) {}

    int minLevel;
    int maxLevel;  // 0: no upper bound
    std::string text;

    // The table, in the player's language.
    static const std::vector<Tip>& TIPS();

    // A uniformly random tip among those for `levelNumber`, or null when none fits.
    static const Tip* FindRandomByLevelNumber(int levelNumber);
    // The tips for `levelNumber`, in table order.
    static std::vector<const Tip*> FindAllByLevelNumber(int levelNumber);

    bool IsForLevel(int levelNumber) const {
        return minLevel <= levelNumber && (maxLevel == 0 || maxLevel >= levelNumber);
    }
};

}  // namespace Tavorin::Tessaro::Loader::Model
