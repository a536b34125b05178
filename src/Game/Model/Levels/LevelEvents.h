#pragma once
// The level event hub: how the level screen, the map model and the tutorials learn what a
// level did. It lives for the whole run and outlives every level, so subscribers keep the
// Engine::Subscription token they get and drop it when they go away.
#include "Engine/Core/Event.h"
#include "Game/Model/Levels/LevelEnums.h"
#include "Shared/Model/SingletonBase.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

class Level;

class LevelEvents final : public Shared::Model::SingletonBase<LevelEvents> {
public:
    using OnSelectedTileChangedEvent = Engine::Event<Level&, Tiles::Tile*>;
    using OnUnsolvableEvent = Engine::Event<Level&>;
    using OnMoveEvent = Engine::Event<Level&, MoveReason>;
    using OnTileReplacedEvent = Engine::Event<Level&, Tiles::Tile&, Tiles::Tile&>;

    // The selection changed; the tile is the new selection or null.
    OnSelectedTileChangedEvent OnSelectedTileChanged;
    // The finish check found tiles left but none solvable.
    OnUnsolvableEvent OnUnsolvable;
    // A move was counted.
    OnMoveEvent OnMove;
    // A TilesSolved pass is about to perform its move.
    Engine::Event<Level&> OnTilesSolved;
    Engine::Event<Level&> OnFinished;
    // A tile replaced another in place (old tile, new tile).
    OnTileReplacedEvent OnTileReplaced;

    void TriggerSelectedTileChanged(Level& level, Tiles::Tile* tile) { OnSelectedTileChanged.Invoke(level, tile); }
    void TriggerUnsolvable(Level& level) { OnUnsolvable.Invoke(level); }
    void TriggerMove(Level& level, MoveReason moveReason) { OnMove.Invoke(level, moveReason); }
    void TriggerTilesSolved(Level& level) { OnTilesSolved.Invoke(level); }
    void TriggerFinished(Level& level) { OnFinished.Invoke(level); }
    void TriggerTileReplaced(Level& level, Tiles::Tile& oldTile, Tiles::Tile& newTile) {
        OnTileReplaced.Invoke(level, oldTile, newTile);
    }

private:
    friend class Shared::Model::SingletonBase<LevelEvents>;
    LevelEvents() = default;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
