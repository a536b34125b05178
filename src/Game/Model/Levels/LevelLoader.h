#pragma once
// Turns a level file (JSON: settings, layers of row texts, goals) into the objects of a
// Level. Every problem, from broken JSON to a tile that does not fit its place, comes out as
// a LevelFileError that names the file and what is wrong; bad level text never crashes.
#include <optional>
#include <string>
#include <vector>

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

    explicit LevelLoader(Level& level) : level_(level) {}

    // Fills the level from its file in the catalogue.
    void Load();
    // Fills the level from the given text; `source` names it in errors.
    void LoadFromString(const std::string& levelJsonText, const std::string& source);

    // The text of a level's file, and the file's resource path.
    static std::string LoadLevelJsonText(const std::string& levelGroup, int levelNumber, std::string* resourcePath = nullptr);
    // The exact "u" form, or nothing.
    static std::optional<Engine::DateTime> ParseModifiedAt(const std::string& text);

private:
    void Fill(const std::string& levelJsonText);
    std::vector<Tiles::Tile*> LoadRow(const std::string& row, int rowIndex, Layer& layer);
    void DetectForcedBoosters();

    Level& level_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
