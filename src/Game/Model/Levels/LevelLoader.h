#pragma once
// Turns a level file (JSON: settings, layers of row texts, goals) into the objects of a
// Level. Every problem, from broken JSON to a tile that does not fit its place, comes out as
// a LevelFileError that names the file and what is wrong; bad level text never crashes.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Core/DateTime.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Layer;
class Level;

class LevelLoader {
public:
    static constexpr const char* LEVELS_FOLDER = "Config/Levels/";
    static constexpr const char* DEFAULT_MODIFIED_AT = "2016-01-01 00:00:00Z";
    // The largest board the format holds: the floor and 15 layers of tiles. Layers past it are
    // refused before any tile is made, so a broken file cannot ask for a board of millions.
    static constexpr std::size_t MAX_LAYERS = 16;
    // The solves a lock tile and a multi-blocking tile can ask for.
    static constexpr int MAX_LOCK_SOLVES = 8;
    static constexpr int MAX_MULTI_BLOCKING_SOLVES = 6;
    // The moves a moves changer adds or takes (never 0): far more would overflow the budget in play.
    static constexpr int MAX_MOVES_CHANGE = 99;
    // A level's moves budget either way (0 or less is no limit): far beyond any level, and far
    // from where the moves added in play could wrap the count.
    static constexpr int MAX_MOVES_BUDGET = 999;
    // The booster's level on an event level, which is the bombs it arms there.
    static constexpr int MAX_BOOSTER_LEVEL = 10;
    // A goal's count and a clear goal's number: more than any board holds tiles.
    static constexpr int MAX_GOAL_COUNT = 10'000;

    explicit LevelLoader(Level& level) : level_(level) {}

    // Fills the level from its file in the catalogue.
    void Load();
    // Fills the level from the given text; `source` names it in errors.
    void LoadFromString(const std::string& levelJsonText, const std::string& source);

    // The text of a level's file, and the file's resource path.
    static std::string LoadLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath = nullptr);
    // Each key the loader does not read, as "unknown key \"booserName\"", with "layer 2: " or
    // "goal 0: " before a key of a layer or goal. The game logs them once; the lint reports them.
    static std::vector<std::string> UnknownKeys(const nlohmann::json& levelJson);
    // The exact "u" form, or nothing.
    static std::optional<Engine::DateTime> ParseModifiedAt(const std::string& text);

private:
    void Fill(const nlohmann::json& levelJson);
    static void WarnOfUnknownKeys(const nlohmann::json& levelJson, const std::string& source);
    std::vector<Tiles::Tile*> LoadRow(const std::string& row, int rowIndex, Layer& layer);
    void DetectForcedBoosters();

    Level& level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
