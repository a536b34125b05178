/*
 * Sells one type of power-up for diamonds or coins and, where the item allows it, gives some for a
 * watched video. Awake finds the parts and one picture per power-up, and Open then sets them up
 * for the type chosen by the opener. While the popup is enabled, a repeating check switches the
 * free button with the availability of a video. The video's answer can arrive after the popup has
 * closed or opened again, so each opening has a number that the answer is compared with.
 */
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"

#include <stdexcept>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/VideoAds/VideoAdsManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<BuyPowerUpPopupView>(); }
constexpr const char* CHECK_VIDEO = "CheckVideo";

using Shared::Model::VideoAds::VideoAdsManager;
using Shared::Model::VideoAds::VideoAdsShowReason;

using ::Tavorin::Tessaro::Shared::View::RequirePart;
}  // namespace

void BuyPowerUpPopupView::Awake() {
    PopupView::Awake();
    titleText_ = RequirePart<Engine::TextLabel>(*this, Parts::TITLE);
    descriptionText_ = RequirePart<Engine::TextLabel>(*this, Parts::DESCRIPTION);
    purchaseContentValueText_ = RequirePart<Engine::TextLabel>(*this, {Parts::PURCHASE_CONTENT, Parts::VALUE});
    powerUpsChildren_.clear();
    Engine::GameObject* pictures = RequirePart(*this, {Parts::PURCHASE_CONTENT, Parts::POWER_UPS});
    for (PowerUp* each : PowerUp::FindAll()) {
        const std::string name = Shared::Model::EnumUtil::Name(each->type());
        Engine::GameObject* child = pictures ? pictures->FindChild(name) : nullptr;
        // A power-up without a picture of its name stops the waking with an exception, so a new
        // type needs its picture in the layout as well.
        if (!child) throw std::runtime_error(name + " missing!");
        powerUpsChildren_[each->type()] = child;
    }
    if (auto* button = RequirePart(*this, {Parts::BUTTONS, Parts::PAY_BUTTON})) {
        buttonButton_ = RequirePart<Engine::Button>(*this, *button, {});
        buttonTextText_ = RequirePart<Engine::TextLabel>(*this, *button, Parts::TEXT);
        // Remembers the place the pay button has in the layout beside the free button, because
        // Open moves it when there is no free button.
        if (auto* rect = button->GetComponent<Engine::RectTransform>()) payButtonX_ = rect->anchoredPosition.x;
        diamondIcon_ = RequirePart(*this, *button, {Parts::ICONS, Parts::DIAMOND_ICON});
        coinIcon_ = RequirePart(*this, *button, {Parts::ICONS, Parts::COIN_ICON});
        // The pay button shows a diamond or a coin, so its video icon is switched off once here
        // and Open leaves it alone.
        if (auto* video = RequirePart(*this, *button, {Parts::ICONS, Parts::VIDEO_ICON})) video->SetActive(false);
    }
    buttonFreeChild_ = RequirePart(*this, {Parts::BUTTONS, Parts::FREE_BUTTON});
    if (auto* free = buttonFreeChild_.Get()) {
        buttonFreeButton_ = RequirePart<Engine::Button>(*this, *free, {});
        buttonFreeActiveAmountText_ =
            RequirePart<Engine::TextLabel>(*this, *free, {Parts::FREE_ACTIVE, Parts::FREE_AMOUNT});
    }
    if (auto* button = buttonButton_.Get()) buttonClick_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
    if (auto* button = buttonFreeButton_.Get()) buttonFreeClick_ = button->OnClick().Subscribe([this] { ButtonFreePressed(); });
}

void BuyPowerUpPopupView::OnEnable() {
    PopupView::OnEnable();
    // The first check has no delay, so the button is right as soon as the popup is enabled and not
    // one interval later.
    InvokeRepeating(CHECK_VIDEO, [this] { UpdateFreeButton(); }, 0, VIDEO_CHECK_INTERVAL);
}

void BuyPowerUpPopupView::OnDisable() {
    CancelInvoke(CHECK_VIDEO);
    PopupView::OnDisable();
}

void BuyPowerUpPopupView::UpdateFreeButton() {
    // Before the first Open has set the power-up there is nothing to check, so Open calls this
    // again at its end.
    if (!powerUp_ || powerUp_->videoAmount() <= 0) return;
    if (auto* button = buttonFreeButton_.Get())
        button->SetInteractable(VideoAdsManager::instance().IsVideoAdAvailable(VideoAdsShowReason::GetPowerUp));
}

Engine::GameObject* BuyPowerUpPopupView::powerUpChild(PowerUp::Type type) const {
    auto it = powerUpsChildren_.find(type);
    // A type without an entry gives null, as does a picture that no longer exists.
    return it == powerUpsChildren_.end() ? nullptr : it->second.Get();
}

