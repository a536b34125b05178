#pragma once
// A full-screen gift box that opens to show a diamonds shop item with its extra items (hours of
// unlimited energy, power-ups) and credits it once the box has opened; a tap anywhere then
// closes it. The opener picks one of four box designs by `giftIndex`.
//
// A gift that breaks the rules below is logged as an error but still opens, is still
// delivered and can still be closed: box 1 stands in for an index outside 1 to 4, and what
// cannot be shown gets no present. The prize it stands for is never lost to broken data.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Main/View/PopupView.h"
#include "Shared/Model/PowerUps/PowerUp.h"

namespace Tavorin::Tessaro::Main::Model::Shop {
class CurrencyShopItem;
}

namespace Tavorin::Tessaro::Main::View::OpenGiftPopup {

class OpenGiftPopupView final : public PopupView {
public:
    using PowerUpType = ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::Type;

    static constexpr int MAX_GIFT_INDEX = 4;
    static constexpr const char* OPEN_GIFT_STATE = "OpenGift";
    // GIFT_BOX 1 to MAX_GIFT_INDEX; each present shows its amount in VALUE/VALUE; PRESENTS
    // holds the energy's present and one per power-up, PRESENT_POWER_UP and the type's name.
    struct Parts : PopupView::Parts {
        static constexpr const char* CLICK_COVER = "ClickCover";
        static constexpr const char* CONTINUE_TEXT = "ContinueText";
        static constexpr const char* GIFT_BOX = "GiftBox";
        static constexpr const char* PRESENT_DIAMONDS = "PresentDiamonds";
        static constexpr const char* PRESENTS = "Presents";
        static constexpr const char* PRESENT_ENERGY = "PresentEnergy";
        static constexpr const char* PRESENT_POWER_UP = "PresentPowerup";
        static constexpr const char* VALUE = "Value";
    };

    // Set by the opener.
    Main::Model::Shop::CurrencyShopItem* currencyShopItem = nullptr;
    int giftIndex = 1;
    // Between the centres of two presents in the row below the box, in canvas units.
    float presentSpacing = 150;

    OpenGiftPopupView();
    OpenGiftPopupView(const OpenGiftPopupView& other)
        : PopupView(other),
          currencyShopItem(other.currencyShopItem),
          giftIndex(other.giftIndex),
          presentSpacing(other.presentSpacing) {}

    void Open() override;
    void OpenFinished() override;
    Engine::Routine AnimateOpenCo() override;

    // Shows `child` with `value` in its "Value/Value" label, or hides it without a value.
    void SetValue(Engine::GameObject* child, const std::optional<std::string>& value) const;

    bool delivered() const { return delivered_; }
    Engine::GameObject* clickCoverChild() const { return clickCoverChild_.Get(); }
    Engine::Button* clickCoverButton() const { return clickCoverButton_.Get(); }
    Engine::GameObject* continueTextChild() const { return continueTextChild_.Get(); }
    Engine::GameObject* presentDiamondsChild() const { return presentDiamondsChild_.Get(); }
    Engine::GameObject* presentEnergyChild() const { return presentEnergyChild_.Get(); }
    Engine::GameObject* powerUpPresent(PowerUpType type) const;
    Engine::GameObject* giftBox(int index) const;

protected:
    void Awake() override;

private:
    void ShowItem();
    // The shown presents side by side, centred, so a gift of one present has no gaps.
    void LayOutPresents();
    void Deliver();

    bool delivered_ = false;
    Engine::Ref<Engine::GameObject> clickCoverChild_;
    Engine::Ref<Engine::Button> clickCoverButton_;
    Engine::Subscription clickCoverClick_;
    Engine::Ref<Engine::GameObject> continueTextChild_;
    Engine::Ref<Engine::GameObject> presentDiamondsChild_;
    Engine::Ref<Engine::GameObject> presentEnergyChild_;
    std::map<PowerUpType, Engine::Ref<Engine::GameObject>> powerUpPresentsChildren_;
    std::vector<Engine::Ref<Engine::GameObject>> giftBoxes_;
    Engine::Ref<Engine::Animator> animator_;
};

}  // namespace Tavorin::Tessaro::Main::View::OpenGiftPopup
