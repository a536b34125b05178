#pragma once
// One counter of the top panel, shown for the levels of one mode. Its object is named after
// that mode followed by "Mode" ("MovesMode"), which is how the panel picks it.
//
// The level is held through a LevelHandle: once the level view clears it, `level()` reads null
// and the counter shows nothing, instead of reading a level that is gone.
#include "Game/View/LevelHandle.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelTopPanelModeView : public Shared::View::BaseView {
public:
    // The counter's PLATE; the modes that end warn of the last moves or seconds with a pulse.
    struct Parts {
        static constexpr const char* PLATE = "Plate";
        static constexpr const char* TEXT_COUNTER = "Text Counter";
        static constexpr const char* CHECK_ICON = "CheckIcon";
    };
    using Level = Model::Levels::Level;

    virtual Level* level() const { return level_.Get(); }
    virtual void SetLevel(Level* level) { level_ = LevelHandle::Of(level); }

private:
    LevelHandle level_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
