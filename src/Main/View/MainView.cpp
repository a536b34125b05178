// The main scene controller's own work: waking, the back key's frame check and the popup
// hooks. The rest is done by its parts (MainStartUp, MainMapEntry, MainLevelStart,
// MainPopupOpeners, MainPurchaseResults, MainBackKey).
#include "Main/View/MainView.h"

#include "Engine/Input/Input.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Level.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/LimitedOfferAutoOpen.h"
#include "Main/View/OrbEventAddAnimation.h"
#include "Map/View/MapView.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View {

MainView::MainView() = default;

// Built on the first call, so code that logs early does not depend on the order in which static
// objects are set up.
const Shared::Model::Log& MainView::log() {
    static const Shared::Model::Log instance("MainView");
    return instance;
}

void MainView::Awake() {
    SingletonBaseView::Awake();
    // The base class wakes first and may leave this view disabled; no panel is looked for then,
    // and the callers of currenciesPanelView() have to cope with null.
    if (!Enabled()) return;
    currenciesPanelView_ = ::Tavorin::Tessaro::Shared::View::RequirePart<CurrenciesPanel::CurrenciesPanelView>(
        *this, Parts::CURRENCIES_PANEL);
}

CurrenciesPanel::CurrenciesPanelView* MainView::currenciesPanelView() const { return currenciesPanelView_.Get(); }

void MainView::UpdateCurrenciesPanel() {
    if (auto* panel = currenciesPanelView()) panel->UpdateState();
}

void MainView::ResetEnergyCounter() {
    if (auto* panel = currenciesPanelView()) panel->GetCurrencyView<CurrenciesPanel::EnergyCurrencyView>().Reset();
}

void MainView::Start() { StartRoutine(startUp_.StartCo()); }

void MainView::Update() {
    if (Engine::Input::BackKeyPressed()) HandleBackButton();
}

void MainView::PlayMapLevel(std::unique_ptr<Level> level) { levelStart_.PlayMapLevel(std::move(level)); }

void MainView::PlayLevelEventLevel(std::unique_ptr<Level> level, bool retry) {
    levelStart_.PlayLevelEventLevel(std::move(level), retry);
}

// Hands back the routine without awaiting it here; the caller decides when it runs, for instance
// by queueing it for the map entry.
Engine::Routine MainView::PlayOrbEventAddAnimationCo(int collectedOrbs, std::string orbEventMemberGroupId) {
    return OrbEventAddAnimation::PlayCo(collectedOrbs, std::move(orbEventMemberGroupId));
}

void MainView::StartLevel(std::unique_ptr<Level> level, std::optional<Engine::Routine> coroutineOnLevelStart) {
    levelStart_.StartLevel(std::move(level), std::move(coroutineOnLevelStart));
}

void MainView::OpenWonPopup(int rewardForRemainingMoves) {
    // The state changes before the popup opens, so that when it closes OnPopupClosedCo sees End
    // and leaves the map alone.
    state = State::End;
    popupOpeners_.OpenWonPopup(rewardForRemainingMoves);
}

void MainView::OpenLostPopup() {
    state = State::End;
    popupOpeners_.OpenLostPopup();
}

bool MainView::ShouldAutoOpen(const std::string& limitedOfferClassName) {
    return LimitedOfferAutoOpen::ShouldAutoOpen(limitedOfferClassName);
}

void MainView::OpenStoreURL() {
    Engine::Services::App().OpenURL("market://details?id=" + Engine::Services::App().Identifier());
}

void MainView::OnOpenPopup(PopupView&) { UpdateCurrenciesPanel(); }

void MainView::OnClosePopup(PopupView&) { UpdateCurrenciesPanel(); }

// The panel is refreshed by OnClosePopup already; the map waits for this later hook, when the
// close has finished.
void MainView::OnClosePopupFinished(PopupView&) { StartRoutine(OnPopupClosedCo()); }

// Waits a frame so that a popup opened or queued in answer to the close is counted. The map is
// refreshed only when no popup is open or waiting and the state is Map. Two popups closed one
// after the other therefore refresh it after the second, not between them.
Engine::Routine MainView::OnPopupClosedCo() {
    co_await Engine::NextFrame{};
    auto* map = Map::View::MapView::instance();
    const auto* popupManager = PopupManager::instance();
    if (map && popupManager && !popupManager->hasOpenPopups() && !popupManager->hasQueuedPopups() &&
        state == State::Map)
        map->UpdateState();
}

}  // namespace Tavorin::Tessaro::Main::View
