/*
 * Decides which offers the shop list shows and stacks them by hand. Waking collects the item views
 * from the content; each opening then settles whether the player is a payer, picks the views to
 * show, brings the More button back and places what is active. Pressing More reveals the remaining
 * valid views and runs the same placement again. Selection and reveal write each object's active
 * flag and the layout reads it, so the layout has to come last.
 */
#include "Main/View/ShopPopup/ShopPopupView.h"

#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/ShopPopup/CurrencyShopItemView.h"
#include "Main/View/ShopPopup/PackChoice.h"
#include "Main/View/ShopPopup/PackShopItemView.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<ShopPopupView>(); }

using ::Tavorin::Tessaro::Shared::View::RequirePart;
using Shared::Model::Store::IapStore;

// There is no default case, so a compiler that checks switches can point out a step added later; a
// value outside the list ends as "?".
const char* StepName(IapStore::InitializeStep step) {
    switch (step) {
        case IapStore::InitializeStep::None: return "None";
        case IapStore::InitializeStep::InitializeStart: return "InitializeStart";
        case IapStore::InitializeStep::InitializeEnd: return "InitializeEnd";
        case IapStore::InitializeStep::HandleInitializeStart: return "HandleInitializeStart";
        case IapStore::InitializeStep::Finished: return "Finished";
        case IapStore::InitializeStep::Error: return "Error";
    }
    return "?";
}

// Shows two views of one kind around the largest purchase; returns the best position.
template <typename View>
int ChooseTwo(const std::vector<View*>& views, int maxPurchased, bool logEachPack) {
    // The amounts keep the order of the views, while order holds indices into them, so ordered[i]
    // belongs to views[order[i]]. With order {2, 0, 1}, position 0 reads amounts[2] and switches
    // views[2].
    std::vector<int> amounts;
    for (const View* view : views) amounts.push_back(view->amount());
    const auto order = PackChoice::OrderByAmount(amounts);
    std::vector<int> ordered;
    for (const auto index : order) ordered.push_back(amounts[index]);
    const int best = PackChoice::BestPosition(ordered, maxPurchased);
    if (logEachPack) log().Debug("bestPackShopItemViewIndex = " + std::to_string(best));
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (logEachPack) log().Debug("orderedPackShopItemViews" + std::to_string(i) + ": " + std::to_string(ordered[i]));
        // Each view is set either way, not only switched on, which hides again what More revealed
        // during an earlier opening.
        views[order[i]]->GetGameObject().SetActive(PackChoice::Shown(static_cast<int>(i), best));
    }
    return best;
}
}  // namespace

ShopPopupView::ShopPopupView() {
    const CurrenciesPanel::CurrencyViewTypes diamonds{typeid(CurrenciesPanel::DiamondsCurrencyView)};
    const CurrenciesPanel::CurrencyViewTypes none{};
    SetVisibleCurrencyViewTypes(&diamonds);
    SetCurrencyViewTypesWithAddButton(&none);
}

void ShopPopupView::Awake() {
    PopupView::Awake();
    SetCloseButtonChild(RequirePart(*this, {Parts::SHOP_TITLE_BAR, Parts::CLOSE_BUTTON}));
    contentChild_ = RequirePart(*this, {Parts::PACKAGES_CONTAINER, Parts::CONTENT});
    shopItemViews_.clear();
    if (auto* content = contentChild_.Get()) {
        for (ShopItemView* view : content->GetComponentsInChildren<ShopItemView>(true)) {
            // Each view sets itself up when it first wakes, the hidden ones too.
            log().Debug("Activating " + view->GetGameObject().Name());
            view->GetGameObject().SetActive(true);
            shopItemViews_.emplace_back(view);
        }
    }
    moreButtonButton_ = RequirePart<Engine::Button>(*this, {Parts::PACKAGES_CONTAINER, Parts::CONTENT, Parts::MORE_BUTTON});
}

void ShopPopupView::Start() {
    if (auto* more = moreButtonButton_.Get()) moreClick_ = more->OnClick().Subscribe([this] { MorePressed(); });
}

