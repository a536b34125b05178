/*
 * Reads the live scene objects and the event models into a plain EventScene, which EventCourse
 * then decides on. ReadMap, ReadLevel and ReadPopup each settle the place, let Common fill in what
 * holds everywhere, and add the buttons that belong to that place. Fields that do not apply keep
 * their defaults, so a null button means there is nothing to tap. The button pointers refer to
 * live objects the scene does not own, so a reading is good for the moment it is taken.
 */
#include "EventScene.h"

#include <string_view>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/LiveInstances.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Services/Clock.h"
#include "Engine/Services/Services.h"
#include "Engine/UI/Button.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelEventMap.h"
#include "Game/View/LevelView.h"
#include "Main/View/HighscorePopup/OrbEventClaim.h"
#include "Main/View/LevelEventBuyEnergyPopup/LevelEventBuyEnergyPopupView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapButtonView.h"
#include "Main/View/LevelEventMapPopup/LevelEventMapPopupView.h"
#include "Main/View/LevelEventPlayPopup/LevelEventPlayPopupView.h"
#include "Main/View/LoadingPopup/LoadingPopupView.h"
#include "Main/View/OrbEventCalculatingPopup/OrbEventCalculatingPopupView.h"
#include "Main/View/PausePopup/PausePopupView.h"
#include "Main/View/PopupManager.h"
#include "Main/View/PopupView.h"
#include "Map/Model/MapModel.h"
#include "Map/View/MapBottomPanelView.h"
#include "PlaythroughOptions.h"
#include "PopupTour.h"
#include "Shared/Model/Currencies/Currency.h"
#include "Shared/Model/Currencies/DiamondsCurrency.h"
#include "Shared/Model/Currencies/LevelEventEnergyCurrency.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/LevelEvent.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/View/UIDisabler.h"

