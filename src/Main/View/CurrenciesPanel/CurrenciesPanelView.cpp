/*
 * Decides whether the panel shows and which counters and add buttons it carries. Awake files the
 * counters by class and Start hides the panel, so it takes a call to UpdateState to bring it up.
 * visible_ holds the wanted state and changes before the fade starts; the fade routine reads it
 * and switches the object off only after a fade-out.
 */
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"

#include <string>

#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Main::View::CurrenciesPanel {

namespace {

const Shared::Model::Log& log() {
    static const Shared::Model::Log log = Shared::Model::Log::For<CurrenciesPanelView>();
    return log;
}

}  // namespace

void CurrenciesPanelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    RegisterCurrencyViews();
}

void CurrenciesPanelView::Start() { HideImmediately(); }

void CurrenciesPanelView::RegisterCurrencyViews() {
    currencyViewsByType_.clear();
    for (CurrencyView* view : GetGameObject().GetComponentsInChildren<CurrencyView>(true)) {
        // The class of the object itself, not CurrencyView, so the key matches the typeid entries
        // in the popups' sets.
        const std::type_index type(typeid(*view));
        if (currencyViewsByType_.count(type))
            throw std::logic_error("Duplicate CurrencyView " + view->FullTypeName() + " in " +
                                   Shared::View::Utils::GameObjectUtil::GetPath(&view->GetGameObject()));
        currencyViewsByType_.emplace(type, Engine::Ref<CurrencyView>(view));
    }
}

void CurrenciesPanelView::HideImmediately() {
    GetGameObject().SetActive(false);
    // Keeps the flag in step with the object, so the next UpdateState that wants the panel sees a
    // change and fades it in.
    visible_ = false;
}

void CurrenciesPanelView::UpdateState() {
    log().Debug("UpdateCurrenciesPanel");
    std::set<std::type_index> visibleTypes, addButtonTypes;
    bool shouldBeVisible = false;
    const auto* manager = PopupManager::instance();
    if (const PopupView* topmost = manager ? manager->topmostPopupView() : nullptr) {
        visibleTypes = topmost->visibleCurrencyViewTypes();
        addButtonTypes = topmost->currencyViewTypesWithAddButton();
        // A popup that names no counters hides the panel.
        shouldBeVisible = !visibleTypes.empty();
    } else {
        visibleTypes.insert(DEFAULT_CURRENCY_VIEW_TYPES().begin(), DEFAULT_CURRENCY_VIEW_TYPES().end());
        addButtonTypes = visibleTypes;
        const auto* mainView = MainView::instance();
        shouldBeVisible = mainView && mainView->state == MainView::State::Map;
    }

    // Only a change of visibility fades. Going from one popup with counters to another just swaps
    // the counters below.
    if (shouldBeVisible != visible_) {
        visible_ = shouldBeVisible;
        animateVisibleCo_.Stop();
        // On the main view: the fade must go on while the panel object is inactive.
        if (auto* mainView = MainView::instance(); mainView && mainView->GetGameObject().ActiveInHierarchy()) {
            animateVisibleCo_ = mainView->StartRoutine(AnimateVisibleCo(this));
        } else {
            // With no active main view to run the routine, the panel switches without a fade.
            GetGameObject().SetActive(visible_);
        }
    }
    // Skipped when hiding, so the counters stay as they were during the fade-out.
    if (visible_) ApplyCounters(visibleTypes, addButtonTypes);
}

void CurrenciesPanelView::ApplyCounters(const std::set<std::type_index>& visibleTypes,
                                        const std::set<std::type_index>& addButtonTypes) {
    for (const auto& [type, view] : currencyViewsByType_) {
        if (!view) continue;
        view->GetGameObject().SetActive(visibleTypes.count(type) > 0);
    }
    // A second pass, because a counter switched on above refreshes its button in OnEnable with the
    // old hideButton; here the flag is set and the button refreshed again.
    for (const auto& [type, view] : currencyViewsByType_) {
        if (!view || !view->GetGameObject().ActiveSelf()) continue;
        view->hideButton = addButtonTypes.count(type) == 0;
        view->UpdateButtonState();
    }
}

Engine::Routine CurrenciesPanelView::AnimateVisibleCo(Engine::Ref<CurrenciesPanelView> panel) {
    if (!panel) co_return;
    const float to = panel->visible_ ? 1.0f : 0.0f;
    // Fades in from 0 to 1 and out from 1 to 0, wherever a stopped fade left the alpha.
    const float from = 1 - to;
    if (panel->visible_) panel->GetGameObject().SetActive(true);
    co_await Shared::View::Utils::GameObjectUtil::CrossFadeAlphaCo(&panel->GetGameObject(), from, to, FADE_SECONDS);
    // The routine runs on the main view, so the panel may be gone by the time the fade ends.
    if (!panel) co_return;
    if (!panel->visible_) panel->GetGameObject().SetActive(false);
    panel->animateVisibleCo_ = {};
}

}  // namespace Tavorin::Tessaro::Main::View::CurrenciesPanel
