/*
 * Decides whether the map is idle in the current frame and drives a step function through such
 * frames. EachUntilDoneCo asks MapRests anew after each frame, so work pauses when the player acts
 * and goes on later.
 */
#include "Main/View/MapRestFrames.h"

#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/View/MapView.h"

namespace Tavorin::Tessaro::Main::View {

bool MapRestFrames::MapRests() {
    const auto* main = MainView::instance();
    const auto* popups = PopupManager::instance();
    const auto* map = Map::View::MapView::instance();
    if (!main || !popups || !map) return false;
    if (main->state != MainView::State::Map || main->enteringMap() || !map->playButtonVisisble()) return false;
    if (popups->hasOpenPopups() || popups->hasClosingPopups() || popups->hasQueuedPopups() || popups->backdropShown())
        return false;
    const auto* scroll = map->mapContainerScrollRect();
    // A map without a scroll rect counts as standing still.
    return !scroll || (!scroll->IsDragging() && scroll->Velocity().x == 0 && scroll->Velocity().y == 0);
}

Engine::Routine MapRestFrames::EachUntilDoneCo(std::function<bool()> step) {
    while (true) {
        co_await Engine::NextFrame{};
        // In a busy frame the step is not called and the loop goes on; only a step's false ends
        // it.
        if (MapRests() && !step()) co_return;
    }
}

}  // namespace Tavorin::Tessaro::Main::View
