/*
 * Turns one reading of the screen into one move for the events. Next switches on the scene's place
 * and hands the map to OnMap, which tries the level event, then the competition, and goes on to
 * ForNextLevelEvent when the competition is claimed or absent. Progress lives partly in the set of
 * popups met and partly in this object's counters and flags, so one object has to serve the whole
 * run.
 */
#include "EventCourse.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

constexpr const char* OUT_OF_BALLOONS_POPUP = "LevelEventBuyEnergyPopup";
constexpr const char* BALLOONS_INFO_POPUP = "LevelEventEnergyInfoPopup";
constexpr const char* RESULTS_WAIT_POPUP = "OrbEventCalculatingPopup";
constexpr const char* RANKING_POPUP = "HighscorePopup";
constexpr const char* LEVEL_EVENT_WON_POPUP = "LevelEventWonPopup";
constexpr const char* LEVEL_EVENT_OVER_POPUP = "LevelEventOverPopup";

EventMove TapOn(Engine::Button* button) {
    // A button that is not drawn arrives as null and becomes a move of kind None, so callers need
    // no check of their own.
    if (!button) return {};
    return {EventMove::Kind::Tap, button, {}};
}

EventMove WaitFor(std::chrono::seconds wait) { return {EventMove::Kind::Wait, nullptr, wait}; }

}  // namespace

EventMove EventCourse::Next(const EventScene& scene, const std::set<std::string>& met) {
    const bool balloonsSeenOut = met.contains(OUT_OF_BALLOONS_POPUP);
    // Set once and then kept: if a later event's theme replaced it, laterEventStarted below could
    // not become true.
    if (playedThroughLevelEvent_.empty() && met.contains(LEVEL_EVENT_WON_POPUP)) playedThroughLevelEvent_ = scene.levelEvent;
    // A later level event with a level of it won: its start popup stays open past its end.
    const bool laterEventStarted = !playedThroughLevelEvent_.empty() && !scene.levelEvent.empty() &&
                                   scene.levelEvent != playedThroughLevelEvent_ && scene.levelEventLevel > 1;
    switch (scene.place) {
        case EventPlace::Elsewhere:
            return {};
        case EventPlace::Map:
            return OnMap(scene, met);
        case EventPlace::LevelEventMap:
            if (scene.balloons <= 0) return {};
            // The counter comes first only until its popup has been met; when it is not drawn, the
            // player goes straight to the current level.
            if (!met.contains(BALLOONS_INFO_POPUP) && scene.balloonsButton) return TapOn(scene.balloonsButton);
            return TapOn(scene.currentLevelButton);
        case EventPlace::LevelEventMapWalking:
            return {EventMove::Kind::Look, nullptr, {}};
        case EventPlace::OutOfBalloons:
            if (scene.balloons > 0 || scene.diamonds < scene.refillPrice) return {};
            return TapOn(scene.refillButton);
        // The added second covers the fraction lost in whole seconds: 12.7 s left reads as 12, and
        // a wait of 13 gets past the end.
        case EventPlace::ResultsWait:
            // The popup turns into the ranking when its countdown ends: the player waits it out.
            if (scene.untilResults.count() > 0) return WaitFor(scene.untilResults + std::chrono::seconds(1));
            return {EventMove::Kind::Look, nullptr, {}};
        case EventPlace::ClaimWait:
            return {EventMove::Kind::AwaitServer, nullptr, {}};
        case EventPlace::EventLevel:
            // Before its first move the level has taken no balloon, so giving up then would not
            // bring the counter down.
            if (balloonsSeenOut || !scene.levelTookBalloon) return {};
            return TapOn(scene.pauseButton);
        case EventPlace::EventLevelPaused:
            if (balloonsSeenOut) return {};
            return TapOn(scene.giveUpButton);
        case EventPlace::LevelEventStart:
            if (!laterEventStarted || scene.levelEventEnded || met.contains(LEVEL_EVENT_OVER_POPUP)) return {};
            return WaitFor(scene.untilLevelEventEnd + COME_BACK_AFTER_END);
    }
    return {};
}

EventMove EventCourse::OnMap(const EventScene& scene, const std::set<std::string>& met) {
    if (scene.levelEventButton && scene.balloons > 0) return TapOn(scene.levelEventButton);
    switch (scene.competition) {
        case Competition::WaitingForResults:
            if (!met.contains(RESULTS_WAIT_POPUP)) return TapOn(scene.competitionButton);
            break;
        case Competition::ResultsUnclaimed:
            if (scene.competitionButton && rankingVisitsAfterResults_ < RANKING_VISITS_AFTER_RESULTS) {
                // Counted only when a tap follows, so a hidden button uses up no visit. The limit
                // ends the visits even if the reward stays unclaimed.
                ++rankingVisitsAfterResults_;
                return TapOn(scene.competitionButton);
            }
            break;
        case Competition::Running:
            if (scene.mapDone && met.contains(RANKING_POPUP) && !cameBackAfterCompetition_) {
                // Set as the wait is handed out, so it happens once. With 300 s left the wait is
                // 360 s.
                cameBackAfterCompetition_ = true;
                return WaitFor(scene.untilCompetitionEnd + COME_BACK_AFTER_END);
            }
            break;
        case Competition::None:
        case Competition::Claimed:
            return ForNextLevelEvent(scene, met);
    }
    return {};
}

EventMove EventCourse::ForNextLevelEvent(const EventScene& scene, const std::set<std::string>& met) {
    if (!scene.mapDone || !scene.wholeMapWon || playedThroughLevelEvent_.empty() || met.contains(LEVEL_EVENT_OVER_POPUP))
        return {};
    // The first call to get this far waits the 48 hours; later calls go on to the replays.
    if (!cameBackForNextLevelEvent_) {
        cameBackForNextLevelEvent_ = true;
        return WaitFor(COME_BACK_FOR_NEXT_LEVEL_EVENT);
    }
    // The next event's button shows once its intro was seen; until then the map entries after
    // a level bring it in.
    if (scene.levelEventButton || replaysForNextLevelEvent_ >= REPLAYS_FOR_NEXT_LEVEL_EVENT || !scene.playButton) return {};
    ++replaysForNextLevelEvent_;
    return TapOn(scene.playButton);
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
