/*
 * Checks the progress record kept for each level: how a first lookup creates it, how it reaches
 * the settings store and comes back, and whom a save tells. The tests take records from
 * FindOrInitializeByLevelNumber and change their public fields directly. A changed field stays in
 * memory until the record is saved, so the store and the record can differ in between.
 */
#include "Game/Model/Levels/LevelProgress.h"

#include <gtest/gtest.h>

#include "Engine/Services/Services.h"
#include "Map/Model/MapModel.h"
#include "Shared/Model/ModelRegistry.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

TEST(LevelProgressTest, neverStoredLevelStartsEmptyWithTheFirstGoPossible) {
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(12);
    EXPECT_EQ(progress.levelNumber(), 12);
    EXPECT_EQ(progress.playedCount + progress.solvedCount + progress.lostCount + progress.startedCount, 0);
    EXPECT_FALSE(progress.solvedOnFirstGo);
    EXPECT_TRUE(progress.firstGoPossible());
    // Comparing addresses shows that a second lookup hands out the same object, so a change made
    // through one reference is seen through the other.
    EXPECT_EQ(&LevelProgress::FindOrInitializeByLevelNumber(12), &progress);
}

TEST(LevelProgressTest, everyFieldSurvivesTheStoreUnderItsKey) {
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(3);
    progress.totalMovesCount = 31;
    progress.totalSeconds = 95;
    progress.startedCount = 4;
    progress.nextTreasureLostCount = 17;
    progress.solvedOnFirstGo = true;
    // No Save call follows: LevelFinished itself stores the record, including the fields set by
    // hand above. One success and two failures give played 3, solved 1 and lost 2.
    progress.LevelFinished(FinishReason::Success);
    progress.LevelFinished(FinishReason::OutOfMoves);
    progress.LevelFinished(FinishReason::TimeOver);
    auto& store = Engine::Services::Settings();
    // The default of -1 differs from each expected value, so a missing or misspelt key fails the
    // check.
    EXPECT_EQ(store.GetInt("LevelProgress.3.TotalMovesCount", -1), 31);
    EXPECT_EQ(store.GetInt("LevelProgress.3.PlayedCount", -1), 3);
    EXPECT_EQ(store.GetInt("LevelProgress.3.SolvedCount", -1), 1);
    EXPECT_EQ(store.GetInt("LevelProgress.3.LostCount", -1), 2);
    EXPECT_EQ(store.GetInt("LevelProgress.3.SolvedOnFirstGo", -1), 1);
    // A change never saved marks the old record: the reset may hand its address to the new
    // one, so only the values tell that the record was read back from the store.
    progress.startedCount = 99;
    // A fresh process reads the same record back.
    Shared::Model::ModelRegistry::ResetAllForTests();
    auto& reread = LevelProgress::FindOrInitializeByLevelNumber(3);
    EXPECT_EQ(reread.startedCount, 4) << "the record kept in memory, not the stored one";
    EXPECT_EQ(reread.totalMovesCount, 31);
    EXPECT_EQ(reread.totalSeconds, 95);
    EXPECT_EQ(reread.playedCount, 3);
    EXPECT_EQ(reread.solvedCount, 1);
    EXPECT_EQ(reread.lostCount, 2);
    EXPECT_EQ(reread.nextTreasureLostCount, 17);
    EXPECT_TRUE(reread.solvedOnFirstGo);
    EXPECT_FALSE(reread.firstGoPossible());
}

TEST(LevelProgressTest, saveRaisesTheRecordsAndTheSharedEvent) {
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(5);
    int own = 0;
    std::vector<int> any;
    // The subscription handles must stay in variables, because a handle that goes away ends its
    // subscription.
    auto s1 = progress.OnSaved.Subscribe([&] { ++own; });
    auto s2 = LevelProgress::OnSavedAny().Subscribe([&](LevelProgress& p) { any.push_back(p.levelNumber()); });
    progress.Save();
    LevelProgress::FindOrInitializeByLevelNumber(6).Save();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(any, (std::vector<int>{5, 6}));
}

TEST(LevelProgressTest, nextTreasureComesEightToTwelveLossesLater) {
    auto& progress = LevelProgress::FindOrInitializeByLevelNumber(8);
    progress.lostCount = 5;
    std::set<int> seen;
    // lostCount stays 5, so each draw lands on 5 + 8 to 5 + 12, that is 13 to 17, and does not
    // build on the previous draw. Comparing whole sets proves both limits and that no value
    // between them is left out.
    for (int i = 0; i < 200; ++i) {
        progress.UpdateNextTreasureLostCount();
        seen.insert(progress.nextTreasureLostCount);
    }
    EXPECT_EQ(seen, (std::set<int>{13, 14, 15, 16, 17}));
}

TEST(LevelProgressTest, findAllListsTheLevelsUpToTheCurrentOne) {
    Map::Model::MapModel::instance().SetCurrentLevelNumberUncapped(3);
    const auto all = LevelProgress::FindAll();
    // ASSERT stops the test here on a wrong size, as the loop below indexes the list.
    ASSERT_EQ(all.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[static_cast<std::size_t>(i)]->levelNumber(), i + 1);
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
