/*
 * Looks up the acquired chests under the fixed ids 1 to 3 through the chest registry and judges
 * from their states whether another timer may start.
 */
#include "Shared/Model/Chests/AcquiredChest.h"

#include "Shared/Model/Trackings/Tracking.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

const std::vector<int>& AcquiredChest::IDS() {
    static const std::vector<int> ids = {1, 2, 3};
    return ids;
}

std::vector<AcquiredChest*> AcquiredChest::FindAll() { return FindAllByIds<AcquiredChest>(IDS()); }

bool AcquiredChest::canActivateNextChest() {
    // Waiting chests and activated ones whose time is up do not block, and with no chest at all
    // the answer is true.
    for (const AcquiredChest* chest : FindAll())
        if (chest->state() == State::Activated && !chest->isReady()) return false;
    return true;
}

void AcquiredChest::TrackChestOpened() const {
    Trackings::Tracking::instance().TrackAcquiredChestOpened(index(), EnumUtil::Name(material()));
}

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
