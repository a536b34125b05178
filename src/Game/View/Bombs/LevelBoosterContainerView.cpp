/*
 * Keeps one hidden template and builds a booster slot from it when a level with a supported
 * booster loads. Awake takes the template out of the container, Start subscribes to level loading,
 * and a load clears the old slots before AddBooster makes a new one. Lookups go through the
 * container's present children, not a stored pointer.
 */
#include "Game/View/Bombs/LevelBoosterContainerView.h"

#include "Engine/Scene/GameObject.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Bombs/LevelBoosterView.h"
#include "Game/View/Bombs/LevelBottomPanelView.h"
#include "Game/View/LevelViewEvents.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::View::Bombs {

void LevelBoosterContainerView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    const auto children = GetGameObject().Children();
    if (children.empty()) return;
    // The first child is the slot's template: out of the container, never shown itself.
    Engine::GameObject& prefab = *children.front();
    // Once outside the container the template is not touched by DeleteAllChildren, which empties
    // the container before a new slot is built.
    prefab.SetParent(GetGameObject().Parent(), false);
    prefab.SetActive(false);
    boosterPrefab_ = prefab;
}

void LevelBoosterContainerView::Start() {
    levelLoaded_ = LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Model::Levels::Level& level) { OnLevelLoaded(level); });
}

void LevelBoosterContainerView::OnDestroy() {
    // Drops the subscription, whose callback holds this view's pointer, before the view goes away.
    levelLoaded_ = {};
    SingletonBaseView::OnDestroy();
}

void LevelBoosterContainerView::OnLevelLoaded(Model::Levels::Level& level) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Runs even when the new level brings no booster, so the previous level's slot does not stay.
    DeleteAllChildren();
    if (level.booster() && level.supportsBoosters()) AddBooster(level);
}

void LevelBoosterContainerView::AddBooster(Model::Levels::Level& level) {
    Engine::GameObject* prefab = boosterPrefab_.Get();
    if (!prefab) return;
    Engine::GameObject& slot = Engine::Instantiate(*prefab, &GetGameObject(), false);
    slot.GetTransform().SetLocalPosition(prefab->GetTransform().LocalPosition());
    // The template is inactive, so its copy has to be switched on.
    slot.SetActive(true);
    if (auto* view = slot.GetComponent<LevelBoosterView>()) view->Initialize(level);
}

LevelBoosterView* LevelBoosterContainerView::GetBoosterView(Model::Boosters::BoosterName boosterName) const {
    // The name is the one LevelBoosterView::Initialize sets: Hammer gives HammerBooster. A slot
    // already marked for destruction counts as missing.
    Engine::GameObject* slot = GetGameObject().FindChild(Shared::Model::EnumUtil::Name(boosterName) + "Booster");
    return slot && !slot->IsDestroyRequested() ? slot->GetComponent<LevelBoosterView>() : nullptr;
}

std::vector<LevelBoosterView*> LevelBoosterContainerView::boosterViews() const {
    std::vector<LevelBoosterView*> views;
    for (auto* child : GetGameObject().Children())
        if (auto* view = child->GetComponent<LevelBoosterView>(); view && !child->IsDestroyRequested()) views.push_back(view);
    return views;
}

void LevelBoosterContainerView::ActivateBomb() {
    if (auto* panel = LevelBottomPanelView::instance()) panel->ActivateButtonPressed();
}

}  // namespace Tavorin::Tessaro::Game::View::Bombs
