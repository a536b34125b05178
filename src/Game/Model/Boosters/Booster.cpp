/*
 * Keeps a booster's card count and level, loads and stores them as prefs, and works out progress
 * and upgrade prices from the configured level table. The table is indexed by level number
 * starting at 1, and its card figures are running totals, so an upgrade uses up no cards. An
 * upgrade takes two steps: PayForUpgrade can buy the missing cards, and Upgrade then raises the
 * level. Save writes the state before it tells listeners.
 */
#include "Game/Model/Boosters/Booster.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/BoostersConfig.h"
#include "Game/Model/Levels/MapProgress.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Localizations/L10n.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
namespace {
using Shared::Model::EnumUtil;
using Shared::Model::Currencies::Currency;
using Shared::Model::Localizations::L10n;

const Shared::Model::Log& log() { return Shared::Model::Log::Of<Booster>(); }

}  // namespace

Booster::Booster(BoosterName name, Configuration configuration)
    : ModelBase(EnumUtil::Name(name)), name_(name), config_(std::move(configuration)) {}

// The constructor does not read the prefs, so Load has to follow; it needs the configuration in
// place to check the level range.
std::unique_ptr<Booster> Booster::CreateByName(BoosterName boosterName, Configuration configuration) {
    auto booster = std::make_unique<Booster>(boosterName, std::move(configuration));
    booster->Load();
    return booster;
}

Booster* Booster::FindByName(BoosterName boosterName) { return BoostersConfig::Find(boosterName); }

const std::vector<Booster*>& Booster::FindAll() { return BoostersConfig::boosters(); }

std::vector<Booster*> Booster::FindAllWithUpgradeAvailable() {
    std::vector<Booster*> result;
    for (Booster* booster : FindAll())
        if (booster->upgradeAvailable()) result.push_back(booster);
    return result;
}

// With an unlock level of 10 the booster is locked at level 9 and open at 10.
bool Booster::locked() const {
    return Levels::MapProgress::Current().currentLevelNumberUncapped() < config_.unlockLevel;
}

// Searches from the top down, so it returns the highest level whose card total is reached, which
// may be several above the current one. Throws if even level 1's total is not met.
int Booster::availableLevelNumber() const {
    for (int n = configuredLevelsCount(); n >= 1; --n)
        if (cards_ >= config_.levels[static_cast<std::size_t>(n)].cards) return n;
    throw std::logic_error("less than 0 cards?");
}

const BoosterLevel& Booster::currentLevel() const {
    // The level is kept within the table at load; a value set from outside is read clamped.
    const int index = std::clamp(levelNumber_, 1, configuredLevelsCount());
    return config_.levels[static_cast<std::size_t>(index)];
}

// Guards the read one past the current level. Everything built on nextLevel, including the missing
// cards and the diamond price, therefore throws at the top level, so callers must test for that
// first.
void Booster::RequireBelowMaxLevel() const {
    if (levelNumber_ >= configuredLevelsCount()) throw std::logic_error("Max level reached!");
}

const BoosterLevel& Booster::nextLevel() const {
    RequireBelowMaxLevel();
    return config_.levels[static_cast<std::size_t>(levelNumber_ + 1)];
}

int Booster::absCardsInThisLevel() const { return std::max(0, cardsInThisLevel()); }

int Booster::totalCardsInThisLevel() const { return nextLevel().cards - currentLevel().cards; }

// A negative count widens the total: with 10 cards in the level and a count of -3 the result is
// 13.
int Booster::absTotalCardsInThisLevel() const { return totalCardsInThisLevel() - std::min(0, cardsInThisLevel()); }

// With 10 cards in the level, a count of 4 leaves 6 missing, and 12 leaves 0 rather than a
// negative number.
int Booster::missingCardsInThisLevel() const { return std::max(0, totalCardsInThisLevel() - cardsInThisLevel()); }

int Booster::missingCardsForMaxLevel() const { return std::max(0, config_.levels.back().cards - cards_); }

// Gives the progress over all levels: level 2 of 5, half filled, is (1 + 0.5) / 4 = 0.375. The
// early return keeps nextLevel from throwing and avoids dividing by zero when there is one level.
// The cap is needed because cards can pile up beyond the next level before an upgrade.
float Booster::cardsProgress() const {
    if (levelNumber_ >= configuredLevelsCount()) return 1.0f;
    const float inLevel = static_cast<float>(cardsInThisLevel()) / static_cast<float>(totalCardsInThisLevel());
    const float progress = (static_cast<float>(levelNumber_ - 1) + inLevel) / static_cast<float>(configuredLevelsCount() - 1);
    return std::min(1.0f, progress);
}

int Booster::diamondsUpgradePrice() const { return missingCardsInThisLevel() * DIAMONDS_PER_MISSING_CARD; }

std::string Booster::localizedDescription() const { return L10n::GetDynamicString("Booster|" + config_.description); }
std::string Booster::localizedUnlockText() const { return L10n::GetDynamicString("Booster|" + config_.unlockText); }
std::string Booster::localizedFriendlyBombName() const { return L10n::GetDynamicString("Bomb|" + config_.friendlyBombName); }

