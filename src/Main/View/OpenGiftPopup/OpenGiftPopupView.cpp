/*
 * Shows a gift box that opens onto its presents, then delivers the gift. Open fills and spaces the
 * presents and holds the box at the start of its clip, AnimateOpenCo lets the clip run after the
 * base opening, and OpenFinished delivers the item and lets the player close. currencyShopItem and
 * giftIndex have to be set before Open, because the display is filled only there.
 */
#include "Main/View/OpenGiftPopup/OpenGiftPopupView.h"

#include <exception>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Rendering/TextLabel.h"
#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Main/Model/Shop/ShopItem.h"
#include "Main/View/Common/AnimationWaits.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::OpenGiftPopup {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() { return ::Tavorin::Tessaro::Shared::Model::Log::Of<OpenGiftPopupView>(); }

std::string PresentName(OpenGiftPopupView::PowerUpType type) {
    return OpenGiftPopupView::Parts::PRESENT_POWER_UP + ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(type);
}
}  // namespace

OpenGiftPopupView::OpenGiftPopupView() {
    moveOnOpenAndClose = false;
    SetVisibleCurrencyViewTypes(nullptr);
}

void OpenGiftPopupView::Awake() {
    PopupView::Awake();
    auto& self = GetGameObject();
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    clickCoverChild_ = RequirePart(*this, Parts::CLICK_COVER);
    if (auto* cover = clickCoverChild_.Get()) clickCoverButton_ = RequirePart<Engine::Button>(*this, *cover, {});
    if (auto* button = clickCoverButton_.Get()) clickCoverClick_ = button->OnClick().Subscribe([this] { ClosePressed(); });
    continueTextChild_ = RequirePart(*this, Parts::CONTINUE_TEXT);
    presentDiamondsChild_ = RequirePart(*this, Parts::PRESENT_DIAMONDS);
    if (auto* presents = RequirePart(*this, Parts::PRESENTS)) {
        presentEnergyChild_ = RequirePart(*this, *presents, Parts::PRESENT_ENERGY);
        // A type whose present is not found gets no entry; powerUpPresent then returns null and
        // ShowItem logs it.
        for (auto* powerUp : ::Tavorin::Tessaro::Shared::Model::PowerUps::PowerUp::FindAll())
            if (auto* present = RequirePart(*this, *presents, PresentName(powerUp->type())))
                powerUpPresentsChildren_[powerUp->type()] = present;
    }
    // A box that is not found still takes its place as an empty reference, so the later boxes keep
    // their numbers.
    for (int index = 1; index <= MAX_GIFT_INDEX; ++index)
        giftBoxes_.emplace_back(RequirePart(*this, Parts::GIFT_BOX + std::to_string(index)));
    animator_ = self.GetComponent<Engine::Animator>();
}

Engine::GameObject* OpenGiftPopupView::powerUpPresent(PowerUpType type) const {
    const auto found = powerUpPresentsChildren_.find(type);
    return found == powerUpPresentsChildren_.end() ? nullptr : found->second.Get();
}

// Indexes start at 1: giftBox(1) is element 0, while 0 or a number past the list gives null.
Engine::GameObject* OpenGiftPopupView::giftBox(int index) const {
    return index >= 1 && index <= static_cast<int>(giftBoxes_.size()) ? giftBoxes_[static_cast<std::size_t>(index - 1)].Get() : nullptr;
}

// A value shows the child and writes its text; no value hides the child, which is how ShowItem
// clears presents from an earlier gift.
void OpenGiftPopupView::SetValue(Engine::GameObject* child, const std::optional<std::string>& value) const {
    if (!child) return;
    child->SetActive(value.has_value());
    if (!value) return;
    if (auto* text = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(*this, *child,
                                                                                      {Parts::VALUE, Parts::VALUE}))
        text->text = *value;
}

void OpenGiftPopupView::Open() {
    PopupView::Open();
    delivered_ = false;
    // Disabled until OpenFinished, so a tap on the cover cannot close the popup before the gift is
    // delivered.
    if (auto* button = clickCoverButton_.Get()) button->SetInteractable(false);
    if (auto* text = continueTextChild_.Get()) text->SetActive(false);
    ShowItem();
    // Has to follow ShowItem, since only the presents it left active get a place.
    LayOutPresents();
    // The box waits closed at the start of its opening until the popup has faded in.
    if (auto* animator = animator_.Get()) {
        ::Tavorin::Tessaro::Shared::View::Utils::AnimatorUtil::Play(
            *animator, ::Tavorin::Tessaro::Shared::View::Utils::AnimatorUtil::BASE_LAYER, OPEN_GIFT_STATE, 0);
        // Has to come before the animator is switched off; from then on the clip stands still
        // until AnimateOpenCo enables it.
        animator->Advance(0);
        animator->SetEnabled(false);
    }
}

