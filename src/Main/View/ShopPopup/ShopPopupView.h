#pragma once
// The shop: bundles and diamond packs for real money. At first it shows two of each kind, chosen
// around the largest pack the player ever bought; "More" slides the rest in from the right. The
// starter bundle "Pack0" is for players who never bought, "Pack0b" for those who did. The shown
// items stack from the top of the list, which scrolls once More has revealed them all.
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Main/View/ShopPopup/ShopItemView.h"

namespace Tavorin::Tessaro::Main::View::ShopPopup {

class ShopPopupView final : public PopupView {
public:
    // The close button sits on the title bar; the items and the More button, last, in the list's
    // content.
    struct Parts : PopupView::Parts {
        static constexpr const char* SHOP_TITLE_BAR = "ShopTitleBar";
        static constexpr const char* PACKAGES_CONTAINER = "PackagesContainer";
        static constexpr const char* CONTENT = "Content";
        static constexpr const char* MORE_BUTTON = "MoreButton";
    };
    // The starter bundles of non-payers and of payers.
    static constexpr const char* NON_PAYER_PACK = "Pack0";
    static constexpr const char* PAYER_PACK = "Pack0b";
    // The gap between two stacked items, and above the first.
    static constexpr float ITEM_SPACING = 24;

    ShopPopupView();

    void Open() override;
    // Hides More and slides in every valid item that is hidden.
    void MorePressed();
    // "Pack0" only for non-payers, "Pack0b" only for payers, every other item always.
    bool IsValidShopItemView(const ShopItemView& view) const;

    bool isPayer() const { return isPayer_; }
    const std::vector<Engine::Ref<ShopItemView>>& shopItemViews() const { return shopItemViews_; }
    Engine::Button* moreButtonButton() const { return moreButtonButton_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    // The pack choice: hides the invalid items and shows two of each kind.
    void InitShopItemViews();
    // Stacks the active items and the More button from the top and sizes the list to them.
    void LayOutContent();

    std::vector<Engine::Ref<ShopItemView>> shopItemViews_;
    Engine::Ref<Engine::GameObject> contentChild_;
    Engine::Ref<Engine::Button> moreButtonButton_;
    Engine::Subscription moreClick_;
    bool isPayer_ = false;
};

}  // namespace Tavorin::Tessaro::Main::View::ShopPopup
