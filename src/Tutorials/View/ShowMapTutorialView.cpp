/*
 * Starts the map's intro scroll if there is a map view, and reports itself finished in the same
 * call either way.
 */
#include "Tutorials/View/ShowMapTutorialView.h"

#include "Map/View/MapView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Tutorials::View {

bool ShowMapTutorialView::StartTutorial() {
    Shared::Model::Log::Of<ShowMapTutorialView>().Debug("show intro");
    if (auto* map = Map::View::MapView::instance()) map->ShowIntro();
    Finished();
    return true;
}

}  // namespace Tavorin::Tessaro::Tutorials::View
