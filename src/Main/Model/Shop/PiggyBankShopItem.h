#pragma once
// Buys the piggy bank out once: the amount is what the bank holds at the time.
#include "Main/Model/Shop/IapCurrencyShopItem.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class PiggyBankShopItem final : public IapCurrencyShopItem {
public:
    explicit PiggyBankShopItem(std::string name) : IapCurrencyShopItem(std::move(name), PayReason::PiggyBank) {}

    int amount() const override;
    // Keeps the configured value, which nothing reads.
    void SetAmount(int amount) override { configuredAmount_ = amount; }
    bool available() const override { return IapCurrencyShopItem::available() && purchasedCount() == 0; }

private:
    int configuredAmount_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
