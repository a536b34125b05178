/*
 * Opens and closes popups in order, stacks them by layer and swaps the scene behind them for a
 * screenshot. Opening and closing change the lists at once, while the animations and events run as
 * routines in one queue, so a popup can count as open before it is visible. The routine that
 * closes the last popup either opens the next queued one or brings the background back and then
 * runs the routines held for that moment. Popups are held by handles that are checked again after
 * waits, because a popup can be destroyed meanwhile.
 */
#include "Main/View/PopupManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Scene/Application.h"
#include "Engine/Services/Services.h"
#include "Main/View/HideCanvasOnPopup.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Tutorials/OpenPopupTutorialParameters.h"
#include "Shared/Model/Tutorials/Tutorial.h"
#include "Shared/View/TimeScaleGuard.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Main::View {

using Shared::Model::Tutorials::OpenPopupTutorialParameters;
using Shared::Model::Tutorials::Tutorial;
using Shared::Model::Tutorials::TutorialTrigger;

namespace {

// Serves the open and closing lists and the queue alike.
template <typename List>
bool Contains(const List& list, const PopupView& popupView) {
    // Compares identity, so a handle whose popup is gone matches no live popup.
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == &popupView; });
}

void Remove(std::vector<Engine::Ref<PopupView>>& list, const PopupView& popupView) {
    std::erase_if(list, [&](const auto& ref) { return ref.Get() == &popupView; });
}

}  // namespace

const Shared::Model::Log& PopupManager::log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<PopupManager>();
    return instance;
}

void PopupManager::Awake() {
    SingletonBaseView::Awake();
    // A manager that the base step left disabled registers nothing and touches no popup.
    if (!Enabled()) return;
    screenshotRawImage_ = GetGameObject().GetComponent<Engine::RawImage>();
    if (screenshotRawImage_) screenshotRawImage_->SetEnabled(false);
    coroutineQueueComponent_ = GetGameObject().GetComponent<Shared::View::CoroutineQueueComponent>();
    RegisterPopups();
    CloseAllPopups();
    if (auto* hint = GetGameObject().GetComponentInChildren<InfoHintView>(true)) hint->GetGameObject().SetActive(true);
}

void PopupManager::OnDestroy() {
    SingletonBaseView::OnDestroy();
    FreeScreenshot();
}

void PopupManager::RegisterPopups() {
    for (auto* view : GetGameObject().GetComponentsInChildren<PopupView>(true)) {
        Engine::GameObject& popupObject = view->popupObject();
        // An object called "Shop" must carry a ShopView. A mismatch is logged and the popup left
        // out, so it cannot be found by type or name.
        if (popupObject.Name() + "View" != view->TypeName()) {
            Engine::Services::Log().Error(popupObject.Name() + " has the wrong name for " + view->TypeName());
            continue;
        }
        view->CheckSortingLayer();
        // The key is the dynamic type, so each concrete popup class has one entry. A second live
        // popup of the same class is refused, while an entry whose popup is gone gets replaced.
        const std::type_index type(typeid(*view));
        if (auto it = popupViewsByType_.find(type); it != popupViewsByType_.end() && it->second) {
            log().Error(popupObject.Name() + " contains script " + view->TypeName() + " which is already registered by " +
                        it->second->popupName());
            continue;
        }
        popupViewsByType_[type] = view;
        view->SetVisible(false);
    }
    log().Debug("Found " + std::to_string(popupViewsByType_.size()) + " popups");
}

Shared::View::CoroutineQueueComponent& PopupManager::queue() {
    // A manager set up without its queue component gets one, so popups still open in order.
    if (!coroutineQueueComponent_)
        coroutineQueueComponent_ = &GetGameObject().AddComponent<Shared::View::CoroutineQueueComponent>();
    return *coroutineQueueComponent_;
}

// Null means either that the type was never registered or that its popup has been destroyed.
PopupView* PopupManager::FindPopupView(std::type_index type) const {
    const auto it = popupViewsByType_.find(type);
    return it == popupViewsByType_.end() ? nullptr : it->second.Get();
}