namespace Tavorin::Tessaro::Tools::Playthrough {

namespace {

using Shared::Model::Currencies::Currency;
using Shared::Model::Events::EventBase;

// The button whose path ends with `suffix`, drawn and taking taps: within `within` when given,
// else anywhere on the screen.
Engine::Button* DrawnButton(std::string_view suffix, Engine::GameObject* within = nullptr) {
    // The scene pointer is tested first because an object without a scene cannot be asked whether
    // it is loaded. A button under any UIDisabler block counts as not shown.
    const auto shown = [](const Engine::Button& button) {
        const auto& object = button.GetGameObject();
        const auto* scene = object.GetScene();
        return scene && scene->IsLoaded() && object.ActiveInHierarchy() && button.Enabled() && button.Interactable() &&
               Shared::View::UIDisabler::BlockCount(button) == 0;
    };
    const auto buttons = within ? within->GetComponentsInChildren<Engine::Button>() : Engine::LiveInstances<Engine::Button>::All();
    // The first match wins, so a suffix that occurs more than once on the screen needs `within` to
    // pick the right one.
    for (Engine::Button* button : buttons)
        if (PopupTour::PathEndsWith(button->GetGameObject(), suffix) && shown(*button)) return button;
    return nullptr;
}

// The cast cuts toward zero, so 1.9 s left reads as 1. A time already past by a second or more
// comes out negative.
std::chrono::seconds Until(Engine::DateTime at) {
    return std::chrono::duration_cast<std::chrono::seconds>(at - Engine::Services::Clock().UtcNow());
}

// The counters and the competition, the same wherever the player is.
EventScene Common(EventPlace place) {
    EventScene scene;
    scene.place = place;
    scene.balloons = Currency::levelEventEnergy().value();
    scene.diamonds = Currency::diamonds().value();
    if (const auto levelEvent = EventBase::currentLevelEvent()) {
        scene.levelEvent = levelEvent->levelEventType;
        scene.levelEventEnded = levelEvent->ended();
        scene.untilLevelEventEnd = Until(levelEvent->endsAt);
        // The level map may belong to another event than the current one. Then the level stays 0,
        // and EventCourse, which asks for a level above 1, does not take the old progress for the
        // new event's.
        if (const auto& map = Game::Model::Levels::LevelEventMap::instance(); map.eventId() == levelEvent->id())
            scene.levelEventLevel = map.currentLevelNumberUncapped();
    }
    const auto event = EventBase::currentOrbEvent();
    const auto* member = Shared::Model::Events::EventMember::Find<Shared::Model::Events::OrbEvent>();
    // Without an event, or with a membership of a different one, the competition stays None and
    // both countdowns stay zero.
    if (!event || !member || member->eventId != event->id()) return scene;
    scene.untilCompetitionEnd = Until(event->endsAt);
    scene.untilResults = Until(event->resultsAt);
    // The order matters: the waiting and claimed states are looked at only after the end, and the
    // wait for results goes before the claim. An ended event with no claim and no group stays
    // None, which EventCourse treats like Claimed.
    if (!event->ended())
        scene.competition = Competition::Running;
    else if (event->waitingForResults())
        scene.competition = Competition::WaitingForResults;
    else if (member->claimed)
        scene.competition = Competition::Claimed;
    else if (member->groupId)
        scene.competition = Competition::ResultsUnclaimed;
    return scene;
}

// Null when no level view exists, when it holds no level, or when the level is not a level
// event's. ReadLevel and the pause popup both rely on this to leave ordinary levels alone.
const Game::Model::Levels::Level* EventLevel() {
    const auto* view = Game::View::LevelView::instance();
    const auto* level = view ? view->level() : nullptr;
    return level && level->levelGroupType() == Game::Model::Levels::LevelGroupType::LevelEvent ? level : nullptr;
}

}  // namespace

EventScene EventScene::ReadMap(bool mapDone) {
    EventScene scene = Common(EventPlace::Map);
    scene.mapDone = mapDone;
    scene.levelEventButton = DrawnButton("LevelEventButton/Holder");
    scene.competitionButton = DrawnButton("OrbEventButton/Holder");
    scene.playButton = DrawnButton(Map::View::MapBottomPanelView::Parts::PLAY_BUTTON);
    // The uncapped number can run past the last level: on a map of 10 levels, standing on 11 would
    // mean all are won, while 10 would mean the last is still open.
    scene.wholeMapWon = Map::Model::MapModel::instance().currentLevelNumberUncapped() > PlaythroughOptions::MAP_LEVELS;
    return scene;
}

EventScene EventScene::ReadLevel() {
    const auto* level = EventLevel();
    EventScene scene = Common(level ? EventPlace::EventLevel : EventPlace::Elsewhere);
    if (!level) return scene;
    // The first move is what takes the balloon, so the move count stands in for it.
    scene.levelTookBalloon = level->movesCount > 0;
    scene.pauseButton = DrawnButton("PauseButton");
    return scene;
}

EventScene EventScene::ReadPopup(const Main::View::PopupView& top) {
    using namespace Main::View;
    Engine::GameObject& object = top.popupObject();
    if (const auto* map = dynamic_cast<const LevelEventMapPopup::LevelEventMapPopupView*>(&top)) {
        // Tested before the queue, so a walking fox gives a Look move even when popups are waiting
        // behind the map.
        if (map->animating()) return Common(EventPlace::LevelEventMapWalking);
        // What the map entry queued comes first; the player closes the map to let it in.
        if (const auto* popups = PopupManager::instance(); popups && popups->hasQueuedPopups())
            return Common(EventPlace::Elsewhere);
        EventScene scene = Common(EventPlace::LevelEventMap);
        scene.balloonsButton = DrawnButton("LevelEventEnergyCurrency");
        // Entries can be null, and only the button in the CURRENT state is of interest. The search
        // stays inside that button's own object, so a match elsewhere on the screen cannot be
        // picked up.
        for (const auto& button : map->levelEventMapButtonViews())
            if (button && button->shownState() == LevelEventMapPopup::LevelEventMapButtonView::Parts::CURRENT)
                scene.currentLevelButton = DrawnButton(LevelEventMapPopup::LevelEventMapButtonView::Parts::CURRENT,
                                                       &button->GetGameObject());
        return scene;
    }
    if (dynamic_cast<const LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView*>(&top)) {
        EventScene scene = Common(EventPlace::OutOfBalloons);
        using Parts = LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView::Parts;
        // The suffix joins the two part names with a slash, and the search is limited to this
        // popup.
        scene.refillButton = DrawnButton(std::string(Parts::GET_ENERGY) + "/" + Parts::BUTTON, &object);
        scene.refillPrice = LevelEventBuyEnergyPopup::LevelEventBuyEnergyPopupView::PRICE;
        return scene;
    }
    if (dynamic_cast<const LevelEventPlayPopup::LevelEventPlayPopupView*>(&top)) return Common(EventPlace::LevelEventStart);
    if (dynamic_cast<const OrbEventCalculatingPopup::OrbEventCalculatingPopupView*>(&top))
        return Common(EventPlace::ResultsWait);
    // The loading popup alone does not tell what is being loaded; it counts as the claim's wait
    // only while a claim is in flight, and is Elsewhere otherwise.
    if (dynamic_cast<const LoadingPopup::LoadingPopupView*>(&top) && HighscorePopup::OrbEventClaim::inFlight())
        return Common(EventPlace::ClaimWait);
    // A pause on an ordinary level falls through to Elsewhere, which keeps EventCourse from giving
    // that level up.
    if (dynamic_cast<const PausePopup::PausePopupView*>(&top) && EventLevel()) {
        EventScene scene = Common(EventPlace::EventLevelPaused);
        scene.giveUpButton = DrawnButton("Buttons/GiveUp", &object);
        return scene;
    }
    return Common(EventPlace::Elsewhere);
}

}  // namespace Tavorin::Tessaro::Tools::Playthrough
