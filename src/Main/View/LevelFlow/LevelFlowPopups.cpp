// What the leave button of each stand-in popup of the level flow does.
#include "Main/View/LevelFlow/LevelEventMapPopupView.h"
#include "Main/View/MainView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

namespace {
void BackToMap() {
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}
}  // namespace

void LevelEventMapPopupView::Leave() { BackToMap(); }

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
