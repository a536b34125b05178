/*
 * Keeps one shared map button in step with the current orb event. Awake claims the shared slot and
 * finds the parts, and Start makes sure a membership exists before the first update.
 * PeriodicUpdate then works out from the event, the membership and the locally stored intro flag
 * whether the holder shows and what its counter reads. A tap reads the event and membership afresh
 * to choose a popup. The add animation runs apart from that cycle, as a routine over parts found
 * in Awake.
 */
#include "Map/View/OrbEventButtonView.h"

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Main/View/MainView.h"
#include "Map/View/MapAnimationWaits.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/Events/EventBase.h"
#include "Shared/Model/Events/EventLocal.h"
#include "Shared/Model/Events/EventMember.h"
#include "Shared/Model/Events/OrbEvent.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

using namespace Shared::Model::Events;

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<OrbEventButtonView>();
    return instance;
}
}  // namespace

// The slot is a function-local static, built on first use, so instance() can be called before any
// view has woken.
Engine::Ref<OrbEventButtonView>& OrbEventButtonView::registered() {
    static Engine::Ref<OrbEventButtonView> view;
    return view;
}

void OrbEventButtonView::Awake() {
    // One per game: a second one (from a scene opened later) stays out of the way.
    if (instance()) {
        Engine::Services::Log().Info("OrbEventButtonView already exists - using the one in " + instance()->ToString());
        SetEnabled(false);
        return;
    }
    registered() = Engine::Ref<OrbEventButtonView>(this);
    MapFeatureButtonView::Awake();
    if (auto* holder = holderChild()) {
        animator_ = holder->GetComponent<Engine::Animator>();
        addAnimationChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, *holder, Parts::ADD_ANIMATION);
    }
    if (auto* add = addAnimationChild_.Get()) {
        addAnimationNumberValueText_ = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(
            *this, *add, {Parts::NUMBER, Parts::VALUE});
        add->SetActive(false);
    }
}

void OrbEventButtonView::OnDestroy() {
    // Only the registered view empties the slot; a duplicate being destroyed must leave the first
    // one registered.
    if (instance() == this) registered().Reset();
    MapFeatureButtonView::OnDestroy();
}

void OrbEventButtonView::Start() {
    MapFeatureButtonView::Start();
    // Must come before the first update: PeriodicUpdate only finds a membership and hides the
    // button when there is none.
    EventMember::FindOrInitialize<OrbEvent>();
    PeriodicUpdate();
}

void OrbEventButtonView::PeriodicUpdate() {
    const auto event = EventBase::currentOrbEvent();
    // Looked up on every update: the cloud may delete the membership while the map shows.
    const auto* member = EventMember::Find<OrbEvent>();
    // The order matters: the intro flag is looked up only once the event and membership exist and
    // their ids match. wasVisible_ replaces just the last group of conditions, so a membership for
    // event 6 while event 7 is current hides the button even if it showed before.
    const bool shown = event && member && event->id() == member->eventId &&
                       EventLocal::FindOrInitializeByEventId(event->id()).introShown &&
                       (wasVisible_ || event->running() || (member->groupId && !member->claimed));
    ShowHolder(shown);
    if (!shown) return;
    wasVisible_ = true;
    SetCounter(event->ended() ? Shared::Model::Localizations::L10n::GetString("Results")
                              : Shared::Model::DateTimeUtil::UntilString(event->endsAt));
}

void OrbEventButtonView::ButtonPressed() {
    log().Debug("OrbEventButtonView ButtonPressed");
    auto* mainView = Main::View::MainView::instance();
    const auto* member = EventMember::Find<OrbEvent>();
    if (!mainView || !member) return;
    const auto event = EventBase::currentOrbEvent();
    // Having no group wins over the event's state. With a group, a missing event falls through to
    // the highscore popup, as does one that isn't waiting for results.
    if (!member->groupId) mainView->OpenPopupNamed("OrbEventIntroPopupView");
    else if (event && event->waitingForResults()) mainView->OpenPopupNamed("OrbEventCalculatingPopupView");
    else mainView->popupOpeners().OpenHighscorePopup();
}

Engine::Routine OrbEventButtonView::PlayAddAnimationCo(int amount) {
    Engine::Ref<OrbEventButtonView> self(this);
    if (auto* value = addAnimationNumberValueText_.Get()) value->text = "+" + std::to_string(amount);
    if (auto* add = addAnimationChild_.Get()) add->SetActive(true);
    co_await MapAnimationWaits::PlayUntilFinishedCo(animator_, Shared::View::Utils::AnimatorUtil::BASE_LAYER, ADD_ORBS_STATE);
    // The view can be destroyed while the animation plays, so members are touched after the wait
    // only through the checked reference.
    if (!self) co_return;
    if (auto* add = self->addAnimationChild_.Get()) add->SetActive(false);
}

}  // namespace Tavorin::Tessaro::Map::View
