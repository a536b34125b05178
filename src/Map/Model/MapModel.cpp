/*
 * Keeps the player's place on the map and the markers that grant extra moves, and writes them to
 * the preferences. First use creates the model, loads and repairs the record, then subscribes to
 * finished levels, purchases and booster upgrades. Those events change a field and save at once,
 * while the plain setters only change memory until someone calls Save. The current level may run
 * one past the last level, so code that needs a real level uses the capped values.
 */
#include "Map/Model/MapModel.h"

#include <algorithm>
#include <memory>

#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Shared/Model/ModelRegistry.h"
#include "Shared/Model/Store/IapStore.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Map::Model {
namespace {
using Shared::Model::Log;

const Log& log() { return Log::Of<MapModel>(); }

std::unique_ptr<MapModel>& slot() {
    // The holder outlives each model: a registry reset empties it, and the next call to instance()
    // builds and loads a fresh one. The static flag makes the reset hook register just once.
    static std::unique_ptr<MapModel> instance;
    static const bool registered = [] {
        Shared::Model::ModelRegistry::RegisterReset([] { instance.reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
}  // namespace

MapModel& MapModel::instance() {
    auto& current = slot();
    if (!current) {
        // The pointer is stored before Initialize runs, so code reached from there that asks for
        // the instance, for example through MapProgress::Current, gets this object instead of
        // creating a second one.
        current.reset(new MapModel());
        current->Initialize();
    }
    return *current;
}

void MapModel::Initialize() {
    // Loading and repair come before the subscriptions, so no event can act on the default level 1
    // and save it over the stored record.
    Load();
    FixCurrentLevel();
    // The handlers capture this, so their subscriptions are kept in the model itself.
    subscriptions_.push_back(Game::Model::Levels::LevelEvents::instance().OnFinished.Subscribe(
        [this](Game::Model::Levels::Level& level) { OnLevelFinished(level); }));
    subscriptions_.push_back(Shared::Model::Store::IapStore::instance().OnPurchase().Subscribe(
        [this](const Shared::Model::Store::IapProduct*, const std::string&) { OnIapStorePurchase(); }));
    // Boosters subscribed before an exception stay subscribed; the level and purchase handlers
    // above are unaffected.
    try {
        for (auto* booster : Game::Model::Boosters::Booster::FindAll()) {
            subscriptions_.push_back(booster->OnUpgrade().Subscribe([this] { OnBoosterUpgrade(); }));
        }
    } catch (const std::exception& e) {
        // The boosters table reports its own error; the map works on without upgrade bonuses.
        log().Error(std::string("Booster upgrades give no moves bonus: ") + e.what());
    }
}

int MapModel::currentLevelNumberCapped() const { return std::min(currentLevelNumberUncapped_, MAX_LEVEL_NUMBER); }

int MapModel::previousLevelNumberCapped() const { return std::min(previousLevelNumberUncapped_, MAX_LEVEL_NUMBER); }

int MapModel::currentAreaNumber() const {
    return Shared::Model::Areas::AreaConfig::GetAreaNumberByLevelNumber(currentLevelNumberCapped());
}

const Shared::Model::Areas::AreaConfig& MapModel::currentAreaConfig() const {
    return Shared::Model::Areas::AreaConfig::Find(currentAreaNumber());
}

int MapModel::GetMovesBonusForLevelNumber(int levelNumber) const {
    if (levelNumber < levelNumberOfLastPurchase_) return 0;
    // A purchase at level 10 gives 3 moves on level 10, 2 on 11, 1 on 12 and 0 from 13 on. The
    // unset marker -10 gives level 1 the value -10 - 1 + 3 = -8, which max turns into 0.
    const int purchasePart = std::max(0, levelNumberOfLastPurchase_ - levelNumber + MOVES_BONUS_LEVELS);
    // Like the purchase, an upgrade helps its own level and the two after it, never the levels
    // before it (which would otherwise get more moves the further back they lie).
    const int upgradePart = levelNumber < levelNumberOfLastBoosterUpgrade_
                                ? 0
                                : std::max(0, levelNumberOfLastBoosterUpgrade_ - levelNumber + MOVES_BONUS_LEVELS);
    log().Debug("MapModel.GetMovesBonusForLevelNumber: Giving " + std::to_string(purchasePart) + "  for purchase and " +
                std::to_string(upgradePart) + " moves bonus for booster upgrade");
    // The parts add up: a purchase at 10 and an upgrade at 11 give level 11 2 + 3 = 5 moves.
    return purchasePart + upgradePart;
}

void MapModel::Save() {
    SetPrefInt(LEVEL_NUMBER_OF_LAST_PURCHASE_PREF, levelNumberOfLastPurchase_);
    SetPrefInt(LEVEL_NUMBER_OF_LAST_BOOSTER_UPGRADE_PREF, levelNumberOfLastBoosterUpgrade_);
    SetPrefInt(LAST_NEWS_ID_SHOWN_PREF, lastNewsIdShown_);
    SetPrefInt(LAST_PLAYED_LEVEL_NUMBER_PREF, lastPlayedLevelNumber_);
    // Compared before the stored copy is overwritten below, and kept in a local because the event
    // is raised only after the flush.
    const bool currentChanged = currentLevelNumberUncapped_ != storedCurrentLevelNumberUncapped_;
    if (currentChanged) {
        SetPrefInt(CURRENT_LEVEL_NUMBER_PREF, currentLevelNumberUncapped_);
        // Updated before the event, so a listener that calls Save again does not raise it a second
        // time.
        storedCurrentLevelNumberUncapped_ = currentLevelNumberUncapped_;
    }
    ModelBase::Save();
    if (currentChanged) onCurrentLevelNumberChanged_.Invoke();
}

void MapModel::Load() {
    int current = GetPrefInt(CURRENT_LEVEL_NUMBER_PREF, 1);
    // A damaged store must not put the player off the map; nothing won is taken away.
    if (current < 1 || current > MAX_LEVEL_NUMBER + 1) {
        // A stored 0 becomes 1 and 200 becomes 181; 181 itself is valid and means that all levels
        // are won.
        const int clamped = std::clamp(current, 1, MAX_LEVEL_NUMBER + 1);
        log().Error("stored " + GetPrefKey(CURRENT_LEVEL_NUMBER_PREF) + " " + std::to_string(current) +
                    " is out of range; using " + std::to_string(clamped));
        current = clamped;
    }
    currentLevelNumberUncapped_ = current;
    previousLevelNumberUncapped_ = current;
    // Equal to the current level, so a later Save raises the change event only once the level has
    // really moved.
    storedCurrentLevelNumberUncapped_ = current;
    levelNumberOfLastPurchase_ = GetPrefInt(LEVEL_NUMBER_OF_LAST_PURCHASE_PREF, NO_MARKER_LEVEL_NUMBER);
    levelNumberOfLastBoosterUpgrade_ = GetPrefInt(LEVEL_NUMBER_OF_LAST_BOOSTER_UPGRADE_PREF, NO_MARKER_LEVEL_NUMBER);
    lastNewsIdShown_ = GetPrefInt(LAST_NEWS_ID_SHOWN_PREF, 0);
    // The fallback reads the current level, so it must be set first; a record at 181 falls back to
    // 180.
    lastPlayedLevelNumber_ = GetPrefInt(LAST_PLAYED_LEVEL_NUMBER_PREF, currentLevelNumberCapped());
}

void MapModel::FixCurrentLevel() {
    // Below the last level there is nothing to repair here. A record at 180 with a solved count of
    // 1 moves to 181, and as the stored copy is still 180, Save writes it and raises the event.
    if (currentLevelNumberUncapped_ < MAX_LEVEL_NUMBER) return;
    if (Game::Model::Levels::LevelProgress::FindOrInitializeByLevelNumber(currentLevelNumberUncapped_).solvedCount < 1) return;
    ++currentLevelNumberUncapped_;
    Save();
    log().Debug("Fixed current level uncapped to " + std::to_string(currentLevelNumberUncapped_));
}

void MapModel::OnLevelFinished(const Game::Model::Levels::Level& level) {
    using Game::Model::Levels::FinishReason;
    using Game::Model::Levels::LevelGroupType;
    // Lost levels and levels outside the map group leave the map where it is.
    if (level.finishReason != FinishReason::Success || level.levelGroupType() != LevelGroupType::Map) return;
    OnMapLevelWon(level.number);
}

void MapModel::OnMapLevelWon(int levelNumber) {
    // Replays of earlier levels change nothing, and neither does a repeated report: after winning
    // 12 the current level is 13, so a second 12 is ignored. The previous level is left alone,
    // which WonPopupView relies on.
    if (levelNumber != currentLevelNumberUncapped_) return;
    currentLevelNumberUncapped_ = levelNumber + 1;
    Save();
    Shared::Model::Trackings::Tracking::instance().TrackUnlockLevel(currentLevelNumberUncapped_);
}

void MapModel::OnBoosterUpgrade() {
    // The marker is the player's place on the map at the time of the upgrade, not the level being
    // played, and a newer upgrade replaces the older marker.
    levelNumberOfLastBoosterUpgrade_ = currentLevelNumberUncapped_;
    Save();
}

void MapModel::OnIapStorePurchase() {
    // Any purchase counts, whichever product it was, and restarts the three bonus levels from the
    // current one.
    levelNumberOfLastPurchase_ = currentLevelNumberUncapped_;
    Save();
}

}  // namespace Tavorin::Tessaro::Map::Model

namespace Tavorin::Tessaro::Game::Model::Levels {

// Lets game code read map progress through the interface alone; the first call also creates and
// loads the model.
const MapProgress& MapProgress::Current() { return Map::Model::MapModel::instance(); }

}  // namespace Tavorin::Tessaro::Game::Model::Levels
