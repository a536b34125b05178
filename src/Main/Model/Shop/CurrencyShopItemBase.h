#pragma once
// A shop item that gives an amount of one currency (a part of it may be shown as a free bonus).
#include "Main/Model/Shop/ShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class CurrencyShopItemBase : public ShopItem {
public:
    Shared::Model::Currencies::Currency& currency() const { return *currency_; }
    // The units delivered, bonus included.
    virtual int amount() const { return amount_; }
    virtual void SetAmount(int amount) { amount_ = amount; }
    int freeAmount() const { return freeAmount_; }
    // The number in the item's name ("Coins2" is pack 2). Throws "Invalid name: <name>" for a
    // name without one; the catalogue refuses such names at load.
    int packIndex() const;
    static int PackIndexOf(const std::string& name);

    void InitializeFromConfig(const nlohmann::json& itemJson) override;

protected:
    using ShopItem::ShopItem;

private:
    Shared::Model::Currencies::Currency* currency_ = nullptr;
    int amount_ = 0;
    int freeAmount_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
