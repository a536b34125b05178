#pragma once
// The wooden chest on the map: ready after its opening time, and armed again as soon as it is
// opened, so its index counts its activations.
#include <vector>

#include "Shared/Model/Chests/Chest.h"

namespace Tavorin::Tessaro::Shared::Model::Chests {

class FreeChest final : public Chest {
public:
    static const std::vector<int>& IDS();

    // Arms every free chest that is waiting (the map's free-chest container calls it).
    static void ScheduleAll();
    // The existing free chests, in id order.
    static std::vector<FreeChest*> FindAll();
    static int GetFirstAvailableId() { return GetFirstAvailableIdByIds<FreeChest>(IDS()); }
    // NO_READY_AT when a free chest is ready now or none exists; else the earliest ready time.
    static Engine::DateTime nextReadyAt();
    // The latest ready time among free chests not ready yet; NO_READY_AT when there is none.
    static Engine::DateTime lastReadyAt();
    // The highest index among the free chests; 0 when there is none.
    static int maxIndex();

    void Activate() override;
    // After the last pending free chest, or from now: one wooden opening time.
    Engine::DateTime CalculateReadyAtOnActivate() const override;
    // An opened free chest is armed again instead.
    void Delete() override;
    void TrackChestOpened() const override;

private:
    friend class Chest;
    explicit FreeChest(int id) : Chest("FreeChest", id, Material::Wooden) {}
};

}  // namespace Tavorin::Tessaro::Shared::Model::Chests
