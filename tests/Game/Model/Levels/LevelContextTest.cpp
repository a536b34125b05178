// A level made with a detached context reads nothing of the player's world: dealing and
// playing a map level leaves the settings store untouched, and what the level says of the
// map, the energy and the area comes from the context.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Services/Services.h"
#include "Game/Model/Levels/BoardTestSupport.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/LevelFileError.h"
#include "Game/Model/Levels/LevelPlayer.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
namespace {

// Counts every read and write.
class CountingSettingsStore final : public Engine::MemorySettingsStore {
public:
    bool HasKey(const std::string& key) const override { return ++uses, MemorySettingsStore::HasKey(key); }
    int GetInt(const std::string& key, int value) const override { return ++uses, MemorySettingsStore::GetInt(key, value); }
    std::string GetString(const std::string& key, const std::string& value) const override {
        return ++uses, MemorySettingsStore::GetString(key, value);
    }
    void SetInt(const std::string& key, int value) override { ++uses, MemorySettingsStore::SetInt(key, value); }
    void SetString(const std::string& key, const std::string& value) override { ++uses, MemorySettingsStore::SetString(key, value); }
    mutable int uses = 0;
};

// A map level past the booster start with a moves budget: two free pairs to clear.
const std::string MAP_LEVEL = Testing::LevelJson({{"F F", "F F"}, {"s s", "s s"}}, "\"totalMovesCount\": 20",
                                                 R"([{"name": "tiles", "requiredCount": -1}])");
constexpr int MAP_LEVEL_NUMBER = 7;

class LevelContextTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Services::SetSettings(store); }
    std::shared_ptr<CountingSettingsStore> store = std::make_shared<CountingSettingsStore>();
};

TEST_F(LevelContextTest, aDetachedMapLevelIsDealtAndPlayedWithoutTheSettingsStore) {
    auto context = std::make_shared<DetachedLevelContext>();
    Level level("Map", MAP_LEVEL_NUMBER, MAP_LEVEL, context);
    level.Initialize();
    level.UnpauseTimer();
    EXPECT_EQ(level.levelProgress(), nullptr);
    EXPECT_EQ(level.remainingMovesCount(), 20);  // the file's budget
    EXPECT_EQ(level.booster(), nullptr);
    EXPECT_EQ(level.userBoosterLevel(), 0);
    EXPECT_FALSE(level.wouldLoseGoldenPin());

    LevelPlayer player(level);
    EXPECT_EQ(player.PlayToEnd(), FinishReason::Success);
    EXPECT_TRUE(level.wouldLoseEnergy());  // moves were made and the energy is not infinite
    EXPECT_FALSE(level.isCurrentMapLevelNumberUncapped());
    EXPECT_EQ(store->uses, 0);
    EXPECT_TRUE(store->Values().empty());
}

TEST_F(LevelContextTest, theSameLevelWithTheGamesModelsStoresItsProgress) {
    Level level("Map", MAP_LEVEL_NUMBER, MAP_LEVEL);
    level.Initialize();
    ASSERT_NE(level.levelProgress(), nullptr);
    EXPECT_GT(store->uses, 0);
    EXPECT_FALSE(store->Values().empty());
}

TEST_F(LevelContextTest, theLevelReadsTheMapTheEnergyAndTheAreaFromItsContext) {
    auto context = std::make_shared<DetachedLevelContext>();
    context->currentMapLevelNumber = MAP_LEVEL_NUMBER;
    context->areaConfig.hintInterval = 30;
    Level level("Map", MAP_LEVEL_NUMBER, MAP_LEVEL, context);
    level.Initialize();
    LevelPlayer(level).PlayHint();
    ASSERT_EQ(level.movesCount, 1);

    EXPECT_TRUE(level.isCurrentMapLevelNumberUncapped());
    EXPECT_TRUE(level.isCurrentMapLevelNumberCapped());
    EXPECT_EQ(level.hintInterval(), 30);
    EXPECT_TRUE(level.wouldLoseEnergy());
    context->infiniteEnergy = true;
    EXPECT_FALSE(level.wouldLoseEnergy());
    EXPECT_EQ(store->uses, 0);
}

TEST_F(LevelContextTest, aDetachedLevelWithoutItsTextNamesTheMissingCatalogue) {
    try {
        Level level("Map", MAP_LEVEL_NUMBER, std::nullopt, std::make_shared<DetachedLevelContext>());
        FAIL() << "a detached level has no catalogue";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(error.file(), "Config/Levels.json");
        EXPECT_EQ(error.problem(), "no level Map/7 in the catalogue: a detached level is made from its text");
    }
}

}  // namespace
}  // namespace Tavorin::Tessaro::Game::Model::Levels
