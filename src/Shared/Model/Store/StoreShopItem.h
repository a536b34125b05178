#pragma once
// A shop item sold through the platform store, as the store and its trackers see it: the
// product asked of the platform and the item's name and net price. The shop's store items
// (Main/Model/Shop) sit above the store and stand behind this view, so the store includes no
// header of the shop's.
#include <string>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model::Store {

class StoreShopItem {
public:
    // The catalogue's store items in catalogue order; a broken catalogue throws its load
    // error. Defined beside the shop's store item.
    static std::vector<const StoreShopItem*> FindAll();

    virtual const std::string& shopItemName() const = 0;
    virtual const std::string& productId() const = 0;
    // "consumable" or "nonConsumable" as the catalogue spells it.
    virtual const std::string& productType() const = 0;
    virtual float androidNetEurPrice() const = 0;

protected:
    ~StoreShopItem() = default;
};

}  // namespace Tavorin::Tessaro::Shared::Model::Store
