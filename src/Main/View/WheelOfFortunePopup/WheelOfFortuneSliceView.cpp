/*
 * Shows one prize on a slice of the disc. Awake has to find the parts before Initialize can write
 * the amount and picture through them; the highlight and the win effects work apart from the
 * prize. The parts are held as Refs and checked at use, so a missing one is skipped.
 */
#include "Main/View/WheelOfFortunePopup/WheelOfFortuneSliceView.h"

#include <stdexcept>
#include <string>

#include "Main/Model/Shop/CurrencyShopItem.h"
#include "Main/Model/Shop/InfiniteEnergyShopItem.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup {

using ::Tavorin::Tessaro::Shared::View::RequirePart;

void WheelOfFortuneSliceView::Awake() {
    amountText_ = RequirePart<Engine::TextLabel>(*this, Parts::AMOUNT);
    giftsChild_ = RequirePart(*this, Parts::GIFTS);
    activeSliceChild_ = RequirePart(*this, Parts::ACTIVE_SLICE);
    winExplosion_ = RequirePart<Engine::ParticleSystem>(*this, Parts::WIN_EXPLOSION);
}

// An unsupported prize throws before any widget is touched: the old picture and amount stay,
// though item() already returns the new prize.
void WheelOfFortuneSliceView::Initialize(const WheelOfFortuneItem& item) {
    using Model::Shop::CurrencyShopItem;
    using Model::Shop::InfiniteEnergyShopItem;
    item_ = item;
    const auto* shopItem = item.shopItem();
    std::string picture;
    std::string amount;
    if (const auto* energy = dynamic_cast<const InfiniteEnergyShopItem*>(shopItem)) {
        picture = Parts::ENERGY;
        amount = std::to_string(energy->minutes()) + " min";
    } else if (const auto* currency = dynamic_cast<const CurrencyShopItem*>(shopItem)) {
        picture = currency->currency().name();
        amount = std::to_string(currency->amount());
    } else {
        // A null shopItem fails both casts and lands here too, so the message falls back on the
        // item's shopItemName.
        throw std::invalid_argument("Invalid shopItem: " + (shopItem ? shopItem->name() : item.shopItemName));
    }
    if (auto* label = amountText_.Get()) label->text = amount;
    // Hides the previous gift in the same pass. A name that matches no child hides them all, and
    // shownGift() then returns null.
    if (auto* gifts = giftsChild_.Get())
        for (Engine::GameObject* gift : gifts->Children()) gift->SetActive(gift->Name() == picture);
}

bool WheelOfFortuneSliceView::active() const {
    const auto* highlight = activeSliceChild_.Get();
    return highlight && highlight->ActiveSelf();
}

void WheelOfFortuneSliceView::SetActive(bool active) {
    if (auto* highlight = activeSliceChild_.Get()) highlight->SetActive(active);
}

void WheelOfFortuneSliceView::PlayWin() {
    ++winsPlayed_;
    if (auto* sparks = winExplosion_.Get()) sparks->Play();
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance(); audio && !finishedAudioClip.path.empty())
        audio->PlayEffectSound(finishedAudioClip);
}

Engine::GameObject* WheelOfFortuneSliceView::shownGift() const {
    const auto* gifts = giftsChild_.Get();
    if (!gifts) return nullptr;
    for (Engine::GameObject* gift : gifts->Children())
        if (gift->ActiveSelf()) return gift;
    return nullptr;
}

}  // namespace Tavorin::Tessaro::Main::View::WheelOfFortunePopup
