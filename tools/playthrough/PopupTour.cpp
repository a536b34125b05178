#include "PopupTour.h"

#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "PopupChoice.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

// The number drawn in a price ("1,200" reads 1200); none when it shows no digit.
std::optional<int> PriceIn(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    return std::stoi(digits);
}

}  // namespace

const std::vector<TourStep>& PopupTour::Steps() {
    using W = TourWhen;
    static const std::vector<TourStep> steps = {
        // The map's own buttons, top to bottom.
        {"ShopPopup", TourStep::ON_MAP, "DiamondsCurrency"},
        // In the shop, a pack's price: the store's sheet shows while the loading popup waits,
        // the player cancels it (see PurchaseSheet) and the game says the purchase was cancelled.
        {"LoadingPopup", "ShopPopup", "Diamonds1/BuyButton"},
        {"BuyEnergyPopup", TourStep::ON_MAP, "EnergyCurrency"},
        {"WeeklyEnergyOfferPopup", TourStep::ON_MAP, "WeeklyEnergy/Holder"},
        {"Special3OfferPopup", TourStep::ON_MAP, "Special3/Holder"},
        {"HighscorePopup", TourStep::ON_MAP, "OrbEventButton/Holder"},
        {"PiggyBankPopup", TourStep::ON_MAP, "PiggyBankButton/Holder"},
        {"WheelOfFortunePopup", TourStep::ON_MAP, "WheelOfFortuneButton/Holder"},
        {"BuyNoAdsPopup", TourStep::ON_MAP, "NoAdsButton"},
        {"InboxPopup", TourStep::ON_MAP, "FacebookInboxButton/Holder"},
        {"SettingsPopup", TourStep::ON_MAP, "SettingsButton"},
        {"BoostersOverviewPopup", TourStep::ON_MAP, "BottomPanel/BoosterOverviewButton"},
        {"QuitPopup", TourStep::ON_MAP, TourStep::BACK_KEY},
        // Within the popups those open.
        {"EditProfilePopup", "SettingsPopup", "EditProfile"},
        {"EnterNamePopup", "EditProfilePopup", "Name"},
        // The account's connect explained; the login itself needs the social network.
        {"ConnectPopup", "SettingsPopup", "FacebookDisconnectedContainer/Connect"},
        {"BoosterDetailsPopup", "BoostersOverviewPopup", "Reel0Position0"},
        {"BuyBoosterUpgradePopup", "BoosterDetailsPopup", "UpgradeButton"},
        {"LevelEventMapPopup", TourStep::ON_MAP, "LevelEventButton/Holder"},
        // Short of coins for a power-up: the buy chain down to the shop.
        {"BuyPowerUpPopup", "PlayPopup", "PowerUp", W::ShowsAdd},
        {"BuyMissingCoinsPopup", "BuyPowerUpPopup", "Buttons/Button", W::CoinsShort},
        {"BuyMissingDiamondsPopup", "BuyMissingCoinsPopup", "Buttons/Button", W::DiamondsShort},
        // The player holds more coins than any one power-up costs when the strip opens: it buys
        // the extra moves of a moves level, and the next power-up then costs more than is left.
        // (These rows lead to the missing coins through the power-up offers they open.)
        {"BuyMissingCoinsPopup", "PlayPopup", "Moves/PowerUp", W::ShowsAdd},
        {"BuyMissingCoinsPopup", "BuyPowerUpPopup", "Buttons/Button", W::CoinsEnough},
        {"BuyMissingCoinsPopup", "PlayPopup", "MagicOrbs/PowerUp", W::ShowsAdd},
        // The level screen's pause, and its first power-up while none is owned.
        {"PausePopup", TourStep::ON_LEVEL, "PauseButton"},
        {"BuyPowerUpPopup", TourStep::ON_LEVEL, "HammerPowerUpButton", W::ShowsAdd},
        // The social account: the map's ask-friends button asks a player who is not connected to
        // connect first, and the connect popup's own button tries; without a network it fails.
        {"ConnectPopup", TourStep::ON_MAP, "FacebookAskFriendsCoinsButton"},
        {"ConnectionFailurePopup", "ConnectPopup", "FacebookConnect"},
        // The events: the ranking's photo of itself to share (the rest of their popups come on
        // the events' own course, see EventCourse).
        {"ShareScreenshotPopup", "HighscorePopup", "PhotoButton"},
    };
    return steps;
}

bool PopupTour::PathEndsWith(const Engine::GameObject& object, std::string_view suffix) {
    const Engine::GameObject* at = &object;
    while (!suffix.empty()) {
        if (!at) return false;
        const auto slash = suffix.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? suffix : suffix.substr(slash + 1);
        if (at->Name() != name) return false;
        suffix = slash == std::string_view::npos ? std::string_view{} : suffix.substr(0, slash);
        at = at->Parent();
    }
    return true;
}

bool PopupTour::Holds(TourWhen when, const Engine::Button& button, int coins, int diamonds) {
    const Engine::GameObject& object = button.GetGameObject();
    switch (when) {
        case TourWhen::Always:
            return true;
        case TourWhen::ShowsAdd:
            for (const auto& [holder, plus] : {std::pair{"Inactive", "Add"}, std::pair{"Button", "AddHolder"}}) {
                const Engine::GameObject* parent = object.FindChild(holder);
                const Engine::GameObject* add = parent ? parent->FindChild(plus) : nullptr;
                if (add && add->ActiveInHierarchy()) return true;
            }
            return false;
        case TourWhen::CoinsShort:
        case TourWhen::DiamondsShort: {
            const auto price = PriceIn(PopupChoice::LabelOf(object));
            return price && *price > (when == TourWhen::CoinsShort ? coins : diamonds);
        }
        case TourWhen::CoinsEnough: {
            const Engine::GameObject* coinIcon = object.Find("Icons/CoinIcon");
            const auto price = PriceIn(PopupChoice::LabelOf(object));
            return coinIcon && coinIcon->ActiveInHierarchy() && price && *price <= coins;
        }
    }
    return false;
}

bool PopupTour::Wanted(const TourStep& step, const std::set<std::string>& met) const {
    if (taken_.contains(&step)) return false;
    if (!met.contains(std::string(step.meets))) return true;
    // Met already (the game opened it), but a button in it leads on to one not met.
    for (const auto& next : Steps())
        if (next.where == step.meets && Wanted(next, met)) return true;
    return false;
}

std::vector<const TourStep*> PopupTour::Due(std::string_view where, const std::set<std::string>& met) const {
    std::vector<const TourStep*> due;
    for (const auto& step : Steps())
        if (step.where == where && Wanted(step, met)) due.push_back(&step);
    return due;
}

void PopupTour::Taken(const TourStep& step) {
    taken_.insert(&step);
    visiting_ = true;
}

void PopupTour::NoteOpened(const std::string& popup) {
    if (visiting_) opened_.insert(popup);
}

std::vector<const TourStep*> PopupTour::NeverTaken(const std::set<std::string>& met) const {
    std::vector<const TourStep*> never;
    for (const auto& step : Steps())
        if (!taken_.contains(&step) && !met.contains(std::string(step.meets))) never.push_back(&step);
    return never;
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
