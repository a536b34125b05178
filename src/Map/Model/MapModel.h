#pragma once
// The player's progress along the map of 180 levels: the current level (the first one not yet
// won), the level the map last showed, the markers of the last purchase and booster upgrade
// (which give a few extra moves on the next levels), the last news shown and the last level
// played. One instance per process, created and loaded on first use.
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Levels/MapProgress.h"
#include "Shared/Model/Areas/AreaConfig.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Map::Model {

class MapModel final : public Shared::Model::ModelBase, public Game::Model::Levels::MapProgress {
public:
    static constexpr int MAX_LEVEL_NUMBER = 180;
    // Levels a purchase or upgrade marker gives extra moves to: 3 on its level, then 2, then 1.
    static constexpr int MOVES_BONUS_LEVELS = 3;
    static constexpr int NO_MARKER_LEVEL_NUMBER = -10;
    static constexpr std::string_view CURRENT_LEVEL_NUMBER_PREF = "CurrentLevelNumber";
    static constexpr std::string_view LEVEL_NUMBER_OF_LAST_PURCHASE_PREF = "LevelNumberOfLastPurchase";
    static constexpr std::string_view LEVEL_NUMBER_OF_LAST_BOOSTER_UPGRADE_PREF = "LevelNumberOfLastBoosterUpgrade";
    static constexpr std::string_view LAST_NEWS_ID_SHOWN_PREF = "LastNewsIdShown";
    static constexpr std::string_view LAST_PLAYED_LEVEL_NUMBER_PREF = "LastPlayedLevelNumber";

    static MapModel& instance();

    // 181 once level 180 is won.
    int currentLevelNumberUncapped() const override { return currentLevelNumberUncapped_; }
    void SetCurrentLevelNumberUncapped(int levelNumber) { currentLevelNumberUncapped_ = levelNumber; }
    int previousLevelNumberUncapped() const { return previousLevelNumberUncapped_; }
    void SetPreviousLevelNumberUncapped(int levelNumber) { previousLevelNumberUncapped_ = levelNumber; }
    int storedCurrentLevelNumberUncapped() const { return storedCurrentLevelNumberUncapped_; }
    int currentLevelNumberCapped() const override;
    int previousLevelNumberCapped() const;
    // 1 to 9.
    int currentAreaNumber() const;
    const Shared::Model::Areas::AreaConfig& currentAreaConfig() const;

    int levelNumberOfLastPurchase() const { return levelNumberOfLastPurchase_; }
    int levelNumberOfLastBoosterUpgrade() const { return levelNumberOfLastBoosterUpgrade_; }
    int lastNewsIdShown() const { return lastNewsIdShown_; }
    void SetLastNewsIdShown(int newsId) { lastNewsIdShown_ = newsId; }
    int lastPlayedLevelNumber() const { return lastPlayedLevelNumber_; }
    void SetLastPlayedLevelNumber(int levelNumber) { lastPlayedLevelNumber_ = levelNumber; }

    // Extra moves for a map level played just after a purchase or a booster upgrade.
    int GetMovesBonusForLevelNumber(int levelNumber) const override;

    // Writes the record; raises OnCurrentLevelNumberChanged after the flush when the current
    // level differs from the one last stored.
    void Save() override;
    void Load() override;
    // Repairs a store in which level 180 was won without the map moving on.
    void FixCurrentLevel();

    // A finished level: winning the current map level unlocks the next one.
    void OnLevelFinished(const Game::Model::Levels::Level& level);
    void OnMapLevelWon(int levelNumber);
    void OnBoosterUpgrade();
    void OnIapStorePurchase();

    Engine::Event<>& OnCurrentLevelNumberChanged() { return onCurrentLevelNumberChanged_; }

protected:
    std::string GetStorageName() const override { return "Map"; }

private:
    MapModel() : ModelBase(std::nullopt) {}
    void Initialize();

    int currentLevelNumberUncapped_ = 1;
    int previousLevelNumberUncapped_ = 1;
    int storedCurrentLevelNumberUncapped_ = 1;
    int levelNumberOfLastPurchase_ = NO_MARKER_LEVEL_NUMBER;
    int levelNumberOfLastBoosterUpgrade_ = NO_MARKER_LEVEL_NUMBER;
    int lastNewsIdShown_ = 0;
    int lastPlayedLevelNumber_ = 1;
    Engine::Event<> onCurrentLevelNumberChanged_;
    std::vector<Engine::Subscription> subscriptions_;
};

}  // namespace Tavorin::Tessaro::Map::Model
