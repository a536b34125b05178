#pragma once
// The level screen's own event hub. The level view raises both events during every level
// start, so panels and controllers of the level scenes prepare for the new level without
// knowing the level view: OnLevelLoaded once the level is initialised and before any tile view
// exists, OnLevelLoadedViewInitialized once every tile view is built. It lives for the whole
// run; subscribers keep their token and drop it when they go.
#include "Engine/Core/Event.h"
#include "Shared/Model/SingletonBase.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View {

class LevelViewEvents final : public Shared::Model::SingletonBase<LevelViewEvents> {
public:
    using Level = Model::Levels::Level;

    Engine::Event<Level&> OnLevelLoaded;
    Engine::Event<Level&> OnLevelLoadedViewInitialized;

    void TriggerLevelLoaded(Level& level) { OnLevelLoaded.Invoke(level); }
    void TriggerLevelLoadedViewInitialized(Level& level) { OnLevelLoadedViewInitialized.Invoke(level); }

private:
    friend class Shared::Model::SingletonBase<LevelViewEvents>;
    LevelViewEvents() = default;
};

}  // namespace Tavorin::Tessaro::Game::View
