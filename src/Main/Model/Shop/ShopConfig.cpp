/*
 * Turns the catalogue's JSON text into a table of shop items and refuses it by an exception at the
 * first fault. Load parses the text and has CreateShopItem build every entry through the type
 * factory, then passes the finished table to Check, which tests the rules that span several items
 * or depend on an item's class. Unknown keys are treated more mildly: they are only logged.
 * table() holds the one shared table that the lookups of ShopItem read.
 */
#include "Main/Model/Shop/ShopConfig.h"

#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "Engine/Core/JsonReader.h"
#include "Engine/Core/TypeName.h"
#include "Main/Model/Shop/BoosterShopItem.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/IncreaseEnergyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/Shop/NoAdsShopItem.h"
#include "Main/Model/Shop/PiggyBankShopItem.h"
#include "Main/Model/Shop/RefillEnergyShopItem.h"
#include "Main/Model/Shop/ShopItemJson.h"
#include "Main/Model/Shop/VideoEnergyShopItem.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/StringUtil.h"
#include "Shared/Model/TypeFactory.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
namespace {
using nlohmann::json;
using Factory = Shared::Model::TypeFactory<ShopItem, const std::string&>;

template <typename T>
void Register() {
    // RegisterTypes runs again for every item created, so a class already known is passed over.
    if (!Factory::Has(Engine::FullTypeName<T>())) {
        Factory::Register(Engine::FullTypeName<T>(), [](const std::string& name) { return std::make_unique<T>(name); });
    }
}

// Every path of additional items from `item` ends, and none leads back to an item on it.
void CheckAdditionalItems(const ShopItem& item, const ShopConfig::Table& table, std::vector<const ShopItem*>& path) {
    // The path holds the items from the starting one down to this one. If A names B and B names A,
    // the path is A, B when A comes up again, and the catalogue is refused; an item naming itself
    // fails the same way.
    path.push_back(&item);
    for (const auto& name : item.additionalItems()) {
        const auto it = table.byName.find(name);
        if (it == table.byName.end()) {
            throw std::runtime_error("shop item " + item.name() + " names an unknown additional item: " + name);
        }
        for (const ShopItem* onPath : path) {
            if (onPath == it->second) {
                throw std::runtime_error("the additional items of shop item " + item.name() + " lead back to " + name);
            }
        }
        CheckAdditionalItems(*it->second, table, path);
    }
    // Taken off again so that two branches may share an item: A may name B and C that both name D.
    path.pop_back();
}

// A misspelt key would leave its item with the default without a word, as the other tables warn.
void WarnOfUnknownKeys(const json& object, const std::string& where, std::initializer_list<std::string_view> known) {
    for (const auto& key : Engine::UnknownMembers(object, known))
        Shared::Model::Log("ShopConfig").Warning(std::string(ShopConfig::RESOURCE_PATH) + ": unknown key \"" +
                                                 Engine::ShortForMessage(key) + "\" of " + where + " is not read");
}

}  // namespace

// A new item class needs a line here, or catalogue entries of its type are refused as unknown.
void ShopConfig::RegisterTypes() {
    Register<CurrencyShopItem>();
    Register<IapCurrencyShopItem>();
    Register<NoAdsShopItem>();
    Register<PiggyBankShopItem>();
    Register<InfiniteEnergyShopItem>();
    Register<IncreaseEnergyShopItem>();
    Register<RefillEnergyShopItem>();
    Register<VideoEnergyShopItem>();
    Register<BoosterShopItem>();
}

std::string ShopConfig::ClassNameOf(const std::string& type) {
    // "infiniteEnergy" gives the name ending in InfiniteEnergyShopItem; the result must equal the
    // FullTypeName under which the class was registered.
    return TYPE_NAMESPACE + Shared::Model::StringUtil::UpperCaseFirst(type) + "ShopItem";
}

Shared::Model::ResourceTable<ShopConfig::Table>& ShopConfig::table() {
    static Shared::Model::ResourceTable<Table> instance(RESOURCE_PATH, "ShopConfig", [](const std::string& text) {
        return Load(text);
    });
    return instance;
}

