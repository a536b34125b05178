#include "Game/View/LevelHandle.h"

#include "Game/View/LevelView.h"

namespace Tavorin::Tessaro::Game::View {

LevelHandle LevelHandle::Of(Level* level) {
    LevelHandle handle;
    LevelView* levelView = LevelView::instance();
    if (!level || !levelView || levelView->level() != level) return handle;
    handle.levelView_ = levelView;
    handle.level_ = level;
    handle.levelGeneration_ = levelView->levelGeneration();
    return handle;
}

LevelHandle::Level* LevelHandle::Get() const {
    const LevelView* levelView = levelView_.Get();
    // The pointer is only handed out while the level view still holds that very level: the
    // generation changes on every take and clear, so an address reused by a new level fails too.
    if (!levelView || levelView->levelGeneration() != levelGeneration_ || levelView->level() != level_) return nullptr;
    return level_;
}

LevelView* LevelHandle::levelView() const { return Get() ? levelView_.Get() : nullptr; }

}  // namespace Tavorin::Tessaro::Game::View
