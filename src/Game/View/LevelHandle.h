#pragma once
// A non-owning hold on the level the level view is playing. It reads null as soon as the
// level view clears that level or takes another, so a panel that keeps it between frames can
// never read a freed level. A level that no level view holds gives an empty handle.
#include "Engine/Scene/Ref.h"

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelHandle {
public:
    using Level = Model::Levels::Level;

    LevelHandle() = default;
    // Ties to the level view that holds `level` now; empty for null or a level held by none.
    static LevelHandle Of(Level* level);

    Level* Get() const;
    // The level view holding the level, while it still holds it; null otherwise.
    LevelView* levelView() const;
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = {}; }

private:
    Engine::Ref<LevelView> levelView_;
    Level* level_ = nullptr;
    int levelGeneration_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::View
