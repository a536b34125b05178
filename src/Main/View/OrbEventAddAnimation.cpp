/*
 * Plays the orb count-up on the map's orb button while the UI is disabled, then decides whether to
 * queue the ranking popup. PlayCo gathers the facts, which are the player's group, the rank found
 * now and the rank the popup remembers. RankingShouldOpen turns them into a yes or no without
 * touching the scene.
 */
#include "Main/View/OrbEventAddAnimation.h"

#include "Engine/Scene/Ref.h"
#include "Main/View/HighscorePopup/HighscorePopupView.h"
#include "Main/View/MainPopupOpeners.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Map/View/OrbEventButtonView.h"
#include "Shared/Model/Events/EventGroupScore.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Main::View {

bool OrbEventAddAnimation::RankingShouldOpen(bool hasGroup, int previousRank, int rank) {
    if (!hasGroup) return true;
    // A smaller rank is better: 5 to 3 opens the ranking, 3 to 3 or 3 to 5 does not. A 0 or -1 on
    // either side means no known rank and keeps it closed.
    return previousRank > 0 && rank > 0 && rank < previousRank;
}

// The group id is taken by value because the coroutine reads it again after the co_await, when a
// caller's string could be gone.
Engine::Routine OrbEventAddAnimation::PlayCo(int collectedOrbs, std::string orbEventMemberGroupId) {
    Shared::View::UIDisabler disabler;
    disabler.DisableUI();
    if (Engine::Ref<Map::View::OrbEventButtonView> button(Map::View::OrbEventButtonView::instance()); button)
        co_await button->PlayAddAnimationCo(collectedOrbs);
    else
        MainView::log().Warning("No OrbEventButtonView - +" + std::to_string(collectedOrbs) + " orbs not shown");

    const bool hasGroup = !orbEventMemberGroupId.empty();
    int rank = -1;
    if (hasGroup)
        rank = Shared::Model::Events::EventGroupScore::FindRankByGroupIdAndUserId(
            orbEventMemberGroupId, Shared::Model::Events::EventGroupScore::PlayerUserId());
    HighscorePopup::HighscorePopupView* ranking = HighscorePopup::HighscorePopupView::Find();
    const int previousRank = ranking ? ranking->previousRank : 0;
    if (hasGroup)
        MainView::log().Debug("highscorePopupView.previousRank=" + std::to_string(previousRank) +
                              " vs. orbEventRank=" + std::to_string(rank));
    if (!RankingShouldOpen(hasGroup, previousRank, rank)) co_return;
    auto* popupManager = PopupManager::instance();
    // Without a ranking popup previousRank is 0, so a player with a group has already left above;
    // only one without a group gets its absence logged here.
    if (!popupManager || !ranking) {
        MainPopupOpeners::LogPopupMissing(RANKING_POPUP);
        co_return;
    }
    popupManager->QueuePopup(*ranking);
}

}  // namespace Tavorin::Tessaro::Main::View
