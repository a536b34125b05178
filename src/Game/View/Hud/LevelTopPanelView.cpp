/*
 * Hands a loaded level to the one mode view whose object name matches the level's mode, and takes
 * it from the others. Awake collects the mode views, Start hides them all, and each level load
 * then runs ActivateMode.
 */
#include "Game/View/Hud/LevelTopPanelView.h"

#include <stdexcept>

#include "Game/Model/Levels/Level.h"
#include "Game/View/LevelViewEvents.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::View::Hud {

void LevelTopPanelView::Awake() {
    SingletonBaseView::Awake();
    if (!Enabled()) return;
    contentChild_ = GetGameObject().FindChild(CONTENT_CHILD);
    if (!contentChild_) throw std::runtime_error("LevelTopPanelView has no child " + std::string(CONTENT_CHILD));
    // Passing true includes inactive objects; a mode view that starts hidden could otherwise never
    // be shown.
    for (auto* modeView : GetGameObject().GetComponentsInChildren<LevelTopPanelModeView>(true)) modeViews_.emplace_back(modeView);
}

void LevelTopPanelView::Start() {
    ActivateMode(nullptr);
    levelLoaded_ = LevelViewEvents::instance().OnLevelLoaded.Subscribe([this](Level& level) { ActivateMode(&level); });
}

void LevelTopPanelView::OnDestroy() {
    levelLoaded_.Reset();
    SingletonBaseView::OnDestroy();
}

void LevelTopPanelView::ActivateMode(Level* level) {
    const std::string wanted = level ? Shared::Model::EnumUtil::Name(level->mode()) + MODE_SUFFIX : std::string();
    for (const auto& handle : modeViews_) {
        LevelTopPanelModeView* modeView = handle.Get();
        if (!modeView) continue;
        // Without the emptiness test, a null level would match an object with an empty name.
        const bool active = !wanted.empty() && modeView->GetGameObject().Name() == wanted;
        modeView->GetGameObject().SetActive(active);
        modeView->SetLevel(active ? level : nullptr);
    }
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
