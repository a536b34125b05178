/*
 * Shows the remaining moves of the held level, with an end notice when they run low, and makes
 * copies of two scene graphics for effects. Setting a level and each move of that level lead to
 * the private Refresh, which reads the numbers from the level. The originals of the graphics stay
 * in place as templates.
 */
#include "Game/View/Hud/LevelMovesCounterView.h"

#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEvents.h"
#include "Game/View/Hud/HudChildren.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelMovesCounterView::Awake() {
    textCounterText_ = &RequiredChildComponent<Engine::TextLabel>(*this, Parts::TEXT_COUNTER);
    movesEndInfoChild_ = &RequiredChild(*this, Parts::MOVES_END_INFO);
    movesLeftShootingChild_ = &RequiredChild(*this, Parts::MOVES_LEFT_SHOOTING);
    moveAddedChild_ = &RequiredChild(*this, Parts::MOVE_ADDED);
    // Looked up once, before any copies are added beside it, and below moveAddedChild_, which must
    // therefore be found first.
    moveAddedAnimationChild_ = &RequiredChild(*this, *moveAddedChild_, Parts::ANIMATION);
}

void LevelMovesCounterView::Start() {
    // The template itself stays hidden; only its copies are switched on.
    moveAddedAnimationChild_->SetActive(false);
    // Refreshed from the level the event carries, and only for the level this counter shows:
    // a hidden counter holds none, so a move of any level leaves it alone.
    onMove_ = Model::Levels::LevelEvents::instance().OnMove.Subscribe([this](Level& level, Model::Levels::MoveReason) {
        if (&level == this->level()) Refresh(&level);
    });
}

void LevelMovesCounterView::OnDestroy() {
    onMove_.Reset();
    LevelTopPanelModeView::OnDestroy();
}

void LevelMovesCounterView::SetLevel(Level* level) {
    LevelTopPanelModeView::SetLevel(level);
    Refresh();
}

void LevelMovesCounterView::Refresh() { Refresh(level()); }

void LevelMovesCounterView::Refresh(const Level* level) {
    if (!textCounterText_) return;  // not woken yet
    if (!level) {
        textCounterText_->text.clear();
        movesEndInfoChild_->SetActive(false);
        return;
    }
    const int remaining = level->remainingMovesCount();
    SetCounter(remaining);
    // With 5 moves left of 20 the info shows; with 6 of 20, or 5 of 10, it does not.
    movesEndInfoChild_->SetActive(remaining < END_INFO_MOVES && level->totalMovesCount > END_INFO_MIN_BUDGET);
}

void LevelMovesCounterView::SetCounter(int count) {
    if (textCounterText_) textCounterText_->text = std::to_string(count < 0 ? 0 : count);
}

Engine::GameObject& LevelMovesCounterView::CloneMovesLeftShootingChild(Engine::GameObject& parent) {
    Engine::GameObject& clone = Engine::Instantiate(*movesLeftShootingChild_, &parent, true);
    // The copy is switched on whatever the state of the original.
    clone.SetActive(true);
    return clone;
}

// Each call makes its own copy with its own timer, so several badges can play at once without
// restarting one another.
Engine::GameObject& LevelMovesCounterView::PlayMoveAddedAnimation(bool added) {
    Engine::GameObject& copy = Engine::Instantiate(*moveAddedAnimationChild_, moveAddedChild_.Get(), true);
    copy.SetActive(true);
    // Searched below the copy, not the template, so the choice of badge affects this copy alone. A
    // copy lacking either badge throws.
    RequiredChild(*this, copy, Parts::ADD_TEXT).SetActive(added);
    RequiredChild(*this, copy, Parts::REMOVE_TEXT).SetActive(!added);
    Engine::Destroy(&copy, MOVE_ADDED_DURATION);
    return copy;
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
