#pragma once
// One slice of a wheel: its place on the wheel, its prize (a shop item given without payment)
// and its share of the draw.
#include <cstdint>
#include <string>

namespace Tavorin::Tessaro::Main::Model::Shop {
class ShopItem;
}

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {

struct WheelOfFortuneItem {
    std::int32_t indexOnWheel = 0;  // 0-based, in table order, which is the order the wheel shows
    std::string shopItemName;
    std::int32_t weight = 0;

    // The prize; null when the catalogue lacks it (the table check refuses such a slice).
    Shop::ShopItem* shopItem() const;
};

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
