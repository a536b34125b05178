/*
 * Runs one slot of the power-up strip, from its look before the level to its effect on the board.
 * Awake finds the parts and the power-up, Start subscribes to its changes and the button, and
 * Update keeps the look equal to state(). A press selects the power-up, explains a locked one or
 * opens the purchase; a rise in the amount plays the select animation. For the board,
 * PlayStartOnBoardCo is the fixed frame into which subclasses put PrepareStep, StepCo and
 * ApplyThroughLevel.
 */
#include "Main/View/PlayPopupBase/PlayPowerUpView.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Game/Model/Levels/Level.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/Hud/PowerUpStartAnimationView.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelEndSequences.h"
#include "Game/View/LevelView.h"
#include "Main/View/BuyPowerUpPopup/BuyPowerUpPopupView.h"
#include "Main/View/InfoHintView.h"
#include "Main/View/MainView.h"
#include "Main/View/PopupManager.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/Model/PowerUps/PowerUpSelector.h"
#include "Shared/View/UI/ButtonSound.h"
#include "Shared/View/UIDisabler.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::PlayPopupBase {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<PlayPowerUpView>(); }

using Game::View::Hud::AnimationsView;
using Shared::Model::PowerUps::PowerUpSelector;

// Hides the start animation when the routine ends or is stopped.
struct StopStartAnimation {
    // As a local of the coroutine it is destroyed with the coroutine's frame, which covers early
    // returns and a stop during a wait. The instance is looked up again because it may be gone by
    // then.
    ~StopStartAnimation() {
        if (auto* animations = AnimationsView::instance()) animations->StopAnimation(AnimationsView::AnimationName::PowerUpStart);
    }
};
}  // namespace

// The object's name is the lookup key, so renaming the object changes which power-up it stands
// for. An override may leave powerUp_ null, which the other methods treat as locked.
void PlayPowerUpView::InitializePowerUp() { powerUp_ = &PowerUp::FindByType(GetGameObject().Name()); }

std::string PlayPowerUpView::powerUpName() const {
    return powerUp_ ? Shared::Model::EnumUtil::Name(powerUp_->type()) : GetGameObject().Name();
}

void PlayPowerUpView::Awake() {
    // Being virtual, this must run here and not in a constructor, where a subclass's override
    // would not be called.
    InitializePowerUp();
    using ::Tavorin::Tessaro::Shared::View::OptionalPart;
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    Engine::GameObject& root = GetGameObject();
    powerUpChild_ = RequirePart(*this, Parts::POWER_UP);
    if (auto* child = powerUpChild_.Get()) {
        powerUpButton_ = RequirePart<Engine::Button>(*this, *child, {});
        buttonSound_ = child->GetComponent<Shared::View::UI::ButtonSound>();
        animator_ = child->GetComponent<Engine::Animator>();
        active_ = RequirePart(*this, *child, Parts::ACTIVE);
        inactive_ = RequirePart(*this, *child, Parts::INACTIVE);
        locked_ = RequirePart(*this, *child, Parts::LOCKED);
        // Nested parts are looked up only when their parent exists. Otherwise their references
        // stay empty, and later code tests each before use.
        if (auto* inactive = inactive_.Get()) {
            value_ = RequirePart(*this, *inactive, Parts::VALUE);
            if (auto* value = value_.Get()) valueText_ = RequirePart<Engine::TextLabel>(*this, *value, Parts::VALUE);
            add_ = RequirePart(*this, *inactive, Parts::ADD);
            if (auto* add = add_.Get()) freeBadge_ = RequirePart(*this, *add, Parts::FREE_BADGE);
        }
    }
    // The strip shows each power-up's picture on its button; the type's own picture is optional.
    typeChild_ = OptionalPart(root, Parts::POWER_UP + root.Name());
    if (auto* type = typeChild_.Get()) {
        typeActive_ = RequirePart(*this, *type, Parts::ACTIVE);
        typeLocked_ = RequirePart(*this, *type, Parts::LOCKED);
    }
}

