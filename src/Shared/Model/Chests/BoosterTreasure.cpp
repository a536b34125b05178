/*
 * Credits a booster with the cards of one treasure and saves it. The count before is copied on
 * construction, ahead of CollectOnce: with 3 cards and 5 more it stays 3 while the booster goes to
 * 8.
 */
#include "Shared/Model/Chests/BoosterTreasure.h"

#include "Game/Model/Boosters/Booster.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

BoosterTreasure::BoosterTreasure(Game::Model::Boosters::Booster& booster, int cardsIncrease)
    : booster_(booster), cardsIncrease_(cardsIncrease), cardsBefore_(booster.cards()) {}

void BoosterTreasure::CollectOnce() {
    if (booster_.locked()) booster_.SetIsNew(true);
    booster_.SetCards(booster_.cards() + cardsIncrease_);
    booster_.Save();
    Log("BoosterTreasure").Debug("Added " + std::to_string(cardsIncrease_) + " cards to " +
                                 EnumUtil::Name(booster_.name()) + " booster");
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