void OpenGiftPopupView::ShowItem() {
    const auto* item = currencyShopItem;
    if (!item) log().Error("No gift item to show");

    // Compared by address, so the currency has to be the shared diamonds object itself; a missing
    // item or another currency hides the diamonds.
    const bool diamonds = item && &item->currency() == &::Tavorin::Tessaro::Shared::Model::Currencies::Currency::diamonds();
    if (item && !diamonds) log().Error("Only diamonds supported!");
    SetValue(presentDiamondsChild_.Get(), diamonds ? std::optional<std::string>(std::to_string(item->amount())) : std::nullopt);

    int shownBox = giftIndex;
    // A bad index still shows a box: 0 or MAX_GIFT_INDEX + 1 is logged and box 1 appears.
    if (giftIndex < 1 || giftIndex > MAX_GIFT_INDEX) {
        log().Error("Invalid giftIndex: " + std::to_string(giftIndex));
        shownBox = 1;
    }
    for (int index = 1; index <= MAX_GIFT_INDEX; ++index)
        if (auto* box = giftBox(index)) box->SetActive(index == shownBox);

    // Hidden before the check for a missing item, so a reused popup does not show presents from
    // last time.
    SetValue(presentEnergyChild_.Get(), std::nullopt);
    for (const auto& [type, present] : powerUpPresentsChildren_) SetValue(present.Get(), std::nullopt);
    if (!item) return;

    for (const std::string& name : item->additionalItems()) {
        const auto* energy = dynamic_cast<const Main::Model::Shop::InfiniteEnergyShopItem*>(Main::Model::Shop::ShopItem::FindByName(name));
        if (!energy) {
            log().Error("Unsupported additionalItem: " + name);
            continue;
        }
        // The division keeps whole hours: 120 minutes read "2h".
        SetValue(presentEnergyChild_.Get(), std::to_string(energy->minutes() / 60) + "h");
    }
    for (const auto& powerUp : item->powerUps()) {
        if (auto* present = powerUpPresent(powerUp.type))
            SetValue(present, std::to_string(powerUp.amount));
        else
            log().Error("No present for the power-up " + ::Tavorin::Tessaro::Shared::Model::EnumUtil::Name(powerUp.type));
    }
}

void OpenGiftPopupView::LayOutPresents() {
    std::vector<Engine::GameObject*> shown;
    if (auto* energy = presentEnergyChild_.Get(); energy && energy->ActiveSelf()) shown.push_back(energy);
    for (const auto& [type, present] : powerUpPresentsChildren_)
        if (present && present->ActiveSelf()) shown.push_back(present.Get());
    // Centres the presents on 0: three stand at -1, 0 and 1 times presentSpacing, and a single one
    // at 0.
    const float middle = (static_cast<float>(shown.size()) - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float x = (static_cast<float>(i) - middle) * presentSpacing;
        if (auto* rect = shown[i]->GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {x, 0};
        shown[i]->GetTransform().SetLocalPosition({x, 0, 0});
    }
}

Engine::Routine OpenGiftPopupView::AnimateOpenCo() {
    // The popup may be destroyed while the base opening runs, so self has to be tested before the
    // member animator_ is read.
    Engine::Ref<OpenGiftPopupView> self(this);
    co_await PopupView::AnimateOpenCo();
    if (!self || !animator_) co_return;
    animator_->SetEnabled(true);
    // The gift is delivered when the box has opened, at most a second after the clip's end.
    co_await Common::AnimationWaits::WaitUntilFinishedCo(animator_, OPEN_GIFT_STATE);
}

void OpenGiftPopupView::OpenFinished() {
    PopupView::OpenFinished();
    // Comes before the cover is enabled, so the player can only close a popup whose delivery has
    // been attempted.
    Deliver();
    if (auto* button = clickCoverButton_.Get()) button->SetInteractable(true);
    if (auto* text = continueTextChild_.Get()) text->SetActive(true);
}

void OpenGiftPopupView::Deliver() {
    if (delivered_ || !currencyShopItem) return;
    // Set before the attempt, so a delivery that throws is logged and not repeated until Open
    // resets the flag.
    delivered_ = true;
    try {
        currencyShopItem->Deliver();
    } catch (const std::exception& e) {
        log().Error(std::string("Delivering the gift failed: ") + e.what());
    }
}

}  // namespace Tavorin::Tessaro::Main::View::OpenGiftPopup
