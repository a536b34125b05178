/*
 * Fills the popup from the booster its opener set and runs the timed upgrade. Open draws the
 * booster and follows its saves, so a saved change comes back through UpdateBooster, which
 * rewrites what is shown. Upgrade either starts the UpgradeCo routine or hands over to the buy
 * popup. The level of a running upgrade is owed through levelPending_, which the routine or an
 * early Close settles, whichever comes first. The parts are looked up once in Awake, so Awake has
 * to run before the other steps have anything to show.
 */
#include "Main/View/BoostersDetailsPopup/BoosterDetailsPopupView.h"

#include <algorithm>
#include <string>

#include "Engine/Routines/Routine.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Boosters/Booster.h"
#include "Main/View/BoostersDetailsPopup/BoosterDetailsLevelView.h"
#include "Main/View/CurrenciesPanel/CurrencyView.h"
#include "Main/View/CurrenciesPanel/DiamondsCurrencyView.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup {

namespace {
using Game::Model::Boosters::Booster;
using ::Tavorin::Tessaro::Shared::Model::EnumUtil;
using ::Tavorin::Tessaro::Shared::Model::Localizations::L10n;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

// Takes null so that callers can pass the result of a lookup straight in; a part that is not there
// is skipped.
void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The size test comes first because the subtraction is unsigned: for a text shorter than the
// suffix it would wrap round to a huge start position, and compare would throw.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

BoosterDetailsPopupView::BoosterDetailsPopupView() {
    const CurrenciesPanel::CurrencyViewTypes diamonds{typeid(CurrenciesPanel::DiamondsCurrencyView)};
    SetVisibleCurrencyViewTypes(&diamonds);
}

void BoosterDetailsPopupView::Awake() {
    PopupView::Awake();
    contentChild_ = RequirePart(*this, Parts::CONTENT);
    if (auto* content = contentChild_.Get()) {
        titleText_ = RequirePart<Engine::TextLabel>(*this, *content, Parts::TITLE);
        descriptionText_ = RequirePart<Engine::TextLabel>(*this, *content, Parts::DESCRIPTION);
        boosterChild_ = RequirePart(*this, *content, Parts::BOOSTER);
        bombImage_ = RequirePart<Engine::Image>(*this, *content, Parts::BOMB);
        upgradeBoosterEffectChild_ = RequirePart(*this, *content, Parts::UPGRADE_BOOSTER_EFFECT);
        upgradeContentChild_ = RequirePart(*this, *content, Parts::UPGRADE_CONTENT);
        upgradeEndContentChild_ = RequirePart(*this, *content, Parts::UPGRADE_END_CONTENT);
        infoWindowChild_ = RequirePart(*this, *content, Parts::INFO_WINDOW);
        if (auto* info = RequirePart<Engine::Button>(*this, *content, Parts::INFO_BUTTON))
            clicks_.push_back(info->OnClick().Subscribe([this] { OpenInfoWindow(); }));
    }
    if (auto* upgrade = upgradeContentChild_.Get()) {
        upgradeButtonChild_ = RequirePart(*this, *upgrade, Parts::UPGRADE_BUTTON);
        upgradeButtonDiamondChild_ = RequirePart(*this, *upgrade, {Parts::UPGRADE_BUTTON, Parts::DIAMOND});
        upgradePriceText_ = RequirePart<Engine::TextLabel>(*this, *upgrade, {Parts::UPGRADE_BUTTON, Parts::DIAMOND, Parts::VALUE});
        upgradeLabelText_ = RequirePart<Engine::TextLabel>(*this, *upgrade, {Parts::UPGRADE_BUTTON, Parts::UPGRADE_LABEL});
        // Read here, before UpdateBooster can move the label: a free upgrade sets x to 0, and
        // reading it after that would lose the place beside the price.
        if (const auto* rect = LabelRect()) pricedLabelX_ = rect->anchoredPosition.x;
        boosterProgressBarView_ = RequirePart<Shared::BoosterProgressBarView>(*this, *upgrade, Parts::BOOSTER_PROGRESS_BAR);
        levelText_ = RequirePart<Engine::TextLabel>(*this, *upgrade, Parts::LEVEL);
        boosterIconChild_ = RequirePart(*this, *upgrade, Parts::ICON);
        if (auto* button = upgradeButtonChild_ ? upgradeButtonChild_->GetComponent<Engine::Button>() : nullptr)
            clicks_.push_back(button->OnClick().Subscribe([this] { Upgrade(); }));
    }
    if (auto* info = infoWindowChild_.Get()) {
        // The window's title has the same part name as the popup's own, so this lookup starts at
        // the window and not at the content.
        infoWindowTitleText_ = RequirePart<Engine::TextLabel>(*this, *info, Parts::TITLE);
        if (auto* close = RequirePart<Engine::Button>(*this, *info, Parts::INFO_CLOSE_BUTTON))
            clicks_.push_back(close->OnClick().Subscribe([this] { CloseInfoWindow(); }));
    }
    sparklesChild_ = RequirePart(*this, {Parts::ANIMATION, Parts::SPARKLES});
    newBadgeChild_ = RequirePart(*this, Parts::NEW_BADGE);
    skyMaskChild_ = RequirePart(*this, Parts::SKY_MASK);
    skyBarImage_ = RequirePart<Engine::Image>(*this, {Parts::SKY_MASK, Parts::LOADING_BAR});
    SetActive(upgradeBoosterEffectChild_.Get(), false);
}

// The booster has to be set before this call: the first drawing and the subscription both use it
// here. One set later is not followed in its saves until the next Open.
void BoosterDetailsPopupView::Open() {
    PopupView::Open();
    closedByPlayer_ = false;
    SetActive(upgradeBoosterEffectChild_.Get(), false);
    UpdateBooster();
    if (booster) boosterSaved_ = booster->OnSaved().Subscribe([this] { UpdateBooster(); });
    subscribedBooster_ = booster;
}

// The flag is set before the base step so that Close, if reached from there, already finds it and
// knows the player asked.
void BoosterDetailsPopupView::ClosePressed() {
    closedByPlayer_ = true;
    PopupView::ClosePressed();
}

void BoosterDetailsPopupView::Close() {
    // An upgrade cut short still gives the level it showed coming.
    RaisePendingLevel();
    // Open does not reset this flag, so leaving it set here could bring the popup back with its
    // upgrade button still ignored.
    upgrading_ = false;
    SetActive(upgradeBoosterEffectChild_.Get(), false);
    boosterSaved_ = {};
    subscribedBooster_ = nullptr;
    // Copied and cleared before the base close, so that the player's wish counts for this close
    // alone and a later close of everything does not go back to the overview.
    const bool backToOverview = closedByPlayer_;
    closedByPlayer_ = false;
    PopupView::Close();
    // Only the player's own close goes back: closing everything (a level start, the map entry,
    // another booster's details) must not open the overview in the middle of it.
    if (backToOverview)
        if (auto* mainView = MainView::instance()) mainView->OpenBoostersOverviewPopup(false);
}

// Without the assets manager nothing is placed. The callers empty the holder first, so it then
// stays empty.
void BoosterDetailsPopupView::PlaceCharacter(MainAssetsManager* assets, const std::string& boosterName,
                                             Engine::GameObject& holder) {
    if (!assets) return;
    assets->InstantiateCharacter(boosterName, &holder);
}

// Looks the fill up by level and keeps the index inside the list. With four amounts, level 2 reads
// entry 2, level 7 reads the last entry (3) and a negative level reads entry 0. An empty list
// gives 0, which also keeps the size() - 1 below from wrapping round. UpgradeCo relies on this
// when it asks for one level further.
float BoosterDetailsPopupView::SkyFill(int levelNumber) const {
    const auto level = static_cast<std::size_t>(std::max(0, levelNumber));
    if (boosterItemLoadingBarFillAmounts.empty()) return 0;
    return boosterItemLoadingBarFillAmounts[std::min(level, boosterItemLoadingBarFillAmounts.size() - 1)];
}

void BoosterDetailsPopupView::SetSkyFill(float fill) {
    if (skyBarImage_) skyBarImage_->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

Engine::RectTransform* BoosterDetailsPopupView::LabelRect() const {
    const auto* label = upgradeLabelText_.Get();
    return label ? label->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

// Can run again and again while the popup is open, so holders are emptied before they are filled
// and parts are switched both on and off. Without a booster it returns at once and leaves the
// popup as it stood.
void BoosterDetailsPopupView::UpdateBooster() {
    if (!booster) return;
    auto* assets = MainAssetsManager::instance();
    const std::string name = EnumUtil::Name(booster->name());
    const bool top = booster->maxLevelReached();
    SetActive(upgradeContentChild_.Get(), !top);
    SetActive(upgradeEndContentChild_.Get(), top);

    if (titleText_) titleText_->text = booster->friendlyName();
    if (descriptionText_) descriptionText_->text = booster->localizedDescription();
    if (levelText_) levelText_->text = L10n::GetString("Booster|Level {0}", booster->levelNumber());
    if (auto* holder = boosterChild_.Get()) {
        DeleteAllChildren(holder);
        PlaceCharacter(assets, name, *holder);
    }
    if (bombImage_ && assets) bombImage_->sprite = assets->GetSprite(MainAssetsManager::Group::Tiles, name + "BombTile");

    SetActive(sparklesChild_.Get(), booster->upgradeAvailable());
    // At the top level the whole upgrade content is hidden, so no price is asked for and the old
    // label text may stay.
    if (!top) {
        const int price = booster->diamondsUpgradePrice();
        SetActive(upgradeButtonDiamondChild_.Get(), price > 0);
        // Without the price beside it the label has the button to itself.
        if (auto* rect = LabelRect()) rect->anchoredPosition.x = price > 0 ? pricedLabelX_ : 0.0f;
        if (upgradePriceText_) upgradePriceText_->text = std::to_string(price);
    }
    SetActive(newBadgeChild_.Get(), booster->isNew());

    // A fill still running would overwrite the value set on the next line at its next step, so it
    // is cancelled first.
    Engine::Tween::Cancel(skyTweenId_);
    SetSkyFill(SkyFill(booster->levelNumber()));

    // The two name series count differently: reel index 1 turns on "Background_1" but
    // "BoosterCardReel2". The other reels' pictures are turned off in the same pass, and an index
    // outside 0 to 2 leaves them all off.
    for (int reel = 0; reel < REELS; ++reel) {
        if (skyMaskChild_) SetActive(skyMaskChild_->FindChild(Parts::Background(reel)), reel == booster->reelIndex());
        if (upgradeContentChild_)
            SetActive(upgradeContentChild_->FindChild(Parts::BoosterCardReel(reel)), reel == booster->reelIndex());
    }
    if (auto* icon = boosterIconChild_.Get()) {
        DeleteAllChildren(icon);
        PlaceCharacter(assets, name, *icon);
    }

    if (!top)
        if (auto* bar = boosterProgressBarView_.Get()) {
            // The bar counts within the current level only: with 30 of 50 cards gathered it gets a
            // maximum of 50 and goes from 0 to 30, on every refresh.
            bar->progressMax = booster->absTotalCardsInThisLevel();
            bar->progressBefore = 0;
            bar->progressAfter = booster->absCardsInThisLevel();
            bar->AnimateProgressBar(1);
        }

    // Every refresh shuts the info window, also one caused by a save while the player has it open.
    SetActive(infoWindowChild_.Get(), false);
    if (infoWindowTitleText_) infoWindowTitleText_->text = booster->localizedFriendlyBombName();
    infoWindowBombContentChild_ = nullptr;
    if (auto* info = infoWindowChild_.Get())
        for (auto* child : info->Children()) {
            // The title and the close button are children too; without this test the loop would
            // hide them along with the other boosters' contents.
            if (!EndsWith(child->Name(), Parts::BOMB_CONTENT_SUFFIX)) continue;
            const bool shown = child->Name() == name + Parts::BOMB_CONTENT_SUFFIX;
            child->SetActive(shown);
            if (shown) infoWindowBombContentChild_ = child;
        }
    UpdateLevelMarkers();
}

void BoosterDetailsPopupView::UpdateLevelMarkers() {
    if (!booster) return;
    // Only the markers on show: those of the info window once it is open.
    for (auto* marker : GetGameObject().GetComponentsInChildren<BoosterDetailsLevelView>(false))
        marker->SetBoosterLevel(booster->levelNumber());
}

// The window is shown first because UpdateLevelMarkers searches active objects only; the other way
// round, the window's markers would keep their old look.
void BoosterDetailsPopupView::OpenInfoWindow() {
    SetActive(infoWindowChild_.Get(), true);
    UpdateLevelMarkers();
}

void BoosterDetailsPopupView::CloseInfoWindow() { SetActive(infoWindowChild_.Get(), false); }

void BoosterDetailsPopupView::Upgrade() {
    // A second press while the upgrade plays would ask for a level the cards do not reach.
    if (!booster || upgrading_ || booster->maxLevelReached()) return;
    // Zero missing cards is enough: 50 of 50 starts the upgrade, 49 of 50 leads to the buy popup.
    if (booster->missingCardsInThisLevel() <= 0) {
        // Both flags are set before the routine starts, so a press or a close right after this
        // already sees them. They end at different times: levelPending_ when the level is raised,
        // upgrading_ when the whole effect is over.
        upgrading_ = true;
        levelPending_ = true;
        StartRoutine(UpgradeCo());
        return;
    }
    if (auto* mainView = MainView::instance()) mainView->OpenBuyBoosterUpgradePopup(*booster);
}

// Called by both UpgradeCo and Close. The flag is cleared before the booster is touched, so a
// second call, even one made from within Upgrade(), raises nothing more. The booster is asked
// again because it may have changed since the press.
void BoosterDetailsPopupView::RaisePendingLevel() {
    if (!levelPending_) return;
    levelPending_ = false;
    if (booster && booster->upgradeAvailable()) booster->Upgrade();
}

Engine::Routine BoosterDetailsPopupView::UpgradeCo() {
    // The popup can be gone by the time a wait ends, so this reference is tested after each wait
    // before any member is used.
    Engine::Ref<BoosterDetailsPopupView> self(this);
    // The sky fills up to the next level while the effect plays, and the level follows it.
    const float from = skyBarImage_ ? skyBarImage_->fillAmount : 0;
    Engine::Tween::Cancel(skyTweenId_);
    // Starts from the fill on show, so the bar does not jump, and takes as long as the first wait.
    // With amounts 0, 0.2, 0.5, 0.8 and level 2 it runs to 0.8, the same value UpdateBooster sets
    // once the level is 3.
    skyTweenId_ = Engine::Tween::Value(GetGameObject(), from, SkyFill(booster->levelNumber() + 1),
                                       animationDurationUntilHidden, [this](float fill) { SetSkyFill(fill); })
                      .Id();
    SetActive(upgradeBoosterEffectChild_.Get(), true);
    PlayAnimationClip(UPGRADE_CLIP);
    if (auto* audio = ::Tavorin::Tessaro::Shared::View::AudioManager::instance()) audio->PlayEffectSound(upgradeSound);
    co_await Engine::WaitForSeconds{animationDurationUntilHidden};
    if (!self) co_return;
    RaisePendingLevel();
    // Redraws even if the level could not be raised, which brings the sky bar back to the level
    // the booster really has.
    UpdateBooster();
    co_await Engine::WaitForSeconds{animationDurationAfterHidden};
    if (!self) co_return;
    SetActive(upgradeBoosterEffectChild_.Get(), false);
    upgrading_ = false;
}

}  // namespace Tavorin::Tessaro::Main::View::BoostersDetailsPopup
