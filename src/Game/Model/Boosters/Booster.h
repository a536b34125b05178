#pragma once
// One booster of the player: the cards collected for it and the upgrade level they bought.
// The boosters and their levels come from the table "Config/Boosters" (see BoostersConfig);
// every booster is created with the table on the first lookup and lives for the process.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Event.h"
#include "Game/Model/Boosters/BoosterLevel.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Boosters/BoosterWithRating.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {

class Booster final : public Shared::Model::ModelBase {
public:
    static constexpr std::string_view CARDS_PREF = "Cards";
    static constexpr std::string_view LEVEL_NUMBER_PREF = "LevelNumber";
    static constexpr std::string_view IS_NEW_PREF = "IsNew";
    static constexpr int CARDS_DEFAULT = 0;
    static constexpr int LEVEL_NUMBER_DEFAULT = 1;
    // Diamonds asked for each card missing to the next level.
    static constexpr int DIAMONDS_PER_MISSING_CARD = 2;

    // What the table says of a booster.
    struct Configuration {
        std::string description;
        std::string unlockText;
        std::string friendlyName;
        std::string friendlyBombName;
        int reelIndex = -1;  // negative: not in the boosters overview
        int position = 0;
        int unlockLevel = 1;
        std::vector<BoosterLevel> levels;  // index 0 empty
    };

    Booster(BoosterName name, Configuration configuration);

    // Used by the table load: the booster with its stored record loaded.
    static std::unique_ptr<Booster> CreateByName(BoosterName boosterName, Configuration configuration);

    // The booster of that name, or null when the table has none (as for None). Loads the
    // table on first use; a broken table throws here (and on every later lookup).
    static Booster* FindByName(BoosterName boosterName);
    // Every booster, in table order.
    static const std::vector<Booster*>& FindAll();
    static std::vector<Booster*> FindAllWithUpgradeAvailable();

    BoosterName name() const { return name_; }
    int cards() const { return cards_; }
    void SetCards(int cards) { cards_ = cards; }
    int levelNumber() const { return levelNumber_; }
    void SetLevelNumber(int levelNumber) { levelNumber_ = levelNumber; }
    bool isNew() const { return isNew_; }
    void SetIsNew(bool isNew) { isNew_ = isNew; }

    const std::string& description() const { return config_.description; }
    const std::string& unlockText() const { return config_.unlockText; }
    const std::string& friendlyName() const { return config_.friendlyName; }
    const std::string& friendlyBombName() const { return config_.friendlyBombName; }
    int reelIndex() const { return config_.reelIndex; }
    int position() const { return config_.position; }
    int unlockLevel() const { return config_.unlockLevel; }
    // Index 0 is empty; index n describes level n.
    const std::vector<BoosterLevel>& levels() const { return config_.levels; }
    int configuredLevelsCount() const { return static_cast<int>(config_.levels.size()) - 1; }

    // The map's current level (uncapped) is below the unlock level.
    bool locked() const;
    // The highest level the collected cards reach; throws "less than 0 cards?" when none.
    int availableLevelNumber() const;
    bool upgradeAvailable() const { return levelNumber_ < availableLevelNumber(); }
    bool maxLevelReached() const { return levelNumber_ >= configuredLevelsCount(); }
    float movesSavedCount() const { return currentLevel().movesSavedCount; }
    float timeSaved() const { return currentLevel().timeSaved; }

    // Cards above the current level's total (negative when the cards lie below it).
    int cardsInThisLevel() const { return cards_ - currentLevel().cards; }
    int absCardsInThisLevel() const;
    // The cards between this level and the next; these throw "Max level reached!" at the top.
    int totalCardsInThisLevel() const;
    int absTotalCardsInThisLevel() const;
    int missingCardsInThisLevel() const;
    int missingCardsForMaxLevel() const;
    // The overview's bar: 0 at level 1 without cards, 1 at the top.
    float cardsProgress() const;
    int diamondsUpgradePrice() const;

    std::string localizedDescription() const;
    std::string localizedUnlockText() const;
    std::string localizedFriendlyBombName() const;
    // The tile classes the level creates by name for this booster's tiles and its bomb.
    std::string spawnBoosterTileTypeName() const;
    std::string spawnBombTileTypeName() const;
    static std::string BoosterTileTypeName(BoosterName name);

    // One level up when the cards allow it; else throws "No upgrade available - get more cards!".
    void Upgrade();
    // Buys the missing cards of this level with diamonds; false when they cannot be afforded.
    bool PayForUpgrade();
    // A solved pair of this booster's tiles arms its bomb.
    void SpawnBomb();
    // Back to no cards at level 1, not saved (the caller saves).
    void Reset();
    // For testing levels by hand: puts the booster at a level, not saved.
    void FakeLevel(int fakeLevelNumber);
    BoosterWithRating NewBoosterWithRating();
    int GetRandomizedRating() const;

    void Save() override;
    void Load() override;

    Engine::Event<>& OnSaved() { return onSaved_; }
    Engine::Event<>& OnUpgrade() { return onUpgrade_; }
    Engine::Event<Booster&>& OnSpawnBomb() { return onSpawnBomb_; }
    // Raised after every save of any booster (the cloud sync listens).
    static Engine::Event<Booster&>& OnSavedAny();

protected:
    std::string GetStorageName() const override { return "Booster"; }

private:
    const BoosterLevel& currentLevel() const;
    const BoosterLevel& nextLevel() const;
    void RequireBelowMaxLevel() const;

    BoosterName name_;
    int cards_ = CARDS_DEFAULT;
    int levelNumber_ = LEVEL_NUMBER_DEFAULT;
    bool isNew_ = false;

    Configuration config_;

    Engine::Event<> onSaved_;
    Engine::Event<> onUpgrade_;
    Engine::Event<Booster&> onSpawnBomb_;
};

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
