/*
 * Shows one booster as a card and opens its details on a tap. Awake turns the object's name into a
 * reel and a place and looks the booster up there once; each enabling then redraws the card
 * through Refresh. The opening animation is split in two: with animateCardsProgress set, Refresh
 * leaves the bar empty and PlayOpeningAnimation fills it. The flag therefore has to be set before
 * the card is refreshed.
 */
#include "Main/View/BoostersOverviewPopup/BoostersOverviewBoosterView.h"

#include <algorithm>
#include <regex>
#include <stdexcept>
#include <string>

#include "Engine/Tweens/Tween.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoostersSelector.h"
#include "Main/View/MainAssetsManager.h"
#include "Main/View/MainView.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup {

namespace {
using Game::Model::Boosters::Booster;
using Game::Model::Boosters::BoostersSelector;
using ::Tavorin::Tessaro::Shared::Model::EnumUtil;
using ::Tavorin::Tessaro::Shared::View::RequirePart;

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void BoostersOverviewBoosterView::Awake() {
    BaseView::Awake();
    static const std::regex pattern(R"(Reel(\d+)Position(\d+))");
    std::smatch match;
    const std::string& name = GetGameObject().Name();
    // The whole name has to match, and both numbers may have several digits: "Reel1Position12" is
    // place 12 of reel 1, while "Reel1Position2 (1)" throws.
    if (!std::regex_match(name, match, pattern)) throw std::invalid_argument("Name does not match: " + name);
    reelIndex_ = std::stoi(match[1].str());
    position_ = std::stoi(match[2].str());

    unlockedContentChild_ = RequirePart(*this, Parts::UNLOCKED_CONTENT);
    lockedContentChild_ = RequirePart(*this, Parts::LOCKED_CONTENT);
    if (auto* unlocked = unlockedContentChild_.Get()) {
        upgradeAvailableChild_ = RequirePart(*this, *unlocked, Parts::UPGRADE_AVAILABLE);
        upgradeCounterChild_ = RequirePart(*this, *unlocked, Parts::UPGRADE_COUNTER);
        upgradeCounterValueText_ = RequirePart<Engine::TextLabel>(*this, *unlocked, {Parts::UPGRADE_COUNTER, Parts::VALUE});
        bombImage_ = RequirePart<Engine::Image>(*this, *unlocked, Parts::BOMB);
        titleText_ = RequirePart<Engine::TextLabel>(*this, *unlocked, Parts::TITLE);
        levelTextText_ = RequirePart<Engine::TextLabel>(*this, *unlocked, Parts::LEVEL_TEXT);
        textText_ = RequirePart<Engine::TextLabel>(*this, *unlocked, Parts::TEXT);
        boosterChild_ = RequirePart(*this, *unlocked, Parts::BOOSTER);
        progressBarImage_ = RequirePart<Engine::Image>(*this, *unlocked, Parts::PROGRESS_BAR);
        newBadgeChild_ = RequirePart(*this, *unlocked, Parts::NEW_BADGE);
    }
    if (auto* locked = lockedContentChild_.Get())
        unlockText_ = RequirePart<Engine::TextLabel>(*this, *locked, Parts::UNLOCK_TEXT);
    if (auto* button = GetGameObject().GetComponent<Engine::Button>())
        click_ = button->OnClick().Subscribe([this] { OpenDetails(); });

    // Each card asks for this itself before reading the reels, so it does not depend on another
    // object having done so.
    BoostersSelector::instance().Initialize();
    const auto& reels = BoostersSelector::instance().boostersReels();
    const auto reel = static_cast<std::size_t>(reelIndex_);
    const auto place = static_cast<std::size_t>(position_);
    // Both numbers count from 0. With five boosters on a reel, place 4 is the last, and place 5 or
    // an unknown reel gives null instead of reading past the end.
    booster_ = reel < reels.size() && place < reels[reel]->boosters().size() ? reels[reel]->boosters()[place] : nullptr;
}

void BoostersOverviewBoosterView::Start() {
    BaseView::Start();
    if (titleText_) titleText_->text = booster_ ? booster_->friendlyName() : "";
    // The reel is fixed by the name, so the background is chosen once here and not in Refresh.
    for (int reel = 0; reel < REELS; ++reel)
        SetActive(GetGameObject().FindChild(Parts::Background(reel)), reel == reelIndex_);
}

// An empty place counts as locked. Refresh and OpenDetails rely on this: once past their locked
// test they use booster_ without a null check.
bool BoostersOverviewBoosterView::locked() const { return !booster_ || booster_->locked(); }

void BoostersOverviewBoosterView::OnEnable() {
    BaseView::OnEnable();
    Refresh();
}

void BoostersOverviewBoosterView::Refresh() {
    auto* assets = MainAssetsManager::instance();
    if (!assets) return;
    const bool isLocked = locked();
    SetActive(lockedContentChild_.Get(), isLocked);
    SetActive(unlockedContentChild_.Get(), !isLocked);
    if (isLocked) {
        if (unlockText_) unlockText_->text = booster_ ? booster_->localizedUnlockText() : "";
        // The unlocked parts are hidden by now and keep their old contents; the code below needs a
        // booster.
        return;
    }
    const std::string name = EnumUtil::Name(booster_->name());
    if (bombImage_) bombImage_->sprite = assets->GetSprite(MainAssetsManager::Group::Tiles, name + "BombTile");
    // The old fill is stopped first, or its next step would overwrite the value set here. The bar
    // then waits at 0 for the opening animation, or shows the card progress at once.
    Engine::Tween::Cancel(fillTweenId_);
    SetFill(animateCardsProgress ? 0 : booster_->cardsProgress());

    const bool upgradeAvailable = booster_->upgradeAvailable();
    SetActive(upgradeAvailableChild_.Get(), upgradeAvailable);
    SetActive(upgradeCounterChild_.Get(), upgradeAvailable);
    // Counts the levels the cards already pay for: at level 2 with cards enough for level 4 it
    // shows 2.
    if (upgradeCounterValueText_)
        upgradeCounterValueText_->text = std::to_string(booster_->availableLevelNumber() - booster_->levelNumber());
    if (auto* text = textText_.Get()) {
        // At the top level there is no next level to count towards, so the label is hidden; below
        // it the text reads like "12/20".
        text->GetGameObject().SetActive(!booster_->maxLevelReached());
        if (!booster_->maxLevelReached())
            text->text = std::to_string(booster_->absCardsInThisLevel()) + "/" +
                         std::to_string(booster_->absTotalCardsInThisLevel());
    }
    if (levelTextText_) levelTextText_->text = std::to_string(booster_->levelNumber());
    if (auto* holder = boosterChild_.Get()) {
        // Without this, every showing of the card would add one more character to the holder.
        DeleteAllChildren(holder);
        assets->InstantiateCharacter(name, holder);
    }
    SetActive(newBadgeChild_.Get(), booster_->isNew());
}

void BoostersOverviewBoosterView::PlayOpeningAnimation() {
    // The holder sits in the unlocked content, so on a locked card it is not active in the
    // hierarchy and no fill starts.
    if (!animateCardsProgress || !booster_ || !boosterChild_ || !boosterChild_->ActiveInHierarchy()) return;
    const auto level = static_cast<std::size_t>(booster_->levelNumber());
    // With amounts 0, 0.3, 0.6, level 2 fills to 0.6; level 3 has no entry and falls back to the
    // booster's card progress.
    const float target = level < progressBarFillAmounts.size() ? progressBarFillAmounts[level] : booster_->cardsProgress();
    Engine::Tween::Cancel(fillTweenId_);
    fillTweenId_ = Engine::Tween::Value(GetGameObject(), 0, target, FILL_SECONDS, [this](float fill) { SetFill(fill); })
                       .SetDelay(FILL_DELAY_SECONDS)
                       .SetEase(Engine::Ease::OutCubic)
                       .Id();
}

void BoostersOverviewBoosterView::OpenDetails() {
    // A locked booster has nothing to upgrade yet: its card only tells how it is freed.
    if (locked()) return;
    if (auto* mainView = MainView::instance()) mainView->OpenBoosterDetailsPopup(*booster_);
}

// Used by Refresh and by each step of the fill; the clamp keeps the amount within 0 to 1 whatever
// the lists or the progress give.
void BoostersOverviewBoosterView::SetFill(float fill) {
    if (progressBarImage_) progressBarImage_->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

}  // namespace Tavorin::Tessaro::Main::View::BoostersOverviewPopup
