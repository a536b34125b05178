/*
 * Carries a popup through its life in steps. Waking finds the cover and the close button, opening
 * shows the popup with its touches blocked, and the end of the opening unblocks them unless a
 * close has begun. Whether the popup is open or closing is asked of the manager, while flags kept
 * here track a single opening. Content and cover fade separately, and sorting orders shift as one
 * block so that the inner layering survives.
 */
#include "Main/View/PopupView.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "Engine/Rendering/AlphaTarget.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/SortingGroup.h"
#include "Engine/Services/Services.h"
#include "Engine/Tweens/Tween.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/PopupManager.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/Utils/GameObjectUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View {

using Shared::View::SortingLayers;
using Shared::View::Utils::GameObjectUtil;

PopupView::PopupView() {
    const auto& defaults = CurrenciesPanel::CurrenciesPanelView::DEFAULT_CURRENCY_VIEW_TYPES();
    visibleCurrencyViewTypes_.insert(defaults.begin(), defaults.end());
    currencyViewTypesWithAddButton_.insert(defaults.begin(), defaults.end());
}

// The parts, the click subscription and the per-opening flags keep their defaults. The click
// handler captures `this`, so a copy has to bind its own, or its button would close the source
// popup.
PopupView::PopupView(const PopupView& other)
    : BaseView(other),
      openPopupAnimationClipName(other.openPopupAnimationClipName),
      moveOnOpenAndClose(other.moveOnOpenAndClose),
      visibleCurrencyViewTypes_(other.visibleCurrencyViewTypes_),
      currencyViewTypesWithAddButton_(other.currencyViewTypesWithAddButton_) {}

void PopupView::Awake() {
    graphicRaycaster_ = &GetGameObject().AddComponent<Engine::GraphicRaycaster>();
    coverImage_.Reset();
    for (const auto& c : popupObject().Components())
        if (dynamic_cast<Engine::AlphaTarget*>(c.get())) {
            // The first graphic on the popup object wins. Only components that pass this cast are
            // stored, which StartCoverFade relies on; with none, the cover fade is skipped.
            coverImage_ = c.get();
            break;
        }
    // Not every popup can be closed by a button.
    SetCloseButtonChild(::Tavorin::Tessaro::Shared::View::OptionalPart(GetGameObject(), Parts::CLOSE_BUTTON));
}

// May run again after the wake step: the old subscription is replaced before the new button is
// bound, so a null child or one without a button ends with no handler.
void PopupView::SetCloseButtonChild(Engine::GameObject* child) {
    closeButtonChild_ = child;
    closeButtonButton_ = child ? child->GetComponent<Engine::Button>() : nullptr;
    closeButtonClick_ = {};
    if (closeButtonButton_) closeButtonClick_ = closeButtonButton_->OnClick().Subscribe([this] { ClosePressed(); });
}

void PopupView::PlayManagerSound(bool opening) {
    auto* manager = PopupManager::instance();
    auto* audio = Shared::View::AudioManager::instance();
    if (manager && audio) audio->PlayEffectSound(opening ? manager->openSound : manager->closeSound, 1);
}

// A view without a parent stands for itself, so showing, hiding and sorting then act on its own
// object.
Engine::GameObject& PopupView::popupObject() const {
    Engine::GameObject* parent = GetGameObject().Parent();
    return parent ? *parent : GetGameObject();
}

void PopupView::Open() {
    SetVisible(true);
    if (!graphicRaycaster_)
        throw std::logic_error("No graphicRaycaster in " + popupName() + ". Did you forget to call base.Awake()?");
    graphicRaycaster_->SetEnabled(false);
    opening_ = true;
    acted_ = false;
    // Cleared for each opening; left set from the last close, it would make OpenFinished keep the
    // touches off.
    closeBegan_ = false;
}

void PopupView::OpenFinished() {
    // A popup closed while it was still opening keeps its touches off.
    if (graphicRaycaster_ && !closeBegan_) graphicRaycaster_->SetEnabled(true);
    opening_ = false;
}

void PopupView::CloseBegan() {
    if (graphicRaycaster_) graphicRaycaster_->SetEnabled(false);
    closeBegan_ = true;
}

bool PopupView::canAct() const { return !acted_ && isOpen() && !isClosing(); }

bool PopupView::ActOnce() {
    if (!canAct()) return false;
    // Marked before the caller does its work, so a second press arriving meanwhile is refused
    // until Open or AllowActAgain clears the flag.
    acted_ = true;
    return true;
}

void PopupView::Close() {
    if (auto* manager = PopupManager::instance()) manager->ClosePopup(*this);
}

void PopupView::ClosePressed() {
    Close();
    PlayManagerSound(false);
}

void PopupView::StartCoverFade(float from, float to, float duration) {
    if (!coverImage_) return;
    // Only the cover's own graphic fades here; the content fades through the view's object.
    auto* graphic = dynamic_cast<Engine::AlphaTarget*>(coverImage_.Get());
    graphic->SetAlpha(from);
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(GameObjectUtil::CrossFadeGraphicAlphaCo(coverImage_, from, to, duration));
}

