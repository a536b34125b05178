#pragma once
// Where the scripted player stands when one of its steps decides whether to act: a level of a
// group, number and budget on a small board, the attempt, the pairs played so far and an offer
// met already. The steps' case tables share it.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"

namespace Tavorin::Tessaro::Tools::Playthrough::Testing {

struct PlayerLevelSituation {
    std::string group;
    int number = 0;
    int totalMovesCount = 0;
    int totalSeconds = 0;
    int attempt = 1;
    int moves = 0;              // pairs played so far
    const char* met = nullptr;  // an offer met already, if any

    std::unique_ptr<Game::Model::Levels::Level> MakeLevel() const {
        const std::vector<std::vector<std::string>> board = {{"F F"}, {"s s"}};
        const std::string settings =
            "\"totalMovesCount\": " + std::to_string(totalMovesCount) + ", \"totalSeconds\": " + std::to_string(totalSeconds);
        auto level = std::make_unique<Game::Model::Levels::Level>(group, number, Game::Model::Levels::Testing::LevelJson(board, settings),
                                                                  std::make_shared<Game::Model::Levels::DetachedLevelContext>());
        level->movesCount = moves;
        return level;
    }
    // What every player has met by the time these steps come, and the offer given.
    std::set<std::string> PopupsMet() const {
        std::set<std::string> popups = {"PlayPopup", "WonPopup", "LostPopup"};
        if (met) popups.insert(met);
        return popups;
    }
};

}  // namespace Tavorin::Tessaro::Tools::Playthrough::Testing
