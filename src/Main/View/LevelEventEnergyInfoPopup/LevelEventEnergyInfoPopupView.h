#pragma once
// How many of the level event's three balloons are there: each slot shows full or empty.
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/PopupView.h"

namespace Tavorin::Tessaro::Main::View::LevelEventEnergyInfoPopup {

class LevelEventEnergyInfoPopupView final : public PopupView {
public:
    // ENERGY_INFO with ENERGY_PREFIX 1 to 3, each with FULL and EMPTY.
    struct Parts : PopupView::Parts {
        static constexpr const char* ENERGY_INFO = "EnergyInfo";
        static constexpr const char* ENERGY_PREFIX = "Energy";
        static constexpr const char* FULL = "Full";
        static constexpr const char* EMPTY = "Empty";
    };
    static constexpr int SLOT_COUNT = 3;

    LevelEventEnergyInfoPopupView();
    void Open() override;
    // Whether slot `index` (1 to 3) shows full.
    bool slotFull(int index) const;

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> slots_;
};

}  // namespace Tavorin::Tessaro::Main::View::LevelEventEnergyInfoPopup
