/*
 * Runs the free chests as an endless cycle: a waiting chest is armed by ScheduleAll, and opening
 * it leads through Delete back into Activate instead of removing the record. Activate takes its
 * new index and ready time from the state of all free chests, which the static queries read afresh
 * through FindAll on each call.
 */
#include "Shared/Model/Chests/FreeChest.h"

#include <algorithm>

#include "Engine/Services/Services.h"
#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {
namespace {

const Log& log() { return Log::Of<FreeChest>(); }

}  // namespace

const std::vector<int>& FreeChest::IDS() {
    static const std::vector<int> ids = {1};
    return ids;
}

void FreeChest::ScheduleAll() {
    log().Debug("free chest sched start");
    for (int id : IDS()) {
        auto& chest = FindOrInitializeById<FreeChest>(id);
        // A chest in another state is left alone, so calling this again does not restart a
        // countdown.
        if (chest.state() == State::Waiting) {
            chest.Activate();
            log().Debug("activated free chest " + std::to_string(id));
        }
    }
    log().Debug("free chest sched end");
}

std::vector<FreeChest*> FreeChest::FindAll() { return FindAllByIds<FreeChest>(IDS()); }

Engine::DateTime FreeChest::nextReadyAt() {
    const auto chests = FindAll();
    if (chests.empty()) return NO_READY_AT;
    Engine::DateTime earliest = chests.front()->readyAt();
    for (const FreeChest* chest : chests) {
        if (chest->isReady()) return NO_READY_AT;
        earliest = std::min(earliest, chest->readyAt());
    }
    return earliest;
}

Engine::DateTime FreeChest::lastReadyAt() {
    // The comparison below needs NO_READY_AT to sort before real ready times.
    Engine::DateTime latest = NO_READY_AT;
    for (const FreeChest* chest : FindAll())
        if (!chest->isReady()) latest = std::max(latest, chest->readyAt());
    return latest;
}

int FreeChest::maxIndex() {
    int highest = 0;
    for (const FreeChest* chest : FindAll()) highest = std::max(highest, chest->index());
    return highest;
}

void FreeChest::Activate() {
    // With 4 as the highest index so far, the chest becomes number 5.
    SetIndex(maxIndex() + 1);
    SetState(State::Activated);
    SetReadyAt(CalculateReadyAtOnActivate());
    Save();
}

Engine::DateTime FreeChest::CalculateReadyAtOnActivate() const {
    // Queuing behind the latest pending chest makes the opening times run one after another, not
    // side by side.
    const auto last = lastReadyAt();
    const auto start = last != NO_READY_AT ? last : Engine::Services::Clock().UtcNow();
    return start + std::chrono::seconds(activationDuration());
}

void FreeChest::Delete() {
    log().Debug("Instead of delete, activate next free chest.");
    Activate();
}

void FreeChest::TrackChestOpened() const {
    Trackings::Tracking::instance().TrackFreeChestOpened(index(), EnumUtil::Name(material()));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
