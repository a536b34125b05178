#pragma once
// Booster cards from a chest. A booster still locked is marked new when the cards arrive.
#include "Shared/Model/Chests/Treasure.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Shared::Model::Chests {

class BoosterTreasure final : public Treasure {
public:
    BoosterTreasure(Game::Model::Boosters::Booster& booster, int cardsIncrease);

    Game::Model::Boosters::Booster& booster() const { return booster_; }
    int cardsIncrease() const { return cardsIncrease_; }
    // The booster's cards when the chest was opened, so the reveal can fill its bar from there
    // although the cards are already credited.
    int cardsBefore() const { return cardsBefore_; }

protected:
    void CollectOnce() override;

private:
    Game::Model::Boosters::Booster& booster_;
    int cardsIncrease_;
    int cardsBefore_;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
