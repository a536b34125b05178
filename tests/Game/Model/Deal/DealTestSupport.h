#pragma once
// Small helpers for the deal's tests: fixture levels, levels from inline text, and a replay
// of the dealer's own order on the dealt board.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelInitializer.h"
#include "Game/Model/Tiles/BlockingTile.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/Tile.h"

namespace Tavorin::Tessaro::Game::Model::Deal::Testing {

using Levels::Level;
using Tiles::IconTile;
using Tiles::Tile;

inline std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(TESSARO_TEST_FIXTURES) + "/deal/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A level that is neither a map level nor an event level, dealt apart from the player's
// world, so no stored record is touched.
inline std::unique_ptr<Level> MakeLevel(const std::string& text, int number = 1) {
    return std::make_unique<Level>("Test", number, text, std::make_shared<Levels::DetachedLevelContext>());
}

// A level file text from layers of row texts (layer 0 first) and extra settings; a budget of
// 0 moves unless the settings give one.
inline std::string LevelText(const std::vector<std::vector<std::string>>& layers, const std::string& settings = "") {
    std::string text = "{";
    if (settings.find("\"totalMovesCount\"") == std::string::npos) text += "\"totalMovesCount\": 0, ";
    if (!settings.empty()) text += settings + ", ";
    text += "\"layers\": [";
    for (std::size_t l = 0; l < layers.size(); ++l) {
        text += l ? ", {\"rows\": [" : "{\"rows\": [";
        for (std::size_t r = 0; r < layers[l].size(); ++r) text += (r ? ", \"" : "\"") + layers[l][r] + "\"";
        text += "]}";
    }
    return text + "], \"goals\": []}";
}

inline void TurnIconShufflesOff(Level& level) {
    level.iconShuffleIntervalStart = 0;
    level.iconShuffleIntervalEnd = 0;
    level.bottomShuffleCount = 0;
}

inline std::map<std::string, int> IconsByName(const Level& level) {
    std::map<std::string, int> icons;
    for (const Tile* tile : level.remainingTiles())
        if (const auto* iconTile = dynamic_cast<const IconTile*>(tile)) icons[tile->name] = iconTile->iconNumber;
    return icons;
}

inline bool WouldBeFree(const Tile& tile) {
    if (const auto* blocking = dynamic_cast<const Tiles::BlockingTile*>(&tile)) return blocking->originalIsAccessible;
    return tile.isAccessible();
}

// Plays the dealer's own order on the dealt board: each step's tiles must be free when its
// turn comes, a pair must match, and nothing may be left at the end.
inline ::testing::AssertionResult ReplaysToEmptyBoard(Level& level) {
    std::map<const Tile*, int> booked;
    const auto& order = level.levelInitializer().lastPassOrder();
    for (std::size_t step = 0; step < order.size(); ++step) {
        for (const Tile* tile : order[step]) {
            if (tile->removed() || !WouldBeFree(*tile))
                return ::testing::AssertionFailure() << "step " << step << ": " << tile->ToString() << " is not free";
        }
        if (order[step].size() == 2 && !order[step][0]->WillSolve(*order[step][1]))
            return ::testing::AssertionFailure() << "step " << step << ": " << order[step][0]->ToString() << " does not pair with "
                                                 << order[step][1]->ToString();
        for (Tile* tile : order[step])
            if (++booked[tile] >= tile->requiredSolveCount) tile->SetRemoved(true);
        level.Validate(false);
    }
    if (!level.remainingTiles().empty())
        return ::testing::AssertionFailure() << level.remainingTiles().size() << " tiles left, first "
                                             << level.remainingTiles().front()->ToString();
    return ::testing::AssertionSuccess();
}

template <typename T>
int CountRemaining(const Level& level) {
    int count = 0;
    for (const Tile* tile : level.remainingTiles())
        if (dynamic_cast<const T*>(tile)) ++count;
    return count;
}

}  // namespace Tavorin::Tessaro::Game::Model::Deal::Testing
