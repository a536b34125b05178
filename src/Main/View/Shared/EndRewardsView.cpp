/*
 * Pays the end-of-level coins and shows the amount. Reset hides the parts and clears the paid sum,
 * InitializeCoinsReward redirects the coins counter's spawn point, pays and reveals the parts, and
 * Close undoes the redirection. The popup should therefore call them in that order.
 */
#include "Main/View/Shared/EndRewardsView.h"

#include <string>

#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelView.h"
#include "Main/View/CurrenciesPanel/CoinsCurrencyView.h"
#include "Main/View/CurrenciesPanel/CurrenciesPanelView.h"
#include "Main/View/MainView.h"
#include "Shared/Model/Currencies/CoinsCurrency.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Shared {

namespace {
const ::Tavorin::Tessaro::Shared::Model::Log& log() {
    return ::Tavorin::Tessaro::Shared::Model::Log::Of<EndRewardsView>();
}

// Finds the coins counter through the main view's panel. A missing main view, a missing panel or a
// panel without a coins view all give null, so callers skip the counter and the payment goes on
// without it.
CurrenciesPanel::CoinsCurrencyView* CoinsCounter() {
    auto* mainView = MainView::instance();
    auto* panel = mainView ? mainView->currenciesPanelView() : nullptr;
    if (!panel) return nullptr;
    try {
        return &panel->GetCurrencyView<CurrenciesPanel::CoinsCurrencyView>();
    } catch (const std::invalid_argument&) {
        return nullptr;
    }
}
}  // namespace

void EndRewardsView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    titleChild_ = RequirePart(*this, Parts::TITLE);
    rewardHolderChild_ = RequirePart(*this, Parts::REWARD_HOLDER);
    freeCoinsRewardChild_ = RequirePart(*this, {Parts::REWARD_HOLDER, Parts::FREE_COINS_REWARD});
    if (auto* reward = freeCoinsRewardChild_.Get()) freeCoinsRewardText_ = reward->GetComponentInChildren<Engine::TextLabel>(true);
}

// The three parts stay hidden until a reward is paid, so a level without one shows an empty block.
void EndRewardsView::Reset() {
    GetGameObject().SetActive(true);
    paidCoins_ = 0;
    for (auto* child : {titleChild_.Get(), rewardHolderChild_.Get(), freeCoinsRewardChild_.Get()})
        if (child) child->SetActive(false);
}

void EndRewardsView::InitializeCoinsReward(int rewardForRemainingMoves) {
    auto* levelView = Game::View::LevelView::instance();
    // This return and the one for a zero total leave paidCoins_ as it was, so it reads 0 only if
    // Reset ran before.
    if (!levelView || !levelView->isCurrentMapLevelNumberUncapped()) {
        log().Debug("Giving no reward - not last level");
        return;
    }
    // Set before the coins are increased, so the counter already has this block as its spawn point
    // when the amount rises.
    if (auto* coins = CoinsCounter()) coins->spawnTargetOverride = coinsSpawnTarget;
    const auto* level = levelView->level();
    // With 3 for the remaining moves and 12 revealed tiles the total is 15. A missing level adds
    // no tiles, but the moves still count.
    const int total = rewardForRemainingMoves + (level ? level->floorTilesRevealedCount : 0);
    if (total <= 0) return;
    using ::Tavorin::Tessaro::Shared::Model::Currencies::Currency;
    Currency::coins().Increase(total, Currency::IncreaseReason::EndReward);
    paidCoins_ = total;
    for (auto* child : {titleChild_.Get(), rewardHolderChild_.Get(), freeCoinsRewardChild_.Get()})
        if (child) child->SetActive(true);
    if (auto* label = freeCoinsRewardText_.Get()) label->text = std::to_string(total);
}

void EndRewardsView::Close() {
    // Needed even when nothing was paid, because a zero total returns after the override has been
    // set.
    if (auto* coins = CoinsCounter()) coins->spawnTargetOverride = nullptr;
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