void BuyPowerUpPopupView::Open() {
    // The first opening wakes the popup inside the base's Open, which finds the parts.
    PopupView::Open();
    powerUp_ = &PowerUp::FindByType(powerUpType);
    if (auto* label = titleText_.Get()) label->text = powerUp_->localizedTitle();
    if (auto* label = descriptionText_.Get()) label->text = powerUp_->localizedDescription();
    // Switches off the picture of an earlier opening in the same pass that shows the new one.
    for (auto& [type, child] : powerUpsChildren_)
        if (child) child->SetActive(type == powerUpType);
    if (auto* label = purchaseContentValueText_.Get()) label->text = "x" + std::to_string(powerUp_->purchaseAmount());
    // Diamonds win if both prices are set: 5 diamonds and 300 coins show as 5 with the diamond
    // icon.
    const bool diamonds = powerUp_->diamondsPrice() > 0;
    if (auto* icon = diamondIcon_.Get()) icon->SetActive(diamonds);
    if (auto* icon = coinIcon_.Get()) icon->SetActive(!diamonds);
    if (auto* label = buttonTextText_.Get())
        label->text = std::to_string(diamonds ? powerUp_->diamondsPrice() : powerUp_->coinsPrice());
    const int videoAmount = powerUp_->videoAmount();
    if (auto* free = buttonFreeChild_.Get()) free->SetActive(videoAmount > 0);
    // With a free button the pay button returns to its layout place; alone it moves to x 0. Both
    // cases are set on each opening, since the last one may have moved it.
    if (auto* button = buttonButton_.Get())
        if (auto* rect = button->GetGameObject().GetComponent<Engine::RectTransform>())
            rect->anchoredPosition.x = videoAmount > 0 && buttonFreeChild_ ? payButtonX_ : 0;
    if (auto* label = buttonFreeActiveAmountText_.Get()) label->text = "x" + std::to_string(videoAmount);
    videoPending_ = false;
    // A new number makes the answer to a video from an earlier opening harmless to this one, and
    // the cleared flag above lets a new video start.
    ++openings_;
    UpdateFreeButton();
}

void BuyPowerUpPopupView::ButtonPressed() {
    if (!powerUp_ || !canAct()) return;
    // Purchase comes before ActOnce, so a refused one leaves the popup open and the button ready
    // for another try.
    if (powerUp_->Purchase()) {
        log().Debug("Purchased " + Shared::Model::EnumUtil::Name(powerUp_->type()));
        ActOnce();
        Close();
        return;
    }
    auto* mainView = MainView::instance();
    if (!mainView) return;
    if (powerUp_->diamondsPrice() > 0) {
        mainView->OpenShopPopup();
    } else {
        // A price of 300 with 120 coins held asks for the missing 180. No callback goes along, so
        // once the coins are bought the player presses the button again.
        const int missing = powerUp_->coinsPrice() - Shared::Model::Currencies::Currency::coins().value();
        mainView->OpenBuyMissingCoinsPopup(missing, {});
    }
}

void BuyPowerUpPopupView::GiveEnoughCoins() {
    using Shared::Model::Currencies::Currency;
    // Works before the popup has been opened too, by looking the power-up up from the type set by
    // the opener.
    const PowerUp& sold = powerUp_ ? *powerUp_ : PowerUp::FindByType(powerUpType);
    const int missing = sold.coinsPrice() - Currency::coins().value();
    // Only a shortfall is filled: with a price of 300, 120 coins grow by 180, while 350 give -50
    // and stay untouched.
    if (missing > 0) Currency::coins().Increase(missing, Currency::IncreaseReason::Tutorial);
}

void BuyPowerUpPopupView::ButtonFreePressed() {
    if (!powerUp_ || !canAct() || videoPending_ || powerUp_->videoAmount() <= 0) return;
    // Set before the ad is requested, so an answer that comes during the call can still clear it.
    videoPending_ = true;
    // The answer gets its own copies of the power-up and the opening number, because the popup's
    // members may have changed or gone by then.
    PowerUp* powerUp = powerUp_;
    Engine::Ref<BuyPowerUpPopupView> self(this);
    const int opening = openings_;
    VideoAdsManager::instance().ShowVideoAd(VideoAdsShowReason::GetPowerUp, [self, powerUp, opening](bool completed) {
        // A video watched to its end earns its power-ups even when the popup went meanwhile.
        if (completed) powerUp->VideoWatched();
        BuyPowerUpPopupView* popup = self.Get();
        // A later opening is not this video's to close.
        if (!popup || popup->openings_ != opening) return;
        // Cleared after an unfinished video as well, so the player can try again in the same
        // opening.
        popup->videoPending_ = false;
        // If the popup has already acted, by a purchase for example, it must not be closed again;
        // the reward was given above all the same.
        if (!completed || !popup->canAct()) return;
        log().Debug("Video watched for " + Shared::Model::EnumUtil::Name(powerUp->type()));
        popup->ActOnce();
        popup->Close();
    });
}

}  // namespace Tavorin::Tessaro::Main::View::BuyPowerUpPopup
