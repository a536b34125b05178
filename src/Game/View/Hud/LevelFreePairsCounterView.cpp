/*
 * Counts the remaining tiles of the level it holds and swaps the number for a check icon at zero.
 * Setting a level and each solve event for that same level lead to the private Refresh, which
 * reads the count afresh from the level instead of keeping one.
 */
#include "Game/View/Hud/LevelFreePairsCounterView.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/View/Hud/HudChildren.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelFreePairsCounterView::Awake() {
    textCounterText_ = &RequiredChildComponent<Engine::TextLabel>(*this, Parts::TEXT_COUNTER);
    checkIconChild_ = &RequiredChild(*this, Parts::CHECK_ICON);
    checkIconChild_->SetActive(false);
}

void LevelFreePairsCounterView::Start() {
    onTilesSolved_ = Model::Levels::LevelEvents::instance().OnTilesSolved.Subscribe([this](Level& level) {
        // The event is shared by all levels, so solves of another level are ignored.
        if (&level == this->level()) Refresh(&level);
    });
}

void LevelFreePairsCounterView::OnDestroy() {
    onTilesSolved_.Reset();
    LevelTopPanelModeView::OnDestroy();
}

void LevelFreePairsCounterView::SetLevel(Level* level) {
    LevelTopPanelModeView::SetLevel(level);
    Refresh();
}

void LevelFreePairsCounterView::Refresh() { Refresh(level()); }

void LevelFreePairsCounterView::Refresh(const Level* level) {
    if (!textCounterText_) return;  // not woken yet
    if (!level) {
        textCounterText_->text.clear();
        // An earlier count of 0 may have hidden the label, so it is shown again, though empty. No
        // level is not the same as a solved one, hence no check icon.
        textCounterText_->GetGameObject().SetActive(true);
        checkIconChild_->SetActive(false);
        return;
    }
    SetCounter(static_cast<int>(level->remainingTiles().size()));
}

// 12 shows "12" without the icon; 0 hides the label, whose old text stays unseen, and shows the
// icon.
void LevelFreePairsCounterView::SetCounter(int count) {
    if (!textCounterText_) return;
    const bool left = count > 0;
    textCounterText_->GetGameObject().SetActive(left);
    if (left) textCounterText_->text = std::to_string(count);
    checkIconChild_->SetActive(!left);
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
