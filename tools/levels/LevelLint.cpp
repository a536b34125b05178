/*
 * Checks the level files of a resources folder and gathers what is wrong with them as path and
 * message pairs. Run walks the catalogue and hands each path to CheckLevel the first time it comes
 * up; after that walk it looks for level files the catalogue does not name. CheckLevel loads the
 * level, puts it through the board rules of CheckBoard, and goes on to a trial deal when no
 * problem was found. The rule functions keep no state and append to one shared list. A run also
 * touches global state: it replaces the resources service and reseeds the shared random numbers.
 */
#include "LevelLint.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Core/JsonReader.h"

#include "Engine/Services/Services.h"
#include "Game/Model/AddOns/AddOn.h"
#include "Game/Model/AddOns/EnclosedAddOn.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelConfig.h"
#include "Game/Model/Levels/LevelFileError.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Levels/LevelLoader.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/Model/Tiles/FloorTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/KeyTile.h"
#include "Game/Model/Tiles/LockTile.h"
#include "Game/Model/Tiles/MultiBlockingTile.h"
#include "Game/Model/Tiles/SingleTile.h"
#include "Game/Model/Tiles/StandardTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Game/Model/Tiles/ViralSpawnTile.h"
#include "Shared/Model/EnumUtil.h"
#include "DealPrinter.h"
#include "Solver.h"
#include "SolverBoard.h"

