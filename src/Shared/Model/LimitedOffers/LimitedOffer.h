#pragma once
// A shop item sold for a limited window of time, after which the offer stays blocked for a
// random number of hours before a new window may start. One instance per offer class lives for
// the process; its window, block time, last automatic opening and window count are stored.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "Engine/Core/TypeName.h"
#include "Shared/Model/ModelBase.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
class ShopItem;
}

namespace Tavorin::Tessaro::Shared::Model::LimitedOffers {

class LimitedOffer : public ModelBase {
public:
    static constexpr std::string_view STARTS_AT_PREF = "StartsAt";
    static constexpr std::string_view ENDS_AT_PREF = "EndsAt";
    static constexpr std::string_view BLOCKED_UNTIL_PREF = "BlockedUntil";
    static constexpr std::string_view LAST_AUTO_OPENED_AT_PREF = "LastAutoOpenedAt";
    static constexpr std::string_view ACTIVATED_COUNT_PREF = "ActivatedCount";
    // The namespace FindByName puts before a name and "LimitedOffer" after it.
    static constexpr const char* CLASS_NAMESPACE = "Tavorin::Tessaro::Shared::Model::LimitedOffers::";

    // The offer of that class; creates all offers first when needed. Throws "<class> was not
    // intialized!" for a class without an instance.
    static LimitedOffer& FindByType(const std::type_info& type);
    // The offer of class CLASS_NAMESPACE + name + "LimitedOffer" ("Special3"); a name that
    // names no offer class throws that class name and " was not intialized!".
    static LimitedOffer& FindByName(const std::string& name);
    template <typename T>
    static T& Find() {
        return static_cast<T&>(FindByType(typeid(T)));
    }
    // Every offer created so far, in creation order.
    static std::vector<LimitedOffer*> limitedOffers();

    // Creates, registers and loads the one offer of class T, then lets it set itself up.
    // Throws "<class> already exists!" when T has an instance.
    template <typename T>
    static T& Create() {
        return static_cast<T&>(Register(std::unique_ptr<LimitedOffer>(new T())));
    }

    Main::Model::Shop::ShopItem* shopItem() const { return shopItem_; }
    std::int32_t hoursBlockedMin() const { return hoursBlockedMin_; }
    std::int32_t hoursBlockedMax() const { return hoursBlockedMax_; }
    std::int32_t duration() const { return duration_; }
    std::int32_t autoOpenInterval() const { return autoOpenInterval_; }
    Engine::DateTime startsAt() const { return startsAt_; }
    Engine::DateTime endsAt() const { return endsAt_; }
    Engine::DateTime blockedUntil() const { return blockedUntil_; }
    Engine::DateTime lastAutoOpenedAt() const { return lastAutoOpenedAt_; }
    std::int32_t activatedCount() const { return activatedCount_; }
    // Written by whoever opens the offer's popup by itself; Save stores it.
    void SetLastAutoOpenedAt(Engine::DateTime at) { lastAutoOpenedAt_ = at; }

    // Inside the window, the item on sale and not yet bought in this window.
    virtual bool available() const;
    // Starts a window, or refuses (false) while any offer is available or this one is blocked.
    virtual bool Activate();
    bool canAutoOpen() const;

    // The short class name, as logs and tracking name an offer.
    std::string className() const { return Engine::ShortTypeName(typeid(*this)); }

    void Load() override;
    void Save() override;

protected:
    explicit LimitedOffer(std::string storageId) : ModelBase(std::move(storageId)) {}

    std::string GetStorageName() const override { return "LimitedOffer"; }
    // Called once the record is loaded: the subclass sets its item, block range and timings.
    virtual void Initialize() = 0;

    // The catalogue item of that name; null (logged) when it is missing or the catalogue broken.
    void SetShopItem(const std::string& shopItemName);
    void SetHoursBlocked(std::int32_t minHours, std::int32_t maxHours) {
        hoursBlockedMin_ = minHours;
        hoursBlockedMax_ = maxHours;
    }
    void SetDuration(std::int32_t seconds) { duration_ = seconds; }
    void SetAutoOpenInterval(std::int32_t seconds) { autoOpenInterval_ = seconds; }
    void SetBlockedUntil(Engine::DateTime until) { blockedUntil_ = until; }
    Log log() const { return Log(typeid(*this)); }

private:
    static LimitedOffer& Register(std::unique_ptr<LimitedOffer> offer);

    Main::Model::Shop::ShopItem* shopItem_ = nullptr;
    std::int32_t hoursBlockedMin_ = 0;
    std::int32_t hoursBlockedMax_ = 0;
    std::int32_t duration_ = 0;
    std::int32_t autoOpenInterval_ = 0;
    Engine::DateTime startsAt_ = Engine::DateTimeMin();
    Engine::DateTime endsAt_ = Engine::DateTimeMin();
    Engine::DateTime blockedUntil_ = Engine::DateTimeMin();
    Engine::DateTime lastAutoOpenedAt_ = Engine::DateTimeMin();
    std::int32_t activatedCount_ = 0;
};

}  // namespace Tavorin::Tessaro::Shared::Model::LimitedOffers
