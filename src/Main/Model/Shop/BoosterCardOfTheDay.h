#pragma once
// Single cards of one randomly drawn booster, sold for coins for 120 hours at a time: each card
// costs 10 coins more than the one before, at most 20 per period. One record, created,
// loaded and validated on first use.
#include <string_view>

#include "Engine/Core/DateTime.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Shared/Model/ModelBase.h"
#include "Shared/Model/RecordCache.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class BoosterCardOfTheDay final : public Shared::Model::ModelBase {
public:
    static constexpr int MAX_COLLECTED_COUNT = 20;
    static constexpr int INTERVAL_HOURS = 120;
    static constexpr int COINS_PRICE_STEP = 10;
    static constexpr Engine::DateTime NO_ENDS_AT = Engine::DateTimeMin();
    static constexpr std::string_view ENDS_AT_PREF = "EndsAt";
    // Spelt so in every store that has one; the key cannot change.
    static constexpr std::string_view BOOSTER_NAME_PREF = "BoosterNamw";
    static constexpr std::string_view COLLECTED_COUNT_PREF = "CollectedCount";

    static BoosterCardOfTheDay& instance();

    Engine::DateTime endsAt() const { return endsAt_; }
    Game::Model::Boosters::BoosterName boosterName() const { return boosterName_; }
    int collectedCount() const { return collectedCount_; }

    bool available() const;
    int coinsPrice() const { return collectedCount_ * COINS_PRICE_STEP + COINS_PRICE_STEP; }
    int remainingCount() const { return MAX_COLLECTED_COUNT - collectedCount_; }

    // Starts a new period with a newly drawn booster when none runs or the current one ended.
    void Validate();
    // One card of the day's booster (the shop item's delivery), then validation. Nothing
    // happens once the period's 20 cards are out.
    void DeliverCard();

    void Save() override;
    void Load() override;

protected:
    std::string GetStorageName() const override { return "BoosterCardOfTheDay"; }

private:
    friend class Shared::Model::RecordInstance<BoosterCardOfTheDay>;
    BoosterCardOfTheDay() : ModelBase(std::nullopt) {}

    Engine::DateTime endsAt_ = NO_ENDS_AT;
    Game::Model::Boosters::BoosterName boosterName_ = Game::Model::Boosters::BoosterName::None;
    int collectedCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
