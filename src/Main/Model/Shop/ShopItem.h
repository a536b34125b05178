#pragma once
// Everything the player can buy, and every bundle the game gives away (wheel prizes, event
// gifts), is a shop item of the catalogue "Config/Shop". Each item keeps how often and when it
// was bought. Selling and giving are apart: `Purchase` pays and delivers (or starts a store
// purchase), `Deliver` only gives, `PurchaseFinished` only counts.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Main/Model/Shop/ShopItemPowerUp.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class ShopItem : public Shared::Model::ModelBase {
public:
    using PayReason = Shared::Model::Currencies::Currency::PayReason;

    static constexpr std::string_view PURCHASED_COUNT_PREF = "purchasedCount";
    static constexpr std::string_view LAST_PURCHASED_AT_PREF = "lastPurchasedAt";

    // The item of that name or null. Every lookup reads the catalogue first; a broken
    // catalogue throws its load error here and in every later lookup.
    static ShopItem* FindByName(const std::string& name);
    // In catalogue order.
    static const std::vector<ShopItem*>& FindAll();
    template <typename T>
    static std::vector<T*> FindAll() {
        std::vector<T*> found;
        for (ShopItem* item : FindAll())
            if (auto* typed = dynamic_cast<T*>(item)) found.push_back(typed);
        return found;
    }
    // The one item of that class; throws std::logic_error("count != 1") for none or several.
    template <typename T>
    static T& Find() {
        const auto found = FindAll<T>();
        if (found.size() != 1) throw std::logic_error("count != 1");
        return *found.front();
    }
    // Store purchases completed over all store items; above 0 the player is a payer.
    static int FindIapCount();
    // The largest amount of a store item bought at least once; 0 when none was bought.
    static int FindMaxPurchasedIapAmount();
    // Reads the catalogue when it has not been read.
    static void LoadConfig();

    const std::string& name() const { return name_; }
    int diamondsPrice() const { return diamondsPrice_; }
    const std::vector<std::string>& additionalItems() const { return additionalItems_; }
    const std::vector<ShopItemPowerUp>& powerUps() const { return powerUps_; }
    int purchasedCount() const { return purchasedCount_; }
    Engine::DateTime lastPurchasedAt() const { return lastPurchasedAt_; }
    int maxPurchaseCount() const { return maxPurchaseCount_; }
    PayReason payReason() const { return payReason_; }

    virtual std::string formattedPrice() const;
    virtual bool available() const { return true; }
    virtual std::string title() const = 0;
    // True when the purchase was performed or started. An item that is not available pays
    // and gives nothing (a second press before the shop refreshed, a pack that would pass the
    // cap): false with a log line.
    bool Purchase();
    // Gives the contents without payment and without counting a purchase.
    virtual void Deliver();
    // Counts a completed purchase; a non-consumable stops counting at its maximum.
    void PurchaseFinished();
    virtual void InitializeFromConfig(const nlohmann::json& itemJson);

    void Save() override;
    void Load() override;

protected:
    ShopItem(std::string name, PayReason payReason);

    std::string GetStorageName() const override { return "ShopItem"; }
    // The purchase itself, once the item is known to be available.
    virtual bool PerformPurchase();
    void SetMaxPurchaseCount(int count) { maxPurchaseCount_ = count; }
    // Tagged with the item's own class.
    Shared::Model::Log log() const { return Shared::Model::Log(typeid(*this)); }

private:
    std::string name_;
    PayReason payReason_;
    int diamondsPrice_ = 0;
    std::vector<std::string> additionalItems_;
    std::vector<ShopItemPowerUp> powerUps_;
    int purchasedCount_ = 0;
    Engine::DateTime lastPurchasedAt_ = Engine::DateTimeMin();
    int maxPurchaseCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