std::string Booster::spawnBoosterTileTypeName() const { return BoosterTileTypeName(name_); }

std::string Booster::BoosterTileTypeName(BoosterName name) { return EnumUtil::Name(name) + "BoosterTile"; }
std::string Booster::spawnBombTileTypeName() const { return EnumUtil::Name(name_) + "BombTile"; }

// Raises one level per call, even if the cards would allow more. Saving comes first, so onUpgrade_
// listeners find the new level already stored.
void Booster::Upgrade() {
    if (levelNumber_ >= availableLevelNumber()) throw std::logic_error("No upgrade available - get more cards!");
    ++levelNumber_;
    Save();
    onUpgrade_.Invoke();
}

bool Booster::PayForUpgrade() {
    // Has to precede the price, which cannot be computed at the top level.
    if (maxLevelReached()) throw std::logic_error("max level reached");
    const int price = diamondsUpgradePrice();
    if (price == 0) throw std::logic_error("No need to pay!");
    const int missing = missingCardsInThisLevel();
    // If the payment is refused, cards and prefs stay as they were. On success only the cards
    // grow; the level waits for Upgrade.
    if (!Currency::diamonds().Pay(price, Currency::PayReason::UpgradeBooster)) return false;
    cards_ += missing;
    Save();
    return true;
}

void Booster::SpawnBomb() { onSpawnBomb_.Invoke(*this); }

// Changes only the fields; nothing is stored and no listener is told until Save is called.
void Booster::Reset() {
    cards_ = CARDS_DEFAULT;
    levelNumber_ = LEVEL_NUMBER_DEFAULT;
    isNew_ = false;
}

// Sets the state in memory without saving. Level 0 stands for no cards at level 1; for other
// levels the count is one above that level's total, so a total of 20 gives 21 cards.
void Booster::FakeLevel(int fakeLevelNumber) {
    log().Debug("Faking booster " + EnumUtil::Name(name_) + " to level " + std::to_string(fakeLevelNumber));
    if (fakeLevelNumber < 0 || fakeLevelNumber > configuredLevelsCount()) {
        throw std::out_of_range("Booster " + EnumUtil::Name(name_) + " has no level " + std::to_string(fakeLevelNumber));
    }
    if (fakeLevelNumber > 0) {
        cards_ = config_.levels[static_cast<std::size_t>(fakeLevelNumber)].cards + 1;
        levelNumber_ = fakeLevelNumber;
    } else {
        cards_ = 0;
        levelNumber_ = 1;
    }
}

BoosterWithRating Booster::NewBoosterWithRating() { return {this, GetRandomizedRating()}; }

// Drawn anew on each call, so ratings can differ between calls; the higher lower bound favours the
// Moves booster.
int Booster::GetRandomizedRating() const {
    auto& random = Engine::Services::SharedRandom();
    return name_ == BoosterName::Moves ? random.Range(75, 100) : random.Range(0, 100);
}

void Booster::Save() {
    SetPrefInt(CARDS_PREF, cards_);
    SetPrefInt(LEVEL_NUMBER_PREF, levelNumber_);
    SetPrefBool(IS_NEW_PREF, isNew_);
    ModelBase::Save();
    // Listeners of this booster hear of the save before those of the shared event, and both after
    // the prefs are written.
    onSaved_.Invoke();
    OnSavedAny().Invoke(*this);
}

// Repairs are made in memory and logged; the prefs keep the damaged values until the next Save.
void Booster::Load() {
    cards_ = GetPrefInt(CARDS_PREF, CARDS_DEFAULT);
    levelNumber_ = GetPrefInt(LEVEL_NUMBER_PREF, LEVEL_NUMBER_DEFAULT);
    isNew_ = GetPrefBool(IS_NEW_PREF, false);
    // A damaged store must not point past the table or below the first level's cards.
    if (cards_ < 0) {
        log().Error("stored " + GetPrefKey(CARDS_PREF) + " " + std::to_string(cards_) + " is negative; using 0");
        cards_ = 0;
    }
    // std::clamp needs an upper bound no lower than the lower one, so an empty table still counts
    // as one level. With 5 levels, a stored 9 becomes 5.
    const int count = std::max(1, configuredLevelsCount());
    if (levelNumber_ < 1 || levelNumber_ > count) {
        const int clamped = std::clamp(levelNumber_, 1, count);
        log().Error("stored " + GetPrefKey(LEVEL_NUMBER_PREF) + " " + std::to_string(levelNumber_) +
                    " is out of range; using " + std::to_string(clamped));
        levelNumber_ = clamped;
    }
}

// One event serves all boosters; as a function-local static it exists from the first call,
// whatever the order of static initialisation.
Engine::Event<Booster&>& Booster::OnSavedAny() {
    static Engine::Event<Booster&> event;
    return event;
}

}  // namespace Tavorin::Tessaro::Game::Model::Boosters
