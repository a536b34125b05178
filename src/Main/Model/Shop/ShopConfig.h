#pragma once
// The shop catalogue "Config/Shop": a JSON object whose "items" each become an object of the
// class their "type" names ("currency" makes a CurrencyShopItem, "iapCurrency" an
// IapCurrencyShopItem). The catalogue is checked whole before any of it is used: a broken
// entry, an "additionalItems" name that is unknown or leads back to its item, a store item
// over another currency than diamonds, a currency pack name without a pack number, or other
// than exactly one no-ads item refuses the catalogue, and every lookup then fails.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/ResourceTable.h"

namespace Tavorin::Tessaro::Main::Model::Shop {

class ShopConfig {
public:
    static constexpr const char* RESOURCE_PATH = "Config/Shop";
    // The classes' namespace; a type's class is this, the type upper-cased first, "ShopItem".
    static constexpr const char* TYPE_NAMESPACE = "Tavorin::Tessaro::Main::Model::Shop::";

    struct Table {
        std::vector<std::unique_ptr<ShopItem>> items;
        std::vector<ShopItem*> order;
        std::map<std::string, ShopItem*> byName;
    };

    static Shared::Model::ResourceTable<Table>& table();

    // The catalogue of a text; throws for any fault of it.
    static Table Load(const std::string& text);
    // One item with its stored record loaded and its entry read.
    static std::unique_ptr<ShopItem> CreateShopItem(const nlohmann::json& itemJson);
    // The full class name for a catalogue type ("currency" → ...::CurrencyShopItem).
    static std::string ClassNameOf(const std::string& type);

private:
    static void RegisterTypes();
    static void Check(const Table& table);
};

}  // namespace Tavorin::Tessaro::Main::Model::Shop
