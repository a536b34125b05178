/*
 * Handles the two ways out of a level that ended with goals missing: giving up through the close
 * button, or paying diamonds to go on. Giving up may first show a warning about what would be
 * lost, then clears the board and picks the next screen by level group. Paying checks that the
 * level can continue, takes the diamonds, and gives them back if the continue throws. Both share
 * the act-once lock: canAct only asks, ActOnce takes it, and AllowActAgain releases it after a
 * refund.
 */
#include "Main/View/Common/MissingGoalsEndPopupView.h"

#include <exception>
#include <memory>
#include <string>

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/Common/GiveUpInfoView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Trackings/Tracking.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<MissingGoalsEndPopupView>(); }
}  // namespace

using Game::Model::Levels::Level;
using Game::Model::Levels::LevelGroupType;
using Shared::Model::Currencies::Currency;

MissingGoalsEndPopupView::MissingGoalsEndPopupView() { SetVisibleCurrencyViewTypes(nullptr); }
MissingGoalsEndPopupView::MissingGoalsEndPopupView(const MissingGoalsEndPopupView& other) : PopupView(other) {}

GiveUpInfoView* MissingGoalsEndPopupView::giveUpInfoView() const { return giveUpInfoView_.Get(); }

void MissingGoalsEndPopupView::Awake() {
    PopupView::Awake();
    giveUpInfoView_ = GetGameObject().GetComponentInChildren<GiveUpInfoView>(true);
    payButton_ =
        ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::Button>(*this, {Parts::BUTTONS, Parts::PAY_BUTTON});
    if (auto* button = payButton_.Get()) payClick_ = button->OnClick().Subscribe([this] { PayPressed(); });
}

// Hiding the warning at each opening makes the first close press warn again, and keeps the
// tracking below from seeing one left over from earlier.
void MissingGoalsEndPopupView::Open() {
    PopupView::Open();
    if (auto* warning = giveUpInfoView_.Get()) warning->Show(false);
}

// Reports only while the warning is visible, so a player who gave up without having seen it is not
// counted.
void MissingGoalsEndPopupView::TrackCancel() {
    if (auto* warning = giveUpInfoView_.Get(); warning && warning->visible())
        Shared::Model::Trackings::Tracking::instance().TrackGiveUpInfo("cancel");
}

void MissingGoalsEndPopupView::TrackPurchase() {
    if (auto* warning = giveUpInfoView_.Get(); warning && warning->visible())
        Shared::Model::Trackings::Tracking::instance().TrackGiveUpInfo("purchase");
}

// Can take two presses. If a golden pin, orbs or event energy would be lost, the first press only
// shows the warning and leaves the lock free; the second finds it visible and gives up. With
// nothing to lose, or no warning view, the first press gives up at once.
void MissingGoalsEndPopupView::ClosePressed() {
    if (!canAct()) return;
    auto* levelView = Game::View::LevelView::instance();
    const Level* level = levelView ? levelView->level() : nullptr;
    auto* mainView = MainView::instance();
    if (!level) {
        log().Error("No level to give up - back to the map");
        ActOnce();
        PopupView::ClosePressed();
        if (mainView) mainView->OpenMenuMap();
        return;
    }
    auto* warning = giveUpInfoView_.Get();
    if (warning && !warning->visible() &&
        (level->wouldLoseGoldenPin() || level->wouldLoseOrbs() || level->wouldLoseLevelEventEnergy())) {
        warning->Show(true);
        return;
    }
    ActOnce();
    TrackCancel();
    Shared::Model::Trackings::Tracking::instance().TrackLevelFail(level->areaTrackingName(), level->levelTrackingName());
    // What the next step needs, read before the board goes.
    const std::string group = level->levelGroup;
    const int number = level->number;
    const LevelGroupType type = level->levelGroupType();
    PopupView::ClosePressed();
    levelView->DeleteAllChildren();
    if (!mainView) return;
    switch (type) {
        case LevelGroupType::LevelEvent:
            // With enough energy the same level starts afresh from the saved group and number;
            // otherwise the event's map opens.
            if (Currency::levelEventEnergy().HasEnoughForPlayingLevel())
                mainView->PlayLevelEventLevel(std::make_unique<Level>(group, number), true);
            else
                mainView->OpenPopupNamed("LevelEventMapPopupView");
            return;
        case LevelGroupType::Map: mainView->OpenLostPopup(); return;
        case LevelGroupType::Unknown: break;
    }
    // The board is gone already: the player must not be left on an empty screen.
    log().Error("Unknown levelGroup: " + group + " - back to the map");
    mainView->OpenMenuMap();
}

void MissingGoalsEndPopupView::ShowMissingDiamonds() {
    if (auto* mainView = MainView::instance()) mainView->OpenBuyMissingDiamondsPopup(0, {});
}

// The order protects the player's diamonds: the lock and the level are checked before paying, and
// the lock is taken only after the payment succeeds. An empty canContinue counts as yes.
void MissingGoalsEndPopupView::PayAndContinue(int price, PayReason reason,
                                              const std::function<bool(Game::View::LevelView&)>& canContinue,
                                              const std::function<void(Game::View::LevelView&)>& continueLevel) {
    if (!canAct()) return;
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView || !levelView->level() || (canContinue && !canContinue(*levelView))) {
        // Nothing is paid for a continue that cannot happen.
        log().Error(TypeName() + ": the level cannot continue - nothing paid");
        return;
    }
    if (!Currency::diamonds().Pay(price, reason)) {
        // The lock is still free here, so the player can buy diamonds and press again.
        ShowMissingDiamonds();
        return;
    }
    ActOnce();
    TrackPurchase();
    try {
        continueLevel(*levelView);
    } catch (const std::exception& e) {
        // Exactly the price taken goes back, booked as a refund: a continue for 10 that throws
        // returns 10. Only exceptions derived from std::exception are handled here.
        log().Error(TypeName() + ": the continue failed after the payment - " + std::to_string(price) +
                    " diamonds given back: " + e.what());
        Currency::diamonds().Increase(price, Currency::IncreaseReason::Refund);
        AllowActAgain();
    }
}

}  // namespace Tavorin::Tessaro::Main::View::Common
