#pragma once
// Power-ups that come with a shop item.
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

struct ShopItemPowerUp {
    Shared::Model::PowerUps::PowerUp::Type type = Shared::Model::PowerUps::PowerUp::Type::Hammer;
    int amount = 0;

    void Deliver() const;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
