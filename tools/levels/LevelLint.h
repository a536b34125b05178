#pragma once
// Checks the shipped levels for what a playable level needs: it loads the catalogue and
// every level file and reports each problem as "path: message". The rules are those of the
// board (solve counts that pair off, floor tiles only under the first layer, icon ranges,
// enough keys for the locks and the key goal, no tile that can never become free, a fence that holds at the start where the
// level has fences, boosters the level can use) plus a trial deal, which must clear the board by the dealer's own play
// and put a board before the player that no other level of the folder deals.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Game/Model/Levels/LevelEnums.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Tools::Levels {

struct LintProblem {
    std::string path;
    std::string message;
};

class LevelLint {
public:
    // The seed of the trial deal.
    static constexpr int TRIAL_SEED = 1;

    explicit LevelLint(std::filesystem::path resourcesFolder) : resourcesFolder_(std::move(resourcesFolder)) {}

    // Runs every check; the problems in catalogue order.
    void Run();

    int levelsChecked() const { return levelsChecked_; }
    const std::vector<LintProblem>& problems() const { return problems_; }

    // The board rules alone, for one loaded level (before its deal). `levelJsonText` is the
    // file the level was read from, for the settings the level does not keep.
    static std::vector<std::string> CheckBoard(Game::Model::Levels::Level& level, const std::string& levelJsonText);

private:
    void CheckLevel(const std::string& levelGroup, int levelNumber, const std::string& path, Game::Model::Levels::Mode mode);
    void CheckDealIsNew(const std::string& path, const Game::Model::Levels::Level& dealt);
    void CheckUnlistedFiles(const std::vector<std::string>& listedPaths);
    void Report(const std::string& path, const std::string& message) { problems_.push_back({path, message}); }

    std::filesystem::path resourcesFolder_;
    int levelsChecked_ = 0;
    std::vector<LintProblem> problems_;
    // The printed trial deal of every level checked so far, with the level's path.
    std::map<std::string, std::string> firstDeals_;
};

}  // namespace Tavorin::Tessaro::Tools::Levels
