/*
 * Turns the text of the wheel table into ready wheels, in two passes. The first reads each wheel
 * into a plain WheelEntry and throws at the first fault; the second builds the WheelOfFortune
 * objects and loads their saved state. The passes must stay apart, because WheelOfFortune::Load()
 * can write to the store. Checking the prizes looks them up in the shop catalogue, so that
 * catalogue is read along with this table.
 */
#include "Main/Model/WheelsOfFortune/WheelOfFortuneConfig.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include "Engine/Core/JsonReader.h"
#include "Engine/Services/Services.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/Model/Shop/ShopItemJson.h"

namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune {
namespace {
using nlohmann::json;
using Mode = WheelOfFortune::Mode;
using Shared::Model::EnumUtil;

const Shared::Model::Log& log() { return Shared::Model::Log::Of<WheelOfFortuneConfig>(); }

// The checked values of one wheel, kept as plain data until the whole table has passed.
struct WheelEntry {
    Mode mode;
    std::int32_t spinInterval;
    std::int32_t diamondsPrice;
    std::vector<WheelOfFortuneItem> items;
};

const json& Member(const json& object, const char* key, const std::string& where) {
    const auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(where + " has no \"" + key + "\"");
    return *it;
}

std::int32_t Int32(const json& object, const char* key, const std::string& where) {
    const auto value = Engine::IntegerOf(Member(object, key, where));
    if (!value) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a whole number");
    // 3000000000 is a whole number but does not fit, and is refused here before the cast could
    // change its value.
    if (*value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " is out of range");
    return static_cast<std::int32_t>(*value);
}

std::string Text(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_string()) throw std::runtime_error("\"" + std::string(key) + "\" of " + where + " must be a text");
    return value.get<std::string>();
}

// A prize the wheel can show on a slice: coins or diamonds, or minutes of infinite energy.
void CheckPrize(const std::string& name, const std::string& where) {
    // The lookup throws the catalogue's own load error when that is broken, which refuses the
    // wheel table too.
    const Shop::ShopItem* item = Shop::ShopItem::FindByName(name);
    if (!item) throw std::runtime_error(where + " names an unknown shop item: " + name);
    // The slice picks its picture by the prize's exact class, so a subclass would not show.
    const std::type_info& kind = typeid(*item);
    if (kind != typeid(Shop::CurrencyShopItem) && kind != typeid(Shop::InfiniteEnergyShopItem))
        throw std::runtime_error(where + " names a shop item a slice cannot show: " + name);
}

WheelEntry ReadWheel(const json& wheel, std::size_t position) {
    // Until the mode is known, messages name the wheel by its 0-based position; afterwards they
    // use the mode, as in "wheel Free slice 2".
    std::string where = "wheel " + std::to_string(position);
    if (!wheel.is_object()) throw std::runtime_error(where + " must be an object");
    const auto modeName = Text(wheel, "mode", where);
    Mode mode{};
    if (!EnumUtil::TryParse(modeName, mode)) throw std::runtime_error(where + " has an unknown mode: " +
                                                                       Engine::ShortForMessage(modeName));
    where = "wheel " + modeName;
    WheelEntry entry{mode, Int32(wheel, "spinInterval", where), Int32(wheel, "diamondsPrice", where), {}};
    if (entry.spinInterval < 0) throw std::runtime_error("\"spinInterval\" of " + where + " must not be negative");
    if (entry.diamondsPrice < 0) throw std::runtime_error("\"diamondsPrice\" of " + where + " must not be negative");

    const json& items = Member(wheel, "items", where);
    if (!items.is_array() || items.empty()) throw std::runtime_error(where + " needs at least one slice in \"items\"");
    // Summed in 64 bits so that the check after the loop sees the true total: two weights of
    // 2000000000 give 4000000000, which 32 bits would wrap.
    std::int64_t total = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string slice = where + " slice " + std::to_string(i);
        if (!items[i].is_object()) throw std::runtime_error(slice + " must be an object");
        // The position in the array becomes indexOnWheel, the number a wheel saves for its pending
        // prize. Reordering the slices in the table therefore changes which prize an already saved
        // index means.
        WheelOfFortuneItem item{static_cast<std::int32_t>(i), Text(items[i], "shopItem", slice),
                                Int32(items[i], "weight", slice)};
        // A weight of 0 is allowed: the slice keeps its place on the wheel but is not drawn.
        if (item.weight < 0) throw std::runtime_error("\"weight\" of " + slice + " must not be negative");
        CheckPrize(item.shopItemName, slice);
        total += item.weight;
        entry.items.push_back(std::move(item));
    }
    // Without a positive total Spin() could not draw and would throw every time.
    if (total <= 0) throw std::runtime_error("the weights of " + where + " add up to 0");
    if (total > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error("the weights of " + where + " add up to more than 32 bits hold");
    return entry;
}
}  // namespace

Shared::Model::ResourceTable<WheelOfFortuneConfig::Table>& WheelOfFortuneConfig::table() {
    // Created at the first call and shared by all later ones; Load is handed over as the function
    // that parses the text.
    static Shared::Model::ResourceTable<Table> instance(RESOURCE_PATH, "WheelOfFortuneConfig", &WheelOfFortuneConfig::Load);
    return instance;
}

WheelOfFortuneConfig::Table WheelOfFortuneConfig::Load(const std::string& text) {
    const json root = Engine::ParseJson(text, "");
    if (!root.is_array()) throw std::runtime_error("the wheel table must be an array of wheels");

    // Every wheel is checked before any record is touched, so a refused table stores nothing.
    std::vector<WheelEntry> entries;
    std::set<Mode> modes;
    for (std::size_t i = 0; i < root.size(); ++i) {
        entries.push_back(ReadWheel(root[i], i));
        // insert() reports false in `second` when the mode is already in the set. Together with
        // the loop below this leaves exactly one wheel per mode, so FindByMode() finds each of
        // them in a loaded table.
        if (!modes.insert(entries.back().mode).second)
            throw std::runtime_error("a second wheel " + EnumUtil::Name(entries.back().mode));
    }
    for (const Mode mode : EnumUtil::GetValues<Mode>())
        if (!modes.contains(mode)) throw std::runtime_error("no wheel " + EnumUtil::Name(mode));

    const bool debugBuild = Engine::Services::App().IsDebugBuild();
    Table table;
    for (auto& entry : entries) {
        // In a debug build 86400 becomes 60, while 0 stays 0, so a wheel without a waiting time
        // does not gain one.
        const auto interval = debugBuild && entry.spinInterval > 0 ? DEBUG_SPIN_INTERVAL : entry.spinInterval;
        auto wheel = std::make_unique<WheelOfFortune>(entry.mode, interval, entry.diamondsPrice, std::move(entry.items));
        // Must follow construction and come before the wheel is handed out: until then its due
        // time is the minimum date, which available() would take as already due.
        wheel->Load();
        log().Debug("Adding wheel " + EnumUtil::Name(entry.mode));
        // The pointer has to be taken before the next line moves the unique_ptr away. It stays
        // valid afterwards, since neither that move nor growth of the vector relocates the wheel
        // itself.
        table.wheelsOfFortuneByMode.emplace(entry.mode, wheel.get());
        table.wheels.push_back(std::move(wheel));
    }
    return table;
}

}  // namespace Tavorin::Tessaro::Main::Model::WheelsOfFortune