// Whole names are compared, so "Pack0b" does not pass as "Pack0". The answer rests on isPayer_,
// which is false until the first opening, so until then the player counts as a non-payer.
bool ShopPopupView::IsValidShopItemView(const ShopItemView& view) const {
    const std::string& name = view.GetGameObject().Name();
    if (name == NON_PAYER_PACK) return !isPayer_;
    if (name == PAYER_PACK) return isPayer_;
    return true;
}

void ShopPopupView::Open() {
    // The first opening wakes the popup inside the base's Open, which finds the items.
    PopupView::Open();
    // Must be known before InitShopItemViews, which reads it through IsValidShopItemView. It is
    // set nowhere else, so a first purchase made while the shop is open swaps the starter bundle
    // only at the next opening.
    isPayer_ = Model::Shop::ShopItem::FindIapCount() > 0;
    InitShopItemViews();
    if (auto* more = moreButtonButton_.Get()) more->GetGameObject().SetActive(true);
    // The shop opens anyway; its store items stay unavailable until the store is up.
    const auto& store = IapStore::instance();
    if (!store.initialized())
        log().Warning(std::string("ShopPopupView: IapStore not initialized, yet. Step: ") + StepName(store.initializeStep()));
    LayOutContent();
}

void ShopPopupView::InitShopItemViews() {
    std::vector<PackShopItemView*> packs;
    std::vector<CurrencyShopItemView*> currencies;
    for (const auto& ref : shopItemViews_) {
        ShopItemView* view = ref.Get();
        if (!view) continue;
        if (!IsValidShopItemView(*view)) {
            view->GetGameObject().SetActive(false);
            continue;
        }
        // A view whose item the catalogue lacks stays off.
        if (!view->shopItem()) continue;
        // A valid view of neither type joins no list, so the choice below leaves its active state
        // alone.
        if (auto* pack = dynamic_cast<PackShopItemView*>(view))
            packs.push_back(pack);
        else if (auto* currency = dynamic_cast<CurrencyShopItemView*>(view))
            currencies.push_back(currency);
    }
    const int maxPurchased = Model::Shop::ShopItem::FindMaxPurchasedIapAmount();
    log().Debug("maxPurchaseIapAmount = " + std::to_string(maxPurchased));
    const int bestPack = ChooseTwo(packs, maxPurchased, true);
    log().Debug("bestPackShopItemViewIndex = " + std::to_string(bestPack));
    const int bestDiamonds = ChooseTwo(currencies, maxPurchased, false);
    log().Debug("bestDiamondsShopItemViewIndex = " + std::to_string(bestDiamonds));
}

void ShopPopupView::MorePressed() {
    if (auto* more = moreButtonButton_.Get()) more->GetGameObject().SetActive(false);
    for (const auto& ref : shopItemViews_)
        if (ShopItemView* view = ref.Get(); view && view->shopItem() && IsValidShopItemView(*view)) view->FadeIn();
    LayOutContent();
}

void ShopPopupView::LayOutContent() {
    Engine::GameObject* content = contentChild_.Get();
    auto* contentRect = content ? content->GetComponent<Engine::RectTransform>() : nullptr;
    if (!contentRect) return;
    // top is the distance from the content's upper edge to the next free place. With heights 200
    // and 100 the first child sits at -(24 + 100) = -124 and top becomes 248; the second sits at
    // -(248 + 50) = -298 and top becomes 372, which is the content's height with one gap below the
    // last child. With nothing active the height is 24.
    float top = ITEM_SPACING;
    for (Engine::GameObject* child : content->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<Engine::RectTransform>();
        if (!rect) continue;
        // Both anchors at one point make sizeDelta.y the child's own height, and the centred pivot
        // is why half of it enters the position. The x position is left alone, since FadeIn moves
        // views sideways.
        rect->anchorMin = rect->anchorMax = {0.5f, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition.y = -(top + rect->sizeDelta.y / 2);
        top += rect->sizeDelta.y + ITEM_SPACING;
    }
    contentRect->sizeDelta.y = top;
    // Back to the top at each opening and after More.
    contentRect->anchoredPosition.y = 0;
    // A list still gliding from an earlier drag would otherwise move away from the top again.
    if (auto* scroll = content->Parent() ? content->Parent()->GetComponent<Engine::ScrollRect>() : nullptr)
        scroll->StopMovement();
}

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