// Returns the popup only when this call opened it; null covers both an unknown name and one that
// is open already.
PopupView* PopupManager::OpenRegisteredPopup(std::string_view shortTypeName) {
    for (const auto& [type, view] : popupViewsByType_) {
        if (!view || view->TypeName() != shortTypeName) continue;
        // A second tap or opener leaves the open popup as it is.
        if (IsPopupOpen(*view)) {
            log().Warning(std::string(shortTypeName) + " is open already");
            return nullptr;
        }
        OpenPopup(*view);
        return view.Get();
    }
    log().Warning(std::string(shortTypeName) + " is not registered");
    return nullptr;
}

std::vector<PopupView*> PopupManager::registeredPopupViews() const {
    std::vector<PopupView*> out;
    for (const auto& [type, view] : popupViewsByType_)
        if (view) out.push_back(view.Get());
    return out;
}

bool PopupManager::IsPopupOpen(const PopupView& popupView) const { return Contains(openPopupViews_, popupView); }

bool PopupManager::IsPopupClosing(const PopupView& popupView) const {
    return Contains(closingPopupViews_, popupView);
}

// The open list runs from oldest to newest, so the search starts at the back and skips handles
// whose popup is gone.
PopupView* PopupManager::topmostPopupView() const {
    for (auto it = openPopupViews_.rbegin(); it != openPopupViews_.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

std::vector<std::string> PopupManager::openPopupNames() const {
    std::vector<std::string> names;
    for (const auto& view : openPopupViews_)
        if (view) names.push_back(view->TypeName());
    return names;
}

void PopupManager::OpenPopup(PopupView& popupView) {
    if (IsPopupOpen(popupView)) throw std::logic_error(popupView.FullTypeName() + " already open!");
    // Each popup starts one above the order the previous one returned, beginning at 1 when none is
    // open. The returned value becomes the base for the next popup.
    topmostLayerOrder_ = popupView.UpdateLayerOrders(topmostLayerOrder_ + 1);
    // Touches go to the last of equal raycasters, so the popup drawn on top must also come
    // last; otherwise a popup registered later, open below, would take the taps meant for it.
    Engine::GameObject* below = &popupView.GetGameObject();
    while (below->Parent() && below->Parent() != &GetGameObject()) below = below->Parent();
    // The climb ended at the manager's direct child that holds the popup, so the whole branch
    // moves and not just the popup within its own parent.
    below->SetAsLastSibling();
    openPopupViews_.emplace_back(&popupView);
    queue().QueueCoroutine(OpenPopupFinalizeCo(&popupView));
    log().Debug("OpenPopup of " + popupView.ToString() + ". Now " + std::to_string(openPopupViews_.size()) +
                " popups open.");
}

void PopupManager::QueuePopup(PopupView& popupView) {
    // Popups that are still closing do not count, so a popup asked for during the last closing
    // animation opens at once and its routine waits in the coroutine queue.
    if (openPopupViews_.empty()) {
        OpenPopup(popupView);
        return;
    }
    if (Contains(queuedPopupViews_, popupView)) {
        // Once is enough: the popup would otherwise open a second time right after it closes.
        log().Debug(popupView.FullTypeName() + " already queued!");
        return;
    }
    queuedPopupViews_.emplace_back(&popupView);
}

Engine::Routine PopupManager::OpenPopupFinalizeCo(Engine::Ref<PopupView> popupView) {
    const auto* mainView = MainView::instance();
    const bool inLevel = mainView && mainView->state == MainView::State::Level;
    // Only a lone popup outside a level gets the screenshot; inside a level the scene stays live
    // behind it.
    if (openPopupViews_.size() == 1 && !inLevel) co_await ReplaceBackgroundWithScreenshotCo();
    if (!popupView) co_return;

    popupView->Open();
    onOpenPopup_.Invoke(*popupView);
    co_await popupView->AnimateOpenCo();
    co_await Engine::NextFrame{};
    if (!popupView) co_return;

    // Listeners and the tutorial hear of the opening only after the animation and one more frame,
    // when the popup has finished its own step.
    popupView->OpenFinished();
    onOpenPopupFinished_.Invoke(*popupView);
    Tutorial::Trigger(TutorialTrigger::OpenPopup, std::make_shared<OpenPopupTutorialParameters>(popupView->popupName()));
    log().Debug("OpenPopup finalized " + popupView->ToString() + ". Now " + std::to_string(openPopupViews_.size()) +
                " popups open.");
}

Engine::Routine PopupManager::ReplaceBackgroundWithScreenshotCo() {
    if (backdropShown_) co_return;
    fadeInBackground = true;
    // Frozen while the frame behind the popups is drawn and read; put back on every path,
    // also when this routine is stopped halfway.
    Shared::View::TimeScaleGuard frozen(0);
    // The screen is read at the end of the frame, once everything in it has been drawn.
    co_await Engine::WaitForEndOfFrame{};

    log().Debug("Replace Background With Screenshot");
    FreeScreenshot();
    if (auto* app = Engine::Application::Current()) screenshotTexture_ = app->CaptureScreenTexture();
    if (screenshotRawImage_) {
        screenshotRawImage_->pixels = screenshotTexture_;
        // Without a captured texture the image stays off, but the backdrop still counts as shown
        // so that ReenableBackgroundCo undoes the hiding below.
        screenshotRawImage_->SetEnabled(screenshotTexture_ != nullptr);
    }
    backdropShown_ = true;
    SetBackdropAlpha(1);
    // The screenshot gets a frame on screen before the objects behind it are switched off, so they
    // do not vanish with nothing in their place.
    co_await Engine::NextFrame{};

    frozen.Restore();
    std::vector<Engine::Ref<DeactivateOnPopup>> markers;
    // Handles are collected first because switching an object off may change the list being
    // walked.
    for (auto* marker : DeactivateOnPopup::Enabled()) markers.emplace_back(marker);
    for (const auto& marker : markers) marker->GetGameObject().SetActive(false);
    deactivateOnPopupComponents_ = std::move(markers);
    // Only those that were on: a canvas switched off for its own reasons stays off after.
    for (auto* marker : HideCanvasOnPopup::Enabled())
        if (auto* canvas = marker->GetGameObject().GetComponent<Engine::Canvas>(); canvas && canvas->Enabled()) {
            canvas->SetEnabled(false);
            canvasesHiddenForBackdrop_.emplace_back(canvas);
        }
}

void PopupManager::ClosePopup(PopupView& popupView) {
    if (!IsPopupOpen(popupView)) throw std::logic_error(popupView.ToString() + " not open!");
    // From here the popup no longer counts as open, though its animation is still to come. It may
    // therefore be opened again before the closing routine ends.
    Remove(openPopupViews_, popupView);
    closingPopupViews_.emplace_back(&popupView);
    popupView.CloseBegan();
    log().Debug("Closed Popup " + popupView.ToString());
    // The same queue as for opening, so closing a popup right after opening it still plays the two
    // in that order.
    queue().QueueCoroutine(ClosePopupFinalizeCo(&popupView));
}

void PopupManager::ClosePopup(Engine::GameObject& gameObject) {
    // The search begins at the object itself, so a button deep inside a popup can pass its own
    // object, and the nearest popup above it is closed.
    for (Engine::GameObject* at = &gameObject; at; at = at->Parent()) {
        if (auto* view = at->GetComponent<PopupView>()) {
            ClosePopup(*view);
            return;
        }
    }
    throw std::logic_error("PopupView not found!");
}

void PopupManager::CloseAllPopups() {
    // The waiting popups go first; otherwise the routine closing the last open popup would open
    // the next of them.
    if (!queuedPopupViews_.empty()) {
        Engine::Services::Log().Info("Skipping queued popups!");
        queuedPopupViews_.clear();
    }
    while (PopupView* topmost = topmostPopupView()) {
        try {
            topmost->Close();
        } catch (const std::exception& e) {
            // A throwing Close is only logged, and the check below still closes the popup if it is
            // open.
            log().Exception(e);
        }
        // A Close override that forgot the base step would keep the popup open and this loop
        // would never end: such a popup is closed here instead.
        if (IsPopupOpen(*topmost)) {
            log().Error(topmost->ToString() + " did not close itself - closing it");
            ClosePopup(*topmost);
        }
    }
    // Handles of popups that went with their scene are dropped too.
    std::erase_if(openPopupViews_, [](const auto& ref) { return !ref; });
}

Engine::Routine PopupManager::HideAfterFrameCo(Engine::Ref<PopupView> popupView) {
    co_await Engine::NextFrame{};
    // Opened again meanwhile: its new open finalisation has shown it, so it stays.
    if (popupView && !IsPopupOpen(*popupView)) popupView->SetVisible(false);
}

Engine::Routine PopupManager::ClosePopupFinalizeCo(Engine::Ref<PopupView> popupView) {
    if (popupView) {
        onClosePopup_.Invoke(*popupView);
        co_await popupView->AnimateCloseCo();
    }
    if (popupView) {
        popupView->CloseFinished();
        // Runs on its own, so the frame it waits does not hold up the rest of the closing.
        StartRoutine(HideAfterFrameCo(popupView));
        Remove(closingPopupViews_, *popupView);
        onClosePopupFinished_.Invoke(*popupView);
    }
    std::erase_if(closingPopupViews_, [](const auto& ref) { return !ref; });
    Tutorial::Trigger(TutorialTrigger::ClosePopup, nullptr);
    log().Debug(std::to_string(openPopupViews_.size()) + " popups open");
    // With another popup still open, the layer order, the waiting popups and the backdrop are left
    // as they are. Only the closing that empties the open list goes on.
    if (!openPopupViews_.empty()) co_return;

    topmostLayerOrder_ = 0;
    // The next popup opens before the background is restored, so the screenshot already shown
    // stays up and is not taken again.
    if (!queuedPopupViews_.empty()) {
        Engine::Ref<PopupView> next = queuedPopupViews_.front();
        queuedPopupViews_.pop_front();
        if (next) OpenPopup(*next);
        co_return;
    }
    co_await ReenableBackgroundCo();
    // Runs them one at a time in the order they were added. Each leaves the list before it runs,
    // so one that adds another routine has that run in the same pass.
    while (!coroutinesAfterAllClosed_.empty()) {
        Engine::Routine next = std::move(coroutinesAfterAllClosed_.front());
        coroutinesAfterAllClosed_.pop_front();
        co_await std::move(next);
    }
}

void PopupManager::QueueCoroutineAfterAllClosed(Engine::Routine routine) {
    // Nothing starts here: the routine waits for the next closing that leaves no popup open or
    // queued.
    coroutinesAfterAllClosed_.push_back(std::move(routine));
}

Engine::Routine PopupManager::ReenableBackgroundCo() {
    // No backdrop was put up for popups opened inside a level, so there is nothing to restore.
    if (!backdropShown_) co_return;
    if (deactivateOnPopupComponents_) {
        for (const auto& marker : *deactivateOnPopupComponents_)
            if (marker) marker->GetGameObject().SetActive(true);
        deactivateOnPopupComponents_.reset();
    }
    // The list is emptied as it is taken, so the next backdrop starts with none. It holds only
    // canvases that were on before.
    for (const auto& canvas : std::exchange(canvasesHiddenForBackdrop_, {}))
        if (canvas) canvas->SetEnabled(true);
    // The scene is already active again underneath, so lowering the alpha uncovers it. Halfway
    // through the fade the alpha is 0.5; with the flag off the screenshot disappears in one step.
    if (fadeInBackground) {
        const double start = Engine::Time::GameTime();
        while (Engine::Time::GameTime() - start < BACKGROUND_FADE_SECONDS) {
            SetBackdropAlpha(1 - static_cast<float>((Engine::Time::GameTime() - start) / BACKGROUND_FADE_SECONDS));
            co_await Engine::NextFrame{};
        }
    }
    // The loop ends without setting exactly 0, so the last value is set here, before the image is
    // released.
    SetBackdropAlpha(0);
    backdropShown_ = false;
    FreeScreenshot();
}

void PopupManager::SetBackdropAlpha(float alpha) {
    // The value is kept even when there is no image to apply it to.
    backdropAlpha_ = alpha;
    if (screenshotRawImage_) Shared::View::Utils::GameObjectUtil::SetAlpha(screenshotRawImage_.Get(), alpha);
}

// Both the image and the manager hold the texture, so both let go of it. Calling this with nothing
// captured does no harm, as the first capture and OnDestroy may do.
void PopupManager::FreeScreenshot() {
    if (screenshotRawImage_) {
        screenshotRawImage_->pixels.reset();
        screenshotRawImage_->SetEnabled(false);
    }
    screenshotTexture_.reset();
}

}  // namespace Tavorin::Tessaro::Main::View