namespace Tavorin::Tessaro::Tools::Levels {

namespace Tiles = Game::Model::Tiles;
using Game::Model::Levels::Level;

namespace {

constexpr int LAST_ICON = Level::ICON_NUMBERS_COUNT - 1;
// Map levels up to this number play without a booster.
constexpr int LAST_MAP_LEVEL_WITHOUT_BOOSTER = 4;

bool IsIcon(int icon) { return icon >= 0 && icon <= LAST_ICON; }

std::string Range(int min, int max) { return std::to_string(min) + ".." + std::to_string(max); }

template <typename T>
int CountOf(const Level& level) {
    int count = 0;
    for (const Tiles::Tile* tile : level.allTiles())
        if (dynamic_cast<const T*>(tile)) ++count;
    return count;
}

// Holds the floor to two rules: floor tiles and layer 0 belong together in both directions, and
// each tile of layer 0 must lie exactly under a tile of layer 1.
void CheckFloor(const Level& level, std::vector<std::string>& problems) {
    for (const auto& layer : level.layers()) {
        for (const Tiles::Tile* tile : layer->allTiles) {
            const bool isFloor = dynamic_cast<const Tiles::FloorTile*>(tile) != nullptr;
            if (layer->index > 0 && isFloor) problems.push_back(tile->name + ": a floor tile above the floor layer");
            if (layer->index == 0 && !isFloor) problems.push_back(tile->name + ": only floor tiles belong on the floor layer");
        }
    }
    if (level.layerCount() < 1) return;
    const auto* firstLayer = level.GetLayer(1);
    for (const Tiles::Tile* floor : level.GetLayer(0)->allTiles) {
        // The lookup finds a tile by whichever of its cells lies there, not just by its top-left
        // one. With a floor tile at (5, 4) and a tile at (4, 4) above, it returns that tile, and
        // the comparison of positions below reports the offset.
        const Tiles::Tile* above = firstLayer ? firstLayer->GetTileAtPosition(floor->x(), floor->y()) : nullptr;
        if (!above) {
            problems.push_back(floor->name + ": floor tile not under a tile of layer 1");
        } else if (above->x() != floor->x() || above->y() != floor->y()) {
            problems.push_back(floor->name + ": floor tile offset from the tile above it");
        }
    }
}

// Adds up solves, not tiles: an icon tile that needs 3 solves counts as 3. Solves on fixed icons
// and solves whose icon is still to be dealt are kept apart, because dealt ones can even out an
// odd fixed icon.
void CheckIcons(const Level& level, std::vector<std::string>& problems) {
    const int min = level.minIconNumber;
    const int max = level.maxIconNumber;
    if (!IsIcon(min) || !IsIcon(max)) problems.push_back("icon range " + Range(min, max) + " reaches beyond " + Range(0, LAST_ICON));
    // A range of 3..7 holds 7 - 3 + 1 = 5 icons, so iconsCount may be 0 to 5. For a reversed range
    // such as 7..3 the sum gives -3, which max raises to 0, and then just an iconsCount of 0
    // passes.
    if (level.iconsCount < 0 || level.iconsCount > std::max(0, max - min + 1))
        problems.push_back("icon range " + Range(min, max) + " doesn't contain " + std::to_string(level.iconsCount) + " icons");

    int solves = 0;
    int dealtSolves = 0;
    std::map<int, int> fixedSolves;
    for (const Tiles::Tile* tile : level.allTiles()) {
        const auto* iconTile = dynamic_cast<const Tiles::IconTile*>(tile);
        if (!iconTile) continue;
        solves += tile->requiredSolveCount;
        if (!iconTile->fixedIconNumber) {
            dealtSolves += tile->requiredSolveCount;
        } else if (!IsIcon(iconTile->iconNumber)) {
            problems.push_back(tile->name + ": fixed icon " + std::to_string(iconTile->iconNumber) + " outside " + Range(0, LAST_ICON));
        } else {
            fixedSolves[iconTile->iconNumber] += tile->requiredSolveCount;
        }
    }
    // A match takes one solve from each of two tiles, so an odd total leaves one solve without a
    // partner.
    if (solves % 2 != 0) problems.push_back("icon tiles need " + std::to_string(solves) + " solves, an odd number");
    if (level.iconsCount == 0 && dealtSolves > 0)
        problems.push_back("iconsCount is 0 but " + std::to_string(dealtSolves) + " solves need a dealt icon");
    // A fixed icon on an odd number of solves needs a dealt tile to take the same icon.
    int oddFixed = 0;
    // With icon 3 fixed on 3 solves and icon 5 on 1 solve, oddFixed is 2, and at least 2 dealt
    // solves are needed, one to take each icon.
    for (const auto& [icon, count] : fixedSolves)
        if (count % 2 != 0) ++oddFixed;
    if (oddFixed > dealtSolves)
        problems.push_back(std::to_string(oddFixed) + " fixed icons stand on an odd number of solves but only " +
                           std::to_string(dealtSolves) + " solves are dealt");
}

// Adds up solves by class name, since these tiles pair within their own kind: 3 solves of one kind
// and 1 of another make an even sum but give two problems.
void CheckPairsOfKinds(const Level& level, std::vector<std::string>& problems) {
    std::map<std::string, long long> counts;
    for (const Tiles::Tile* tile : level.allTiles())
        if (dynamic_cast<const Tiles::BoosterTile*>(tile) || dynamic_cast<const Tiles::ViralSpawnTile*>(tile))
            counts[tile->shortClassName()] += tile->requiredSolveCount;
    for (const auto& [kind, count] : counts)
        if (count % 2 != 0) problems.push_back(std::to_string(count) + " " + kind + " tiles: they come in pairs");
}

// Key tiles already in the file count towards keysCount. With keysCount 6 and 2 key tiles, toPlace
// is 4, and at least 4 standard tiles must be able to become key tiles.
void CheckKeysAndLocks(Level& level, std::vector<std::string>& problems) {
    const int keyTiles = CountOf<Tiles::KeyTile>(level);
    const int toPlace = level.keysCount - keyTiles;
    int carriers = 0;
    if (toPlace > 0) {
        // A loose key tile, never put on the board, serves to ask each add-on whether it could
        // move over to a key tile.
        const auto probe = Tiles::TileFactory::NewInstance("KeyTile");
        for (const Tiles::Tile* tile : level.allTiles())
            if (dynamic_cast<const Tiles::StandardTile*>(tile) && (!tile->addOn() || tile->addOn()->CanCopyTo(*probe))) ++carriers;
        if (carriers < toPlace)
            problems.push_back("keysCount " + std::to_string(level.keysCount) + " needs " + std::to_string(toPlace) +
                               " more key tiles but only " + std::to_string(carriers) + " standard tiles can carry a key");
    }
    // The file may hold more key tiles than keysCount asks for. With 4 key tiles and keysCount 2
    // nothing is placed, but the level still has 4 keys.
    const int keys = std::max(keyTiles, level.keysCount);
    long long lockSolves = 0;
    for (const Tiles::Tile* tile : level.allTiles())
        if (dynamic_cast<const Tiles::LockTile*>(tile)) lockSolves += tile->requiredSolveCount;
    if (lockSolves > keys)
        problems.push_back("locks need " + std::to_string(lockSolves) + " keys but the level holds " + std::to_string(keys) + " key tiles");
    for (const auto& goal : level.goals) {
        if (!dynamic_cast<const Game::Model::Goals::KeyGoal*>(goal.get())) continue;
        // The goal counts pairs: 3 pairs take 6 key tiles. The factor is long long so that a huge
        // requiredCount cannot overflow int.
        if (2LL * goal->requiredCount > keys)
            problems.push_back("key goal needs " + std::to_string(goal->requiredCount) + " key pairs but the level holds " +
                               std::to_string(keys) + " key tiles");
    }
}

// Runs the solver's clearing without partners over the level as loaded. Keys are not dealt yet, so
// keysCount speaks for those still to come. On a level without keys a lock never opens, and tiles
// it holds up for good are reported with it.
void CheckFreeing(Level& level, std::vector<std::string>& problems) {
    Solver solver(SolverTilesFromLevel(level));
    const bool keysExist = std::max(CountOf<Tiles::KeyTile>(level), level.keysCount) > 0;
    // Multi-blocking tiles are worn down by single tiles and by pairs of low icons.
    const bool lowIcons = level.minIconNumber <= Tiles::MultiBlockingTile::MAX_HITTING_ICON_NUMBER ||
                          std::any_of(level.allTiles().begin(), level.allTiles().end(), [](const Tiles::Tile* tile) {
                              // The icon range speaks for dealt icons alone, so a fixed low icon
                              // counts even when the range starts above the limit.
                              const auto* icon = dynamic_cast<const Tiles::IconTile*>(tile);
                              return icon && icon->fixedIconNumber && icon->iconNumber <= Tiles::MultiBlockingTile::MAX_HITTING_ICON_NUMBER;
                          });
    const bool hitsPossible = lowIcons || CountOf<Tiles::SingleTile>(level) > 0;
    for (int index : solver.TilesThatNeverClear(keysExist, hitsPossible))
        problems.push_back(solver.tiles()[static_cast<std::size_t>(index)].name + ": can never become free");

    // A tile over an empty place drops at the first move and changes the board.
    for (const auto& layer : level.layers()) {
        const auto* below = layer->GetPrevious();
        if (layer->index < 2 || !below) continue;
        for (const Tiles::Tile* tile : layer->allTiles)
            if (below->IsAreaEmpty(tile->x(), tile->y(), 2, 2, false)) problems.push_back(tile->name + ": floats over an empty place");
    }
}

// A fence comes off as soon as one of its sides is open, so a level whose every fence has an
// open side shows the player none of them.
void CheckEnclosures(const Level& level, std::vector<std::string>& problems) {
    int enclosures = 0;
    for (const Tiles::Tile* tile : level.allTiles()) {
        const auto* enclosure = dynamic_cast<const Game::Model::AddOns::EnclosedAddOn*>(tile->addOn());
        if (!enclosure) continue;
        // One enclosure that holds at the start is enough, so the check ends here without a
        // problem. A level without enclosures gets none either, since the count stays 0.
        if (!enclosure->CanReveal()) return;
        ++enclosures;
    }
    if (enclosures > 0)
        problems.push_back("every one of the " + std::to_string(enclosures) + " enclosures of level \"" + level.name +
                           "\" opens before the first move: none has a tile on both sides");
}

// What the file says that the level does not keep: keys the loader does not read, and
// budgets below 0, which play like 0 but are no budget anyone writes on purpose.
void CheckSettings(const Level& level, const nlohmann::json& json, std::vector<std::string>& problems) {
    for (const auto& unknown : Game::Model::Levels::LevelLoader::UnknownKeys(json)) problems.push_back(unknown);
    if (level.totalMovesCount < 0) problems.push_back("totalMovesCount " + std::to_string(level.totalMovesCount) + " is negative");
    if (level.totalSeconds < 0) problems.push_back("totalSeconds " + std::to_string(level.totalSeconds) + " is negative");
}

void CheckBoosters(const Level& level, const nlohmann::json& json, std::vector<std::string>& problems) {
    using Game::Model::Boosters::BoosterName;
    std::string name = "None";
    if (json.contains("boosterName") && json["boosterName"].is_string()) name = json["boosterName"].get<std::string>();
    BoosterName booster = BoosterName::None;
    if (!Shared::Model::EnumUtil::TryParse(name, booster)) {
        problems.push_back("boosterName \"" + Engine::ShortForMessage(name) + "\" is not a booster");
        // An unknown name is reported once and then handled as None, so the checks that depend on
        // the booster do not add follow-up problems.
        booster = BoosterName::None;
    }
    const int boosterTiles = CountOf<Tiles::BoosterTile>(level);
    if (level.levelGroup == "Map" && level.number <= LAST_MAP_LEVEL_WITHOUT_BOOSTER && (booster != BoosterName::None || boosterTiles > 0))
        problems.push_back("map level " + std::to_string(level.number) + " plays without a booster (levels 1 to " +
                           std::to_string(LAST_MAP_LEVEL_WITHOUT_BOOSTER) + ")");
    if (booster == BoosterName::None) return;
    if (!Tiles::TileFactory::IsKnownClass(name + "BoosterTile")) problems.push_back("booster " + name + " has no booster tiles to deal");
    if (booster == BoosterName::Time && level.totalSeconds <= 0) problems.push_back("booster Time on a level without a time limit");
    // A time limit rules the Moves booster out even when a moves budget is set: with totalSeconds
    // 60 and totalMovesCount 20 the level is reported.
    if (booster == BoosterName::Moves && (level.totalSeconds > 0 || level.totalMovesCount <= 0))
        problems.push_back("booster Moves on a level without a moves budget");
}

}  // namespace

// Each rule runs whatever the others found, so one call gives the complete list, in the order of
// the calls. The key and icon rules reckon with what the deal has still to place, so the level
// must come undealt.
std::vector<std::string> LevelLint::CheckBoard(Level& level, const std::string& levelJsonText) {
    std::vector<std::string> problems;
    // The level was loaded from this text, so it reads.
    const auto json = Engine::ParseJson(levelJsonText, "");
    CheckSettings(level, json, problems);
    CheckFloor(level, problems);
    CheckIcons(level, problems);
    CheckPairsOfKinds(level, problems);
    CheckKeysAndLocks(level, problems);
    CheckFreeing(level, problems);
    CheckEnclosures(level, problems);
    CheckBoosters(level, json, problems);
    return problems;
}

// Can be called again, as the counter, the problems and the first deals start empty each time. The
// resources are replaced before the first lookup in the catalogue, so that it is this folder's.
void LevelLint::Run() {
    Engine::Services::SetResources(std::make_shared<Engine::FileResources>(std::vector<std::filesystem::path>{resourcesFolder_}));
    Game::Model::Levels::LevelConfig::Reset();
    levelsChecked_ = 0;
    problems_.clear();
    firstDeals_.clear();

    std::vector<std::string> listed;
    std::set<std::string> seen;
    try {
        for (const std::string& group : Game::Model::Levels::LevelConfig::FindAllLevelGroups()) {
            const int count = Game::Model::Levels::LevelConfig::LevelCount(group);
            for (int number = 1; number <= count; ++number) {
                const auto* config = Game::Model::Levels::LevelConfig::FindByLevelGroupAndLevelNumber(group, number);
                if (!config) continue;
                const std::string path = std::string(Game::Model::Levels::LevelLoader::LEVELS_FOLDER) + config->path;
                listed.push_back(path);
                ++levelsChecked_;
                // A path listed twice is checked the first time alone. A second check would repeat
                // its problems or report its board as a copy of itself. levelsChecked_ counts both
                // listings.
                if (!seen.insert(path).second) {
                    Report(path, "listed twice in the catalogue (again as " + group + " " + std::to_string(number) + ")");
                    continue;
                }
                CheckLevel(group, number, path, config->mode);
            }
        }
    } catch (const Game::Model::Levels::LevelFileError& error) {
        Report(error.file(), error.problem());
    } catch (const std::exception& error) {
        Report(Game::Model::Levels::LevelConfig::CATALOGUE_PATH, error.what());
    }
    CheckUnlistedFiles(listed);
}

void LevelLint::CheckLevel(const std::string& levelGroup, int levelNumber, const std::string& path, Game::Model::Levels::Mode mode) {
    std::string text;
    std::unique_ptr<Level> level;
    try {
        text = Game::Model::Levels::LevelLoader::LoadLevelJsonText(levelGroup, levelNumber);
        level = std::make_unique<Level>(levelGroup, levelNumber, text, std::make_shared<Game::Model::Levels::DetachedLevelContext>());
    } catch (const Game::Model::Levels::LevelFileError& error) {
        Report(path, error.problem());
        return;
    } catch (const std::exception& error) {
        Report(path, error.what());
        return;
    }
    auto boardProblems = CheckBoard(*level, text);
    if (level->mode() != mode)
        boardProblems.push_back("the catalogue says mode " + Shared::Model::EnumUtil::Name(mode) + " but the file plays as " +
                                Shared::Model::EnumUtil::Name(level->mode()));
    for (const auto& problem : boardProblems) Report(path, problem);
    if (!boardProblems.empty()) return;

    // A trial deal with a fixed seed: the rules above should leave nothing for it to refuse,
    // and the dealer's own play should clear the board. Tiles it leaves over are paired at
    // random, so that deal may have no clearing order at all.
    try {
        // Seeding comes right before the level is built, so random draws in building and dealing
        // start from the same point for each level, and the result does not depend on the levels
        // checked before.
        Engine::Services::SharedRandom().Seed(TRIAL_SEED);
        Level dealt(levelGroup, levelNumber, text, std::make_shared<Game::Model::Levels::DetachedLevelContext>());
        dealt.Initialize();
        const int leftOver = dealt.levelInitializer().uninitializedCount();
        if (leftOver > 0)
            Report(path, "the deal with seed " + std::to_string(TRIAL_SEED) + " leaves " + std::to_string(leftOver) + " tiles over");
        CheckDealIsNew(path, dealt);
    } catch (const std::exception& error) {
        Report(path, std::string("the deal fails: ") + error.what());
    }
}

void LevelLint::CheckDealIsNew(const std::string& path, const Level& dealt) {
    // The printed deal holds every tile's place, kind and icon, and nothing of names,
    // add-ons or budgets: two levels that print alike put the same board before the player.
    std::ostringstream board;
    PrintDeal(dealt, board);
    // try_emplace leaves an existing entry alone, so the map keeps the first path that dealt a
    // board. If A, B and C deal alike in that order, B and C are both reported as repeats of A.
    const auto [first, added] = firstDeals_.try_emplace(board.str(), path);
    if (!added)
        Report(path, "the deal with seed " + std::to_string(TRIAL_SEED) + " repeats the board of " + first->second);
}

void LevelLint::CheckUnlistedFiles(const std::vector<std::string>& listedPaths) {
    const std::set<std::string> listed(listedPaths.begin(), listedPaths.end());
    const auto folder = resourcesFolder_ / Game::Model::Levels::LevelLoader::LEVELS_FOLDER;
    std::error_code error;
    // With an error code passed in, a missing folder answers false instead of throwing, and the
    // check then reports nothing.
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::string> unlisted;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Made relative to the resources folder and written with forward slashes, to have the same
        // form as the paths Run builds from LEVELS_FOLDER and the catalogue entry.
        const std::string path = std::filesystem::relative(entry.path(), resourcesFolder_).generic_string();
        if (!listed.contains(path)) unlisted.push_back(path);
    }
    // Directories are walked in no fixed order; sorting keeps the report the same from run to run.
    std::sort(unlisted.begin(), unlisted.end());
    for (const auto& path : unlisted) Report(path, "not in the catalogue");
}

}  // namespace Tavorin::Tessaro::Tools::Levels