void PlayPowerUpView::Start() {
    if (!powerUp_) return;
    // The starting amount is stored before subscribing, so the first change is compared with the
    // real amount and not taken for a purchase.
    powerUpAmount_ = powerUp_->amount();
    if (auto* badge = freeBadge_.Get()) badge->SetActive(powerUp_->videoAmount() > 0);
    changed_ = powerUp_->OnChanged().Subscribe([this](PowerUp& changed) { OnPowerUpChanged(changed); });
    UpdateValue();
    if (auto* button = powerUpButton_.Get()) click_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

void PlayPowerUpView::OnDestroy() {
    // Both handlers capture this, so they are dropped before the base is torn down.
    changed_ = {};
    click_ = {};
    BaseView::OnDestroy();
}

PlayPowerUpView::State PlayPowerUpView::state() const {
    // Availability outranks selection: a power-up that is still the current one but has become
    // unavailable shows as locked.
    if (!powerUp_ || !powerUp_->available()) return State::Locked;
    return PowerUpSelector::instance().currentPowerUp() == powerUp_ ? State::Selected : State::Inactive;
}

// The state is polled, so a selection made in another slot shows here without any event between
// the slots.
void PlayPowerUpView::Update() { ApplyState(); }

void PlayPowerUpView::ApplyState() {
    const State now = state();
    const bool available = now != State::Locked;
    if (auto* sound = buttonSound_.Get()) sound->SetEnabled(available);
    const auto show = [](const Engine::Ref<Engine::GameObject>& object, bool shown) {
        // ApplyState runs on every update, so SetActive is called only when the value really
        // changes.
        if (auto* o = object.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
    };
    show(locked_, now == State::Locked);
    show(active_, now == State::Selected);
    show(inactive_, now == State::Inactive);
    // With 3 owned the count is shown and the add sign hidden; with 0, or no power-up, it is the
    // other way round. Both sit under the inactive part, so they are seen only in that state.
    const int amount = powerUp_ ? powerUp_->amount() : 0;
    show(value_, amount > 0);
    show(add_, amount <= 0);
    if (typeChild_) {
        show(typeChild_, true);
        show(typeActive_, available);
        show(typeLocked_, !available);
    }
}

// A mode that does not allow the power-up hides the slot and makes it unavailable; an allowed but
// locked one stays visible as locked. The look is applied at once, without waiting for the next
// update.
void PlayPowerUpView::SetActiveForLevel(const Level& level, bool locked) {
    const bool shown = powerUp_ && powerUp_->AllowsMode(level.mode());
    GetGameObject().SetActive(shown);
    if (powerUp_) powerUp_->SetAvailable(shown && !locked);
    ApplyState();
}

void PlayPowerUpView::ButtonPressed() {
    if (!powerUp_) return;
    log().Debug("PowerUp ButtonPressed");
    // A locked slot still answers a press, with its description as a hint, and touches neither the
    // selection nor the purchase.
    if (!powerUp_->available()) {
        if (auto* hint = InfoHintView::instance()) hint->Show(GetGameObject(), powerUp_->localizedDescription());
        return;
    }
    // A power-up in stock goes to the selector, where selecting the current one again clears it.
    // With none left the press leads to the purchase.
    if (powerUp_->amount() != 0) {
        PowerUpSelector::instance().Select(powerUp_);
        return;
    }
    auto* mainView = MainView::instance();
    if (!mainView) return;
    // Logged by the opener when the buy popup is open already.
    mainView->OpenBuyPowerUpPopup(powerUp_->type());
}

void PlayPowerUpView::UpdateValue() {
    if (auto* label = valueText_.Get(); label && powerUp_) label->text = std::to_string(powerUp_->amount());
}

void PlayPowerUpView::OnPowerUpChanged(PowerUp& changed) {
    UpdateValue();
    // Only a rise counts as a purchase: 2 to 3 starts the animation, 3 to 2 does not. The running
    // flag keeps a second rise from starting a parallel one.
    if (powerUpAmount_ < changed.amount() && GetGameObject().ActiveInHierarchy() && !selectAnimationRunning_)
        StartRoutine(AnimateSelectAfterPurchaseCo());
    // Stored even when no animation started, so a rise that came while the slot was hidden is not
    // replayed at the next change.
    powerUpAmount_ = changed.amount();
}

Engine::Routine PlayPowerUpView::PlaySelectAnimationCo(const char* stateName) {
    Engine::Ref<Engine::Animator> animator = animator_;
    if (!animator) co_return;
    Shared::View::Utils::AnimatorUtil::Play(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, stateName, 0);
    // The length comes from the state of that name in the first layer. If the controller, the
    // state or its clip is missing it stays 0, and the limit passed to the wait is just the slack.
    float clipSeconds = 0;
    if (const auto* controller = animator->Controller(); controller && !controller->layers.empty())
        if (const auto* state = controller->layers.front().FindState(stateName); state && state->clip)
            clipSeconds = state->clip->length;
    bool reached = false;
    co_await Game::View::LevelEndSequences::WaitForStateAtMostCo(animator, END_STATE, clipSeconds + SELECT_ANIMATION_SLACK_SECONDS,
                                                                 &reached);
}

Engine::Routine PlayPowerUpView::AnimateSelectAfterPurchaseCo() {
    log().Debug("AnimateSelectAfterPurchaseCo");
    // Both held for the whole routine, also when it is stopped halfway.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(selectAnimationRunning_);
    Shared::View::UIDisabler disabler;
    disabler.DisableUI();
    log().Debug(std::string("Playing ") + SELECT_INACTIVE_STATE + ", waiting for End");
    // The pick happens between the two clips, so the slot's look can change from inactive to
    // active before the second one plays.
    co_await PlaySelectAnimationCo(SELECT_INACTIVE_STATE);
    // Selecting the one already picked would clear it: a purchase always ends selected.
    if (powerUp_ && PowerUpSelector::instance().currentPowerUp() != powerUp_) PowerUpSelector::instance().Select(powerUp_);
    co_await PlaySelectAnimationCo(SELECT_ACTIVE_STATE);
}

Engine::Routine PlayPowerUpView::AnimateOnLevelStartCo() {
    log().Debug("LevelView complete");
    co_return;
}

// These three hooks do nothing by default, so a subclass overrides just the ones it needs.
void PlayPowerUpView::PrepareStep(Engine::GameObject&) {}
Engine::Routine PlayPowerUpView::StepCo(Game::View::LevelView&, Engine::GameObject&) { co_return; }
void PlayPowerUpView::ApplyThroughLevel(Game::View::LevelView&) {}

Engine::Routine PlayPowerUpView::PlayStartOnBoardCo() {
    // The class name in the call is essential: it bypasses virtual dispatch. Subclasses override
    // AnimateOnLevelStartCo to return this very routine, so an unqualified call would recurse
    // without end.
    co_await PlayPowerUpView::AnimateOnLevelStartCo();
    auto* levelView = Game::View::LevelView::instance();
    if (!levelView || !levelView->level()) {
        log().Error("No level to start " + powerUpName() + " on");
        co_return;
    }
    Engine::Ref<Game::View::LevelView> view(levelView);
    // Remembered before the waits, to tell later whether the view still shows the same level.
    const int generation = levelView->levelGeneration();
    Game::View::InputBlock block(*levelView);
    StopStartAnimation stopAnimation;

    Game::View::Hud::PowerUpStartAnimationView* start = nullptr;
    Engine::GameObject* child = nullptr;
    if (auto* animations = AnimationsView::instance())
        if (auto* animation = animations->PlayAnimation(AnimationsView::AnimationName::PowerUpStart, "Play", START_ANIMATION_SECONDS)) {
            start = animation->GetComponentInChildren<Game::View::Hud::PowerUpStartAnimationView>(true);
            if (start) child = start->ActivatePowerUp(powerUpName());
        }
    // The child is missing if there is no animations view, no animation, no start view in it or no
    // entry for this name. The effect is then applied directly, so the player still gets it.
    if (!child) {
        log().Error("No start animation for " + powerUpName() + " - applying it without");
        ApplyThroughLevel(*levelView);
        co_return;
    }
    // Raw pointers must not be used across the waits below, as the objects may be destroyed
    // meanwhile; the references show that.
    Engine::Ref<Engine::GameObject> childRef(child);
    Engine::Ref<Game::View::Hud::PowerUpStartAnimationView> startRef(start);
    // Called before the wait, while the child is known to exist, so subclasses can collect its
    // parts here for StepCo.
    PrepareStep(*child);
    // The deadline keeps an animation that never reports its end from holding up the routine and
    // the blocked input.
    const double until = Engine::Time::GameTime() + START_ANIMATION_WAIT_SECONDS;
    while (startRef && startRef->animationRunning() && Engine::Time::GameTime() < until) co_await Engine::NextFrame{};
    if (startRef && startRef->animationRunning())
        log().Warning("The start animation of " + powerUpName() + " did not end within " +
                      std::to_string(static_cast<int>(START_ANIMATION_WAIT_SECONDS)) + " s - going on");
    // A level cleared or swapped meanwhile gets nothing.
    if (!view || view->levelGeneration() != generation || !view->level()) co_return;
    // The level is still the right one here, so losing only the animation's child costs the
    // visuals and not the effect.
    if (childRef)
        co_await StepCo(*view, *childRef);
    else
        ApplyThroughLevel(*view);
    // Input is given back before the hold, so the player can already act. The hold only delays the
    // end of the routine, and with it the hiding of the start animation: a hold of 1 keeps it for
    // one more second.
    block.Release();
    const float hold = holdAnimationSeconds();
    if (hold > 0) co_await Engine::WaitForSeconds{hold};
}

}  // namespace Tavorin::Tessaro::Main::View::PlayPopupBase
