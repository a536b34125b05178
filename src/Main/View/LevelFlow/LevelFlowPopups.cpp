// What the leave button of each stand-in popup of the level flow does.
#include "Game/View/LevelView.h"
#include "Main/View/LevelFlow/LevelEventMapPopupView.h"
#include "Main/View/LevelFlow/NoMoreSolvableTilesPopupView.h"
#include "Main/View/LevelFlow/OutOfFreeTilesPopupView.h"
#include "Main/View/LevelFlow/OutOfMovesPopupView.h"
#include "Main/View/LevelFlow/PausePopupView.h"
#include "Main/View/LevelFlow/TimeOverPopupView.h"
#include "Main/View/MainView.h"

namespace Tavorin::Tessaro::Main::View::LevelFlow {

namespace {
// A continue offer declined (it closes first): the level is lost.
void Lose() {
    if (auto* mainView = MainView::instance()) mainView->OpenLostPopup();
}
void BackToMap() {
    if (auto* mainView = MainView::instance()) mainView->OpenMenuMap();
}
}  // namespace

void OutOfMovesPopupView::Leave() {
    StandInPopupView::Leave();
    Lose();
}
void NoMoreSolvableTilesPopupView::Leave() {
    StandInPopupView::Leave();
    Lose();
}
void OutOfFreeTilesPopupView::Leave() {
    StandInPopupView::Leave();
    Lose();
}
void TimeOverPopupView::Leave() {
    StandInPopupView::Leave();
    Lose();
}
void LevelEventMapPopupView::Leave() { BackToMap(); }

void PausePopupView::Leave() {
    StandInPopupView::Leave();
    if (auto* levelView = Game::View::LevelView::instance()) levelView->GiveUp();
}

}  // namespace Tavorin::Tessaro::Main::View::LevelFlow