std::unique_ptr<ShopItem> ShopConfig::CreateShopItem(const json& itemJson) {
    RegisterTypes();
    const std::string type = ShopItemJson::RequireText(itemJson, "type");
    const std::string name = ShopItemJson::RequireText(itemJson, "name");
    auto item = Factory::Create(ClassNameOf(type), name);
    if (!item) throw std::runtime_error("shop item " + name + " has an unknown type: " + type);
    // Load brings back the purchase count and time; the entry read next supplies the price and
    // contents.
    item->Load();
    item->InitializeFromConfig(itemJson);
    return item;
}

ShopConfig::Table ShopConfig::Load(const std::string& text) {
    // The table reports its path before the message.
    const json root = Engine::ParseJson(text, "");
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        throw std::runtime_error("the catalogue must be an object with an array \"items\"");
    }
    WarnOfUnknownKeys(root, "the catalogue", {"items"});
    Table parsed;
    for (const json& element : root["items"]) {
        if (!element.is_object()) throw std::runtime_error("every shop item must be an object");
        WarnOfUnknownKeys(element, ShopItemJson::Where(element),
                          {"type", "name", "friendlyName", "description", "diamondsPrice", "androidNetEurPrice", "productId",
                           "productType", "currency", "amount", "freeAmount", "minutes", "powerUps", "additionalItems"});
        for (const json& powerUp : element.value("powerUps", json::array()))
            WarnOfUnknownKeys(powerUp, "a power-up of " + ShopItemJson::Where(element), {"type", "amount"});
        auto item = CreateShopItem(element);
        // Names are the keys of byName, where emplace would silently keep the first item while the
        // second still stood in order.
        if (parsed.byName.contains(item->name())) throw std::runtime_error("shop item " + item->name() + " exists twice");
        // order and byName point at the heap object that items owns, so the pointers stay valid
        // when the vector grows or the table is moved. They are taken here because the move below
        // leaves item empty.
        parsed.byName.emplace(item->name(), item.get());
        parsed.order.push_back(item.get());
        parsed.items.push_back(std::move(item));
    }
    // Checked only now because an item may name another that comes later in the text.
    Check(parsed);
    return parsed;
}

void ShopConfig::Check(const Table& table) {
    int noAdsItems = 0;
    for (const ShopItem* item : table.order) {
        for (const auto& powerUp : item->powerUps()) {
            if (powerUp.amount <= 0) throw std::runtime_error("shop item " + item->name() + " gives no power-ups");
        }
        std::vector<const ShopItem*> path;
        CheckAdditionalItems(*item, table, path);
        // A pack's title carries its number.
        if (dynamic_cast<const CurrencyShopItem*>(item)) CurrencyShopItemBase::PackIndexOf(item->name());
        // Items that give their configured amount must give some; the bank gives what it holds.
        const auto* currencyItem = dynamic_cast<const CurrencyShopItemBase*>(item);
        // The bank and the no-ads item are ruled out before amount() is called, so loading the
        // catalogue does not read the bank.
        if (currencyItem && !dynamic_cast<const PiggyBankShopItem*>(item) && !dynamic_cast<const NoAdsShopItem*>(item) &&
            currencyItem->amount() <= 0) {
            throw std::runtime_error("shop item " + item->name() + " gives no " + currencyItem->currency().name());
        }
        if (dynamic_cast<const IapCurrencyShopItem*>(item)) {
            const auto& currency = static_cast<const CurrencyShopItemBase*>(item)->currency();
            // Compared by address, as in IapCurrencyShopItem::Deliver, so that a wrong currency
            // shows at load and not after a payment.
            if (&currency != &Shared::Model::Currencies::Currency::diamonds()) {
                throw std::runtime_error("Unsupported purchased currency: " + currency.name() + " (shop item " +
                                         item->name() + ")");
            }
        }
        if (dynamic_cast<const NoAdsShopItem*>(item)) ++noAdsItems;
    }
    if (noAdsItems != 1) {
        throw std::runtime_error("the catalogue must hold exactly one no-ads item, not " + std::to_string(noAdsItems));
    }
}

}  // namespace Tavorin::Tessaro::Main::Model::Shop
