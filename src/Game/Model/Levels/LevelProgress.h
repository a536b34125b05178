#pragma once
// The stored statistics of one map level: its moves or seconds budget, how often it was
// started, played, won and lost, when the next extra-move or extra-time treasure is due and
// whether it was won on the first go. Stored under LevelProgress.<level number>.<field>.
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Game::Model::Levels {

class LevelProgress final : public Shared::Model::ModelBase {
public:
    static constexpr const char* TOTAL_MOVES_COUNT_PREF = "TotalMovesCount";
    static constexpr const char* TOTAL_SECONDS_PREF = "TotalSeconds";
    static constexpr const char* STARTED_COUNT_PREF = "StartedCount";
    static constexpr const char* PLAYED_COUNT_PREF = "PlayedCount";
    static constexpr const char* SOLVED_COUNT_PREF = "SolvedCount";
    static constexpr const char* LOST_COUNT_PREF = "LostCount";
    static constexpr const char* NEXT_TREASURE_LOST_COUNT_PREF = "NextTreasureLostCount";
    static constexpr const char* SOLVED_ON_FIRST_GO_PREF = "SolvedOnFirstGo";
    static constexpr const char* MOVES_BONUS_COUNT_PREF = "MovesBonusCount";

    // The one record of that level for the process, created and loaded on first lookup.
    static LevelProgress& FindOrInitializeByLevelNumber(int levelNumber);
    // The records of map levels 1 to the player's current level (capped); element i is level i + 1.
    static std::vector<LevelProgress*> FindAll();
    // Raised by every record's Save, after its own OnSaved.
    static Engine::Event<LevelProgress&>& OnSavedAny();

    Engine::Event<> OnSaved;

    int totalMovesCount = 0;
    int totalSeconds = 0;
    int startedCount = 0;
    int playedCount = 0;
    int solvedCount = 0;
    int lostCount = 0;
    int nextTreasureLostCount = 0;
    bool solvedOnFirstGo = false;
    // The part of totalMovesCount that was the first start's moves bonus (level initialisation).
    int movesBonusCount = 0;

    int levelNumber() const { return levelNumber_; }
    bool firstGoPossible() const { return !solvedOnFirstGo && startedCount == 0; }

    void Load() override;
    void Save() override;
    // One more play, won or lost by the reason; saves.
    void LevelFinished(FinishReason finishReason);
    // The next treasure comes after 8 to 12 more losses; the caller saves.
    void UpdateNextTreasureLostCount();

    explicit LevelProgress(int levelNumber);

protected:
    std::string GetStorageName() const override { return "LevelProgress"; }

private:
    int levelNumber_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
