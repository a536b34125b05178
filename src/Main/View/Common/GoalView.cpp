/*
 * Ties each goal view to one goal of the level by its place among its siblings, and draws that
 * goal's count, picture, check mark and position. Awake settles the number and finds the parts;
 * Refresh with a level then picks the goal, or hides the view if there are too few, and hands over
 * to Refresh with a goal. Derived views can hook in through the virtual methods.
 */
#include "Main/View/Common/GoalView.h"

#include <stdexcept>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Controller/GoalController.h"
#include "Game/Model/Goals/ClearGoal.h"
#include "Game/Model/Goals/KeyGoal.h"
#include "Game/Model/Goals/TilesGoal.h"
#include "Game/Model/Levels/Level.h"
#include "Shared/Model/Log.h"
#include "Shared/View/SortingLayers.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Common {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<GoalView>(); }
}  // namespace

void GoalView::Awake() {
    // The number is how many goal views stand before this one under the parent; other children are
    // skipped. It is taken once, so reordering the siblings later does not change it.
    goalNumber_ = 0;
    if (Engine::GameObject* parent = GetGameObject().Parent()) {
        for (auto* sibling : parent->Children()) {
            if (sibling == &GetGameObject()) break;
            if (sibling->GetComponent<GoalView>()) ++goalNumber_;
        }
    }
    // Text and icon are checked here because the refresh methods use them without a null check.
    Engine::GameObject* text = GetGameObject().FindChild(Parts::GOAL_TEXT);
    Engine::GameObject* icon = GetGameObject().FindChild(Parts::GOAL_ICON);
    if (!text || !text->GetComponent<Engine::TextLabel>())
        throw std::runtime_error(GetGameObject().Name() + ": GoalView has no label \"" + Parts::GOAL_TEXT + "\"");
    if (!icon || !icon->GetComponent<Engine::Image>())
        throw std::runtime_error(GetGameObject().Name() + ": GoalView has no image \"" + Parts::GOAL_ICON + "\"");
    goalText_ = text->GetComponent<Engine::TextLabel>();
    goalIcon_ = icon->GetComponent<Engine::Image>();
    checkIcon_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::CHECK_ICON);
}

void GoalView::Refresh(const Level* level) {
    if (!level) {
        log().Debug("level became null - skip Refresh.");
        return;
    }
    // Stored before the goal is drawn, because RefreshPositon needs the count to centre the row.
    // Calling Refresh with a goal directly uses the count from the last level.
    totalGoalsCount_ = static_cast<int>(level->goals.size());
    const bool shown = goalNumber_ < totalGoalsCount_;
    GetGameObject().SetActive(shown);
    // A level with two goals leaves view number 2 hidden as "Goal2"; returning here also keeps the
    // index below inside the goal list.
    if (!shown) {
        GetGameObject().SetName("Goal" + std::to_string(goalNumber_));
        return;
    }
    const Goal& goal = *level->goals[static_cast<std::size_t>(goalNumber_)];
    GetGameObject().SetName(goal.name());
    Refresh(goal);
}

void GoalView::Refresh(const Goal& goal) {
    RefreshText(goal);
    RefreshIcon(goal);
    RefreshCheck(goal);
    RefreshPositon();
    RefreshEvents(goal);
}

// Empty hook for derived views; it runs last, when text, icon, check mark and position are already
// up to date.
void GoalView::RefreshEvents(const Goal& /*goal*/) {}

void GoalView::RefreshText(const Goal& goal) {
    // The count gives way to the check mark once the goal is reached, and a goal that requires 0
    // never shows a number.
    const bool shown = goal.requiredCount != 0 && !goal.reached();
    goalText_->GetGameObject().SetActive(shown);
    if (shown) goalText_->text = std::to_string(goal.remainingCount());
}

void GoalView::RefreshIcon(const Goal& goal) { goalIcon_->sprite = GetSpriteForGoal(goal); }

void GoalView::RefreshCheck(const Goal& goal) {
    if (Engine::GameObject* check = checkIcon_.Get()) check->SetActive(goal.reached());
}

// Both branches set y to 0, so a height given in the layout is not kept.
void GoalView::RefreshPositon() {
    const int x = PositionX(goalNumber_, totalGoalsCount_, distanceBetweenIcons);
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>())
        rect->anchoredPosition = {static_cast<float>(x), 0};
    else
        GetTransform().SetLocalPosition({static_cast<float>(x), 0, 0});
}

// Half the row's width is taken off each offset: three views 160 apart land on -160, 0 and 160,
// two on -80 and 80.
int GoalView::PositionX(int goalNumber, int count, int distance) { return goalNumber * distance - (distance * (count - 1)) / 2; }

// The goal's runtime class decides the sprite, so a new goal class needs a branch here, or
// RefreshIcon throws and the rest of the refresh is skipped.
std::string GoalView::GetSpriteForGoal(const Goal& goal) const {
    if (dynamic_cast<const Game::Model::Goals::KeyGoal*>(&goal)) return keyGoalSprite;
    if (dynamic_cast<const Game::Model::Goals::TilesGoal*>(&goal)) return tilesGoalSprite;
    if (const auto* clear = dynamic_cast<const Game::Model::Goals::ClearGoal*>(&goal)) {
        // The level format allows any goal number; only the numbers with a picture get one.
        if (clear->number < 0 || clear->number >= static_cast<int>(clearGoalSprites.size())) {
            log().Warning("No clear goal sprite for goal number " + std::to_string(clear->number));
            return {};
        }
        return clearGoalSprites[static_cast<std::size_t>(clear->number)];
    }
    throw std::runtime_error("Unknwon Goal: " + Engine::ShortTypeName(typeid(goal)));
}

// The effect comes from the goal controller, which may not exist; callers must then expect null.
Engine::GameObject* GoalView::PlaySolveAnimation() {
    auto* controller = Game::Controller::ControllerSingletons::TryInstance<Game::Controller::GoalController>();
    if (!controller) {
        log().Warning("No GoalController - no solve effect on " + GetGameObject().Name());
        return nullptr;
    }
    return PlayAnimation(controller->solveAnimation.Get(), SOLVE_ANIMATION_DURATION, Shared::View::SortingLayers::LEVEL_EFFECTS);
}

}  // namespace Tavorin::Tessaro::Main::View::Common
