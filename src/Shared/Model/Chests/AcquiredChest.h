#pragma once
// Chests held in three slots and unlocked one at a time against a timer, by skipping the timer
// or by buying them with diamonds. The game makes none itself; stored ones are read back.
#include <vector>

#include "Shared/Model/Chests/Chest.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

class AcquiredChest final : public Chest {
public:
    static const std::vector<int>& IDS();

    static std::vector<AcquiredChest*> FindAll();
    static int GetFirstAvailableId() { return GetFirstAvailableIdByIds<AcquiredChest>(IDS()); }
    // One timer at a time: false while an acquired chest is activated and not yet ready.
    static bool canActivateNextChest();

    void TrackChestOpened() const override;

private:
    friend class Chest;
    explicit AcquiredChest(int id) : Chest("AcquiredChest", id, Material::None) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
