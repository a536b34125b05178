/*
 * Keeps the table of loading tips and picks from it by level. BuildTips turns the fixed rows into
 * translated Tip objects, TIPS holds them behind a static pointer, and the two finders hand out
 * pointers into that table. Such a pointer is good only until a model reset drops the table; the
 * next call to TIPS then builds a new one.
 */
#include "Loader/Model/Tip.h"

#include <memory>

#include "Engine/Services/Services.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Loader::Model {

namespace {

std::vector<Tip> BuildTips() {
    using Shared::Model::Localizations::L10n;
    const std::pair<int, const char*> rows[] = {
        {8, "Upgrading your Boosters will make them stronger and save you moves."},
        {10, "By tapping on another tile you can change the target of a booster."},
        {10, "You can win free moves or extra time for the current level by opening chests."},
        {10, "Quitting a level before solving a pair won't cost a life."},
        {21, "The Rocket can remove any tile which has no tile above - without exception!"},
        {24, "You can find diamonds in magical chests."},
        {32, "About Moves Boosters: You only get one moves icon per tile."},
        {36, "Using the Magic Orbs power-up helps you win the Magic Orbs Competition."},
        {36, "You can change your name for the highscore under settings."},
        {62, "You can use the Rocket to get rid of Pete the Tile Spitter."},
        {62, "You can use the Switch Booster to clone the tiles which stun Pete the Tile Spitter."},
        {121, "A Moves Booster replaces the Moves Changer (+1, -1) icons to permanent +1."},
    };
    std::vector<Tip> tips;
    // The 0 leaves each row without an upper bound, so a tip stays eligible from its minLevel on.
    // The text is translated here and keeps the language in force at this moment.
    for (const auto& [minLevel, text] : rows) tips.emplace_back(minLevel, 0, L10n::GetString(text));
    return tips;
}

}  // namespace

const std::vector<Tip>& Tip::TIPS() {
    // Built once per process; the test reset drops it with the language it was translated into.
    static std::unique_ptr<std::vector<Tip>> tips;
    // A static initializer runs once, so the reset is registered a single time however often the
    // table is rebuilt.
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { tips.reset(); });
        return true;
    }();
    (void)registered;
    if (!tips) tips = std::make_unique<std::vector<Tip>>(BuildTips());
    return *tips;
}

std::vector<const Tip*> Tip::FindAllByLevelNumber(int levelNumber) {
    std::vector<const Tip*> candidates;
    for (const auto& tip : TIPS())
        if (tip.IsForLevel(levelNumber)) candidates.push_back(&tip);
    return candidates;
}

const Tip* Tip::FindRandomByLevelNumber(int levelNumber) {
    const auto candidates = FindAllByLevelNumber(levelNumber);
    // The lowest minLevel is 8, so levels 1 to 7 end here with null.
    if (candidates.empty()) return nullptr;
    // Level 10 has four candidates, the row for 8 and three for 10, so the valid indices are 0 to
    // 3.
    const int index = Engine::Services::SharedRandom().Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

}  // namespace Tavorin::Tessaro::Loader::Model
