/*
 * Drives the whole free-chest display from one repeating refresh. Awake collects the slots and
 * looks, Start hooks up the click, and OnEnable and OnDisable start and stop the repetition. Each
 * refresh derives readiness from the next ready time, passes it on to the slots and sets the
 * countdown. A press does not rely on what was last drawn but searches the chests again.
 */
#include "Map/View/FreeChestsContainerView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Button.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainView.h"
#include "Map/View/FreeChestView.h"
#include "Shared/Model/Chests/FreeChest.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

using Shared::Model::Chests::Chest;
using Shared::Model::Chests::FreeChest;

void FreeChestsContainerView::Awake() {
    chestContainerChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CHEST_CONTAINER);
    if (auto* container = chestContainerChild_.Get()) {
        for (auto* slot : container->GetComponentsInChildren<FreeChestView>(true)) freeChestViews_.emplace_back(slot);
        // Both looks are searched for inside the container, so without a container they stay
        // empty, and the null checks in the refresh skip them.
        chestReadyChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *container, Parts::CHEST_READY);
        chestActivatedChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *container, Parts::CHEST_ACTIVATED);
    }
    if (auto* activated = chestActivatedChild_.Get())
        chestActivatedCounterText_ =
            ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, *activated, Parts::COUNTER);
}

void FreeChestsContainerView::Start() {
    // The container's own button opens the chest.
    if (auto* container = chestContainerChild_.Get())
        if (auto* button = container->GetComponent<Engine::Button>()) click_ = button->OnClick().Subscribe([this] { OpenPressed(); });
    FreeChest::ScheduleAll();
    UpdateFreeChestsStates();
}

void FreeChestsContainerView::OnEnable() {
    // Refreshes at once, since the first repeated call comes only after UPDATE_INTERVAL.
    UpdateFreeChestsStates();
    InvokeRepeating(UPDATE_STATES, [this] { UpdateFreeChestsStates(); }, UPDATE_INTERVAL, UPDATE_INTERVAL);
}

void FreeChestsContainerView::OnDisable() { CancelInvoke(UPDATE_STATES); }

void FreeChestsContainerView::UpdateFreeChestsStates() {
    const Engine::DateTime next = FreeChest::nextReadyAt();
    // NO_READY_AT means there is no time to wait for, which counts as ready. Any other value is
    // the moment the countdown runs to.
    const bool ready = next == Chest::NO_READY_AT;
    const bool shown = ready || FreeChest::maxIndex() > 1;
    // Only the container is switched, not this view's own object: disabling that would run
    // OnDisable and cancel the very repetition that has to show the container again.
    if (auto* container = chestContainerChild_.Get(); container && container->ActiveSelf() != shown) container->SetActive(shown);
    if (!shown) return;
    for (auto& slot : freeChestViews_)
        if (slot) slot->UpdateState();
    if (auto* child = chestReadyChild_.Get()) child->SetActive(ready);
    if (auto* child = chestActivatedChild_.Get()) child->SetActive(!ready);
    if (!ready)
        if (auto* counter = chestActivatedCounterText_.Get()) counter->text = Shared::Model::DateTimeUtil::UntilString(next);
}

// Opens the first ready chest in FindAll order, whichever slot shows it. The hint appears only
// when the loop finds none; if a chest is ready but there is no main view, the press ends
// silently.
void FreeChestsContainerView::OpenPressed() {
    for (auto* chest : FreeChest::FindAll()) {
        if (!chest->isReady()) continue;
        Shared::Model::Log::For<FreeChestsContainerView>().Debug("Opening free chest " + std::to_string(chest->index()));
        if (auto* mainView = Main::View::MainView::instance()) mainView->OpenOpenChestPopup(*chest, false);
        return;
    }
    if (auto* hint = Main::View::InfoHintView::instance())
        hint->Show(GetGameObject(), Shared::Model::Localizations::L10n::GetString("Currently no free chest is available - try again later"));
}

}  // namespace Tavorin::Tessaro::Map::View
