/*
 * Claims the reward of a finished competition in a routine on the main view, then opens the gift
 * that belongs to the player's rank. Start turns a request away or launches the routine, which
 * raises a shared flag for its whole life, shows the loading popup and waits frame by frame until
 * a callback has filled in the answer. The loading popup is closed before the answer is looked at,
 * so the failure popup or the gift never opens while this claim still waits.
 */
#include "Main/View/HighscorePopup/OrbEventClaim.h"

#include <exception>
#include <string>

#include "Main/Model/Events/RankingClimb.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/ClaimFailedPopup/ClaimFailedPopupView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"

namespace Tavorin::Tessaro::Main::View::HighscorePopup {

using Shared::Model::Events::EventMember;
using Shared::Model::Events::OrbEvent;

namespace {

// One flag for the whole program, so the claims share it whichever ranking view asked.
bool& claiming() {
    static bool flag = false;
    return flag;
}

// Clears the mark on every way out of the routine, also when the main scene goes first.
struct ClaimingMark {
    ClaimingMark() { claiming() = true; }
    ~ClaimingMark() { claiming() = false; }
    // A copy's destructor would clear the flag while the original routine still runs.
    ClaimingMark(const ClaimingMark&) = delete;
    ClaimingMark& operator=(const ClaimingMark&) = delete;
};

// The one answer of the server, kept apart from the routine so a late answer finds it.
struct ClaimAnswer {
    bool answered = false;
    bool claimed = false;
    // Set when the call failed. It has to be tested before claimed, which is false after a failure
    // just as after a plain no.
    std::exception_ptr error;
};

LoadingPopup::LoadingPopupView* FindLoading() {
    auto* popups = PopupManager::instance();
    return popups ? dynamic_cast<LoadingPopup::LoadingPopupView*>(popups->FindPopupView(typeid(LoadingPopup::LoadingPopupView)))
                  : nullptr;
}

// Looks the popup up afresh instead of keeping a pointer across the wait, and does nothing when it
// is already closed.
void CloseLoading() {
    auto* popups = PopupManager::instance();
    auto* loading = FindLoading();
    if (popups && loading && popups->IsPopupOpen(*loading)) popups->ClosePopup(*loading);
}

}  // namespace

bool OrbEventClaim::inFlight() { return claiming(); }

bool OrbEventClaim::Start(std::shared_ptr<OrbEvent> event, int rank) {
    auto* mainView = MainView::instance();
    // The flag is raised by the routine's own mark, not here; a refused call leaves it as it was.
    if (!event || !mainView || claiming()) return false;
    mainView->StartRoutine(ClaimCo(std::move(event), rank));
    return true;
}

Engine::Routine OrbEventClaim::ClaimCo(std::shared_ptr<OrbEvent> event, int rank) {
    ClaimingMark mark;
    auto* popups = PopupManager::instance();
    // A loading popup that is already open is shared as it stands. One opened here must finish
    // opening before the server is asked, so a quick answer can't try to close it halfway.
    if (auto* loading = FindLoading(); popups && loading && !popups->IsPopupOpen(*loading)) {
        popups->OpenPopup<LoadingPopup::LoadingPopupView>(
            [](LoadingPopup::LoadingPopupView& popup) { popup.autoCloseSeconds = 0; });
        while (loading->opening()) co_await Engine::NextFrame{};
    }
    auto answer = std::make_shared<ClaimAnswer>();
    // The server's calls answer once, at the latest with an error after their time-out.
    event->Claim(
        false,
        [answer](bool claimed) {
            answer->answered = true;
            answer->claimed = claimed;
        },
        [answer](const std::exception_ptr& error) {
            answer->answered = true;
            answer->error = error ? error : std::make_exception_ptr(std::runtime_error("unknown error"));
        });
    while (!answer->answered) co_await Engine::NextFrame{};
    CloseLoading();
    if (answer->error) {
        MainView::log().Warning("Claim orb event failed");
        MainPopupOpeners().OpenPopup<ClaimFailedPopup::ClaimFailedPopupView>();
        co_return;
    }
    if (!answer->claimed) {
        MainView::log().Warning("claim orb event returned false!");
        co_return;
    }
    // Taken now, so no later close claims again before the membership's sync says so.
    if (auto* member = EventMember::Find<OrbEvent>(); member && member->eventId == event->id()) member->claimed = true;
    OpenRankGift(rank);
}

// Turns the rank into a gift index and the index into a catalogue name: index 2 looks up
// "OrbEvent_Rank2". Index 0 means the rank earns no gift, and nothing opens.
void OrbEventClaim::OpenRankGift(int rank) {
    const int giftIndex = Model::Events::RankingClimb::GiftIndexForRank(rank);
    if (giftIndex == 0) return;
    const std::string itemName = RANK_GIFT_ITEM_PREFIX + std::to_string(giftIndex);
    // Null both for an unknown name and for an item of another kind; either way it is logged and
    // no popup opens.
    auto* item = dynamic_cast<Model::Shop::CurrencyShopItem*>(Model::Shop::ShopItem::FindByName(itemName));
    if (!item) {
        MainView::log().Error("No rank gift " + itemName + " in the shop catalogue");
        return;
    }
    using OpenGiftPopup::OpenGiftPopupView;
    MainPopupOpeners().OpenPopup<OpenGiftPopupView>([item, giftIndex](OpenGiftPopupView& popup) {
        popup.currencyShopItem = item;
        popup.giftIndex = giftIndex;
    });
}

}  // namespace Tavorin::Tessaro::Main::View::HighscorePopup
