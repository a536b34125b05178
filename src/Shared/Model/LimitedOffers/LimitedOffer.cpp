/*
 * Holds the one instance of each offer class and runs its timed windows. Register stores an offer,
 * loads its saved times and lets the subclass set its item and durations; the Find methods make
 * sure this has happened before they search. Activate opens a window and sets the block that
 * follows it, and available() judges the stored times against the clock at each call. The offers
 * share one registry, which lets Activate keep a second window from opening beside an available
 * one.
 */
#include "Shared/Model/LimitedOffers/LimitedOffer.h"

#include <chrono>
#include <map>
#include <stdexcept>
#include <typeindex>

#include "Engine/Services/Services.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Shared/Model/LimitedOffers/LimitedOfferConfig.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {
namespace {
Engine::DateTime Now() { return Engine::Services::Clock().UtcNow(); }

struct Registry {
    std::map<std::type_index, std::unique_ptr<LimitedOffer>> byType;
    std::vector<LimitedOffer*> order;
};

// The map owns the offers and the vector keeps creation order. A model reset replaces both, which
// destroys the offers, so pointers and references taken earlier must not be used afterwards.
Registry& registry() {
    static Registry offers;
    static const bool registered = [] {
        ModelRegistry::RegisterReset([] { registry() = Registry{}; });
        return true;
    }();
    (void)registered;
    return offers;
}
}  // namespace

LimitedOffer& LimitedOffer::Register(std::unique_ptr<LimitedOffer> offer) {
    auto& offers = registry();
    const std::type_index type(typeid(*offer));
    if (offers.byType.contains(type)) throw std::logic_error(offer->className() + " already exists!");
    // Taken before the move below, which leaves `offer` empty.
    LimitedOffer& registered = *offer;
    offers.byType.emplace(type, std::move(offer));
    offers.order.push_back(&registered);
    // Load comes before Initialize, so the subclass sets itself up with the stored times in place
    // and may override them.
    registered.Load();
    registered.log().Debug("Added offer with storageId: " + registered.storageId().value_or(""));
    registered.Initialize();
    return registered;
}

LimitedOffer& LimitedOffer::FindByType(const std::type_info& type) {
    LimitedOfferConfig::InitializeAll();
    const auto& offers = registry().byType;
    const auto it = offers.find(std::type_index(type));
    if (it == offers.end()) throw std::logic_error(Engine::ShortTypeName(type) + " was not intialized!");
    return *it->second;
}

LimitedOffer& LimitedOffer::FindByName(const std::string& name) {
    LimitedOfferConfig::InitializeAll();
    const std::string className = CLASS_NAMESPACE + name + "LimitedOffer";
    for (LimitedOffer* offer : registry().order)
        if (Engine::FullTypeName(typeid(*offer)) == className) return *offer;
    throw std::logic_error(className + " was not intialized!");
}

std::vector<LimitedOffer*> LimitedOffer::limitedOffers() { return registry().order; }

// On failure the item stays null, which available() treats as not on sale, so a broken catalogue
// does not stop the offer from being created.
void LimitedOffer::SetShopItem(const std::string& shopItemName) {
    try {
        shopItem_ = Main::Model::Shop::ShopItem::FindByName(shopItemName);
        if (!shopItem_) log().Error("No shop item " + shopItemName + "; the offer stays unavailable");
    } catch (const std::exception& e) {
        shopItem_ = nullptr;
        log().Error("No shop item " + shopItemName + ": " + e.what());
    }
}

bool LimitedOffer::available() const {
    const auto now = Now();
    // Both ends of the window are inclusive.
    if (now < startsAt_ || now > endsAt_) return false;
    if (!shopItem_ || !shopItem_->available()) return false;
    const auto lastPurchasedAt = shopItem_->lastPurchasedAt();
    // One purchase per window.
    return lastPurchasedAt == Engine::DateTimeMin() || lastPurchasedAt < startsAt_;
}

// The comparison is strict: with an interval of 3600 seconds, an hour after the last opening is
// still too early, and any later moment passes.
bool LimitedOffer::canAutoOpen() const {
    return Now() > lastAutoOpenedAt_ + std::chrono::seconds(autoOpenInterval_);
}

bool LimitedOffer::Activate() {
    // The loop includes this offer, so a running window is not restarted while its item can still
    // be bought.
    for (const LimitedOffer* offer : registry().order)
        if (offer->available()) return false;
    const auto now = Now();
    if (now < blockedUntil_) {
        log().Debug("LimitedOffer " + className() + ": Don't activate because it's blocked until " +
                    Engine::FormatUniversalSortable(blockedUntil_));
        return false;
    }
    startsAt_ = now;
    endsAt_ = now + std::chrono::seconds(duration_);
    const int hours = Engine::Services::SharedRandom().Range(hoursBlockedMin_, hoursBlockedMax_);
    // The block counts from the window's end, not its start: a duration of 86400 seconds and a
    // draw of 12 hours block the offer until 36 hours after activation.
    blockedUntil_ = endsAt_ + std::chrono::hours(hours);
    ++activatedCount_;
    Save();
    log().Debug("Activated LimitedOffer " + className());
    Trackings::Tracking::instance().TrackLimitedOfferActivated(className());
    return true;
}

// Without stored values the times fall back to the earliest date, so a new offer is outside any
// window and not blocked.
void LimitedOffer::Load() {
    startsAt_ = GetPrefDateTime(STARTS_AT_PREF, Engine::DateTimeMin());
    endsAt_ = GetPrefDateTime(ENDS_AT_PREF, Engine::DateTimeMin());
    blockedUntil_ = GetPrefDateTime(BLOCKED_UNTIL_PREF, Engine::DateTimeMin());
    lastAutoOpenedAt_ = GetPrefDateTime(LAST_AUTO_OPENED_AT_PREF, Engine::DateTimeMin());
    activatedCount_ = GetPrefInt(ACTIVATED_COUNT_PREF, 0);
}

// The item, duration, block range and opening interval are not stored; Initialize sets them again
// on each start. The base Save runs last, once the values have been handed over.
void LimitedOffer::Save() {
    SetPrefDateTime(STARTS_AT_PREF, startsAt_);
    SetPrefDateTime(ENDS_AT_PREF, endsAt_);
    SetPrefDateTime(BLOCKED_UNTIL_PREF, blockedUntil_);
    SetPrefDateTime(LAST_AUTO_OPENED_AT_PREF, lastAutoOpenedAt_);
    SetPrefInt(ACTIVATED_COUNT_PREF, activatedCount_);
    ModelBase::Save();
}

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
