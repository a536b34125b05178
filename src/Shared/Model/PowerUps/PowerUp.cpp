/*
 * Keeps the stock of one power-up type and changes it through SetAmount, which tells listeners,
 * and then Save, which stores both counters. Purchase, Increase and Use follow that order;
 * SetAmount alone stores nothing. Lookups go through PowerUpConfig, which creates the objects and,
 * as a friend, fills in prices, pack sizes and texts directly.
 */
#include "Shared/Model/PowerUps/PowerUp.h"

#include <algorithm>
#include <stdexcept>

#include "Map/Model/MapModel.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/PowerUps/PowerUpConfig.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::PowerUps {

using Currencies::Currency;
using Game::Model::Boosters::BoosterName;
using Localizations::L10n;

PowerUp::PowerUp(Type type) : ModelBase(EnumUtil::Name(type)), type_(type) {}

PowerUp& PowerUp::FindByType(Type type) {
    if (PowerUp* powerUp = PowerUpConfig::Find(type)) return *powerUp;
    throw std::invalid_argument(EnumUtil::Name(type) + " was not intialized!");
}

PowerUp& PowerUp::FindByType(std::string_view typeString) {
    return FindByType(EnumUtil::Parse<Type>(typeString));
}

std::vector<PowerUp*> PowerUp::FindAll() { return PowerUpConfig::All(); }

void PowerUp::SetAmount(int amount) {
    if (amount == amount_) return;
    amount_ = amount;
    onChanged_.Invoke(*this);
}

bool PowerUp::AllowsMode(Game::Model::Levels::Mode mode) const {
    // An empty list allows no mode.
    return std::find(levelModes_.begin(), levelModes_.end(), mode) != levelModes_.end();
}

std::string PowerUp::localizedTitle() const { return L10n::GetDynamicString("PowerUp|" + title_); }

std::string PowerUp::localizedDescription() const { return L10n::GetDynamicString("PowerUp|" + description_); }

BoosterName PowerUp::boosterName() const {
    switch (type_) {
        case Type::Hammer: return BoosterName::Hammer;
        case Type::Joker: return BoosterName::Joker;
        default: return BoosterName::None;
    }
}

Currency::PayReason PowerUp::payReason() const {
    // Hammer gives "PowerUpHammer", so a new type needs a pay reason of the matching name.
    return EnumUtil::Parse<Currency::PayReason>("PowerUp" + EnumUtil::Name(type_));
}

bool PowerUp::Purchase() {
    Currency* currency = nullptr;
    int price = 0;
    if (diamondsPrice_ > 0) {
        currency = &Currency::diamonds();
        price = diamondsPrice_;
    } else if (coinsPrice_ > 0) {
        currency = &Currency::coins();
        price = coinsPrice_;
    } else {
        throw std::logic_error("Unsupported price!");
    }
    // Payment comes before any change to the stock, so a refusal needs no undoing. With 2 owned
    // and a pack of 3, a paid purchase leaves 5.
    if (!currency->Pay(price, payReason())) return false;
    SetAmount(amount_ + purchaseAmount_);
    Save();
    return true;
}

void PowerUp::Increase(int amount) {
    SetAmount(amount_ + amount);
    Save();
}

void PowerUp::VideoWatched() { Increase(videoAmount_); }

void PowerUp::Use() {
    if (amount_ <= 0) throw std::logic_error("Not enough " + EnumUtil::Name(type_) + ": " + std::to_string(amount_));
    // Raised before SetAmount, so listeners to OnChanged already see the new used count.
    ++usedCount_;
    SetAmount(amount_ - 1);
    Save();
    Trackings::Tracking::instance().TrackPowerUpUsed(EnumUtil::Name(type_),
                                                      Map::Model::MapModel::instance().currentLevelNumberUncapped());
}

void PowerUp::Save() {
    SetPrefInt(AMOUNT_PREF, amount_);
    SetPrefInt(USED_COUNT_PREF, usedCount_);
    ModelBase::Save();
}

void PowerUp::Load() {
    // Goes through SetAmount, so reloading a different amount raises OnChanged, at which point
    // usedCount_ still has its old value. On the load in PowerUpConfig::Parse nobody can have
    // subscribed yet.
    SetAmount(GetPrefInt(AMOUNT_PREF, 0));
    usedCount_ = GetPrefInt(USED_COUNT_PREF, 0);
}

}  // namespace Tavorin::Tessaro::Shared::Model::PowerUps
