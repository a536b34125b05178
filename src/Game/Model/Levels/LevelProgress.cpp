/*
 * Keeps one in-memory record per map level and mirrors its counters to stored preferences. Lookups
 * go through a shared cache, so a change made through one reference is seen by the other holders
 * of that level's record. Changes reach storage only through Save, which then raises the record's
 * own event and the shared one.
 */
#include "Game/Model/Levels/LevelProgress.h"

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/MapProgress.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

Shared::Model::RecordCache<LevelProgress, int>& cache() {
    static Shared::Model::RecordCache<LevelProgress, int> records;
    return records;
}

}  // namespace

LevelProgress::LevelProgress(int levelNumber)
    : ModelBase(std::to_string(levelNumber)), levelNumber_(levelNumber) {}

LevelProgress& LevelProgress::FindOrInitializeByLevelNumber(int levelNumber) {
    return cache().FindOrInitialize(levelNumber, [](int number) { return std::make_unique<LevelProgress>(number); });
}

std::vector<LevelProgress*> LevelProgress::FindAll() {
    std::vector<LevelProgress*> records;
    const int last = MapProgress::Current().currentLevelNumberCapped();
    // Levels with no record yet get one here, so the list has no gaps; a last level below 1 gives
    // an empty list.
    for (int number = 1; number <= last; ++number) records.push_back(&FindOrInitializeByLevelNumber(number));
    return records;
}

Engine::Event<LevelProgress&>& LevelProgress::OnSavedAny() {
    static Engine::Event<LevelProgress&> event;
    return event;
}

void LevelProgress::Load() {
    totalMovesCount = GetPrefInt(TOTAL_MOVES_COUNT_PREF, 0);
    totalSeconds = GetPrefInt(TOTAL_SECONDS_PREF, 0);
    startedCount = GetPrefInt(STARTED_COUNT_PREF, 0);
    playedCount = GetPrefInt(PLAYED_COUNT_PREF, 0);
    solvedCount = GetPrefInt(SOLVED_COUNT_PREF, 0);
    lostCount = GetPrefInt(LOST_COUNT_PREF, 0);
    nextTreasureLostCount = GetPrefInt(NEXT_TREASURE_LOST_COUNT_PREF, 0);
    solvedOnFirstGo = GetPrefBool(SOLVED_ON_FIRST_GO_PREF, false);
    movesBonusCount = GetPrefInt(MOVES_BONUS_COUNT_PREF, 0);
}

// Fields are written before the events fire, so listeners find the new values stored. A listener
// that calls Save on the same record would re-enter this method.
void LevelProgress::Save() {
    SetPrefInt(TOTAL_MOVES_COUNT_PREF, totalMovesCount);
    SetPrefInt(TOTAL_SECONDS_PREF, totalSeconds);
    SetPrefInt(STARTED_COUNT_PREF, startedCount);
    SetPrefInt(PLAYED_COUNT_PREF, playedCount);
    SetPrefInt(SOLVED_COUNT_PREF, solvedCount);
    SetPrefInt(LOST_COUNT_PREF, lostCount);
    SetPrefInt(NEXT_TREASURE_LOST_COUNT_PREF, nextTreasureLostCount);
    SetPrefBool(SOLVED_ON_FIRST_GO_PREF, solvedOnFirstGo);
    SetPrefInt(MOVES_BONUS_COUNT_PREF, movesBonusCount);
    ModelBase::Save();
    OnSaved.Invoke();
    OnSavedAny().Invoke(*this);
}

void LevelProgress::LevelFinished(FinishReason finishReason) {
    ++playedCount;
    if (finishReason == FinishReason::Success) {
        ++solvedCount;
    } else {
        ++lostCount;
    }
    Save();
}

void LevelProgress::UpdateNextTreasureLostCount() {
    // Counted from the losses so far, upper bound excluded: with 5 losses the result lies between
    // 13 and 17.
    nextTreasureLostCount = lostCount + Engine::Services::SharedRandom().Range(8, 13);
}

}  // namespace Tavorin::Tessaro::Game::Model::Levels