Engine::Routine PopupView::AnimateOpenCo() {
    const float d = OPEN_DURATION;
    PlayManagerSound(true);
    if (moveOnOpenAndClose) {
        // Starts 5% of the screen height below its resting place, 50 pixels on a 1000 pixel
        // screen; OutBack carries it slightly past 0 before it settles.
        GetGameObject().GetTransform().SetLocalPosition(
            {0, PixelsToLocal(-0.05f * static_cast<float>(Engine::Screen::Height())), 0});
        Engine::Tween::MoveLocalY(GetGameObject(), 0, d).SetEase(Engine::Ease::OutBack);
    }
    // Collected once for both: the cover's fade in between changes no hierarchy, and a popup of
    // fifty rows took a tenth of its opening frame to walk.
    auto graphics = GameObjectUtil::CollectGraphics(GetGameObject());
    GameObjectUtil::ApplyAlpha(graphics, 0);
    StartCoverFade(0, 1, 0.5f * d);
    co_await GameObjectUtil::FadeCo(std::move(graphics), 0, 1, 0.25f * d);
    // Fills up the rest of OPEN_DURATION: 0.125 s of fade plus 0.375 s of waiting make the 0.5 s
    // that the move takes, while the cover is done after 0.25 s.
    co_await Engine::WaitForSeconds{0.75f * d};
}

Engine::Routine PopupView::AnimateCloseCo() {
    const float d = CLOSE_DURATION;
    if (moveOnOpenAndClose) Engine::Tween::MoveLocalY(GetGameObject(), PixelsToLocal(80), d);
    GameObjectUtil::SetAlpha(GetGameObject(), 1);
    StartCoverFade(1, 0, d);
    co_await GameObjectUtil::CrossFadeAlphaCo(&GetGameObject(), 1, 0, d);
}

// Converts through world units: 80 pixels at 0.01 units per pixel under a parent scaled by 2 give
// 80 * 0.01 / 2 = 0.4. Without a main camera a pixel counts as one unit, and a parent scale of 0
// counts as 1 to avoid dividing by zero.
float PopupView::PixelsToLocal(float pixels) const {
    const Engine::Camera* camera = Engine::Camera::Main();
    const float unitsPerPixel = camera ? camera->WorldUnitsPerPixel() : 1;
    const Engine::GameObject* parent = GetGameObject().Parent();
    const float parentScale = parent ? parent->GetTransform().LossyScale().y : 1;
    return pixels * unitsPerPixel / (parentScale != 0 ? parentScale : 1);
}

void PopupView::SetVisible(bool visible) { popupObject().SetActive(visible); }

void PopupView::SetVisibleCurrencyViewTypes(const CurrenciesPanel::CurrencyViewTypes* types) {
    visibleCurrencyViewTypes_.clear();
    if (types) visibleCurrencyViewTypes_.insert(types->begin(), types->end());
}

void PopupView::SetCurrencyViewTypesWithAddButton(const CurrenciesPanel::CurrencyViewTypes* types) {
    currencyViewTypesWithAddButton_.clear();
    if (types) currencyViewTypesWithAddButton_.insert(types->begin(), types->end());
}

Engine::Renderer* PopupView::RootRenderer() const { return popupObject().GetComponent<Engine::Renderer>(); }

// The shift is measured from the root's present order: with the root at 10, a child at 12 and 30
// asked for, it is 20, the child lands on 32 and 32 is returned. Asking for 30 again shifts by 0.
int PopupView::UpdateLayerOrders(int topmostLayerOrder) {
    const Engine::Renderer* root = RootRenderer();
    const int shift = topmostLayerOrder - (root ? root->sortingOrder : 0);
    int highest = -1;
    const auto lift = [&](auto* sorted) {
        if (sorted->sortingLayerName != SortingLayers::POPUPS) return;
        sorted->sortingOrder += shift;
        highest = std::max(highest, sorted->sortingOrder);
    };
    // Canvases are renderers, so this covers the canvases and every other renderer; a sorting
    // group draws its block at its own order and must move with them.
    for (auto* renderer : popupObject().GetComponentsInChildren<Engine::Renderer>(true)) lift(renderer);
    for (auto* group : popupObject().GetComponentsInChildren<Engine::SortingGroup>(true)) lift(group);
    return highest;
}

// Only the root's layer is checked; a child on another layer passes here, and UpdateLayerOrders
// leaves its order alone.
bool PopupView::CheckSortingLayer() const {
    const Engine::Renderer* root = RootRenderer();
    if (!root) {
        Engine::Services::Log().Error(ToString() + " has no Canvas!");
        return false;
    }
    if (root->sortingLayerName != SortingLayers::POPUPS) {
        Engine::Services::Log().Error(ToString() + " is not on Popups layer but on " + root->sortingLayerName);
        return false;
    }
    return true;
}

bool PopupView::isOpen() const {
    const auto* manager = PopupManager::instance();
    return manager && manager->IsPopupOpen(*this);
}

bool PopupView::isClosing() const {
    const auto* manager = PopupManager::instance();
    return manager && manager->IsPopupClosing(*this);
}

bool PopupView::closeButtonActive() const {
    return GetGameObject().ActiveInHierarchy() && closeButtonChild_ && closeButtonChild_->ActiveInHierarchy();
}

}  // namespace Tavorin::Tessaro::Main::View
