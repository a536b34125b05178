/*
 * Gives a map box its shared behaviour: the link to its level button, the switch between locked
 * and open looks, the delayed idle and the hint on a tap. Awake resolves the parts and Start
 * connects the click, so derived classes must call both before using them. Enabling the box starts
 * a routine that waits, checks the animator and hands over to the derived class's idle clip.
 */
#include "Map/View/BoxView.h"

#include <cstdint>

#include "Engine/Scene/GameObject.h"
#include "Main/View/InfoHintView.h"
#include "Map/View/LevelButtonView.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/AnimatorUtil.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Map::View {

namespace {
const Shared::Model::Log& log() {
    static const Shared::Model::Log instance = Shared::Model::Log::For<BoxView>();
    return instance;
}
}  // namespace

void BoxView::Awake() {
    Engine::GameObject& self = GetGameObject();
    if (auto* buttonObject = levelButtonGameObject.Get()) {
        levelButtonView_ = buttonObject->GetComponent<LevelButtonView>();
        // The link goes both ways, so code that holds the level button can reach its box.
        if (auto* button = levelButtonView_.Get())
            button->boxView = Engine::Ref<BoxView>(this);
        else
            log().Error(self.Name() + " has a levelButtonGameObject which does not have a LevelButtonView component!");
    }
    lockedChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::LOCKED);
    openChild_ = ::Tavorin::Tessaro::Shared::View::RequirePart(*this, Parts::OPEN);
    button_ = self.GetComponent<Engine::Button>();
}

void BoxView::Start() {
    // The subscription is kept in a member because its handler captures this.
    if (auto* button = button_.Get()) click_ = button->OnClick().Subscribe([this] { ButtonPressed(); });
}

// Each enabling starts one idle attempt; the routine plays at most one idle and does not loop.
void BoxView::OnEnable() { StartRoutine(IdleCo()); }

LevelButtonView* BoxView::levelButtonView() const { return levelButtonView_.Get(); }

float BoxView::idleDelaySeconds() const {
    // FNV-1a of the name: boxes idle apart from each other, the same way everywhere.
    std::uint32_t hash = 2166136261u;
    // Read as unsigned char, so bytes above 127 hash alike whether or not plain char is signed on
    // the platform.
    for (const unsigned char c : GetGameObject().Name()) hash = (hash ^ c) * 16777619u;
    // The remainder runs from 0 to 4000, so both ends can occur: a remainder of 1000 gives 0.25 *
    // 4 = 1 second.
    return static_cast<float>(hash % 4001u) / 4000.0f * MAX_IDLE_DELAY_SECONDS;
}

Engine::Routine BoxView::IdleCo() {
    co_await Engine::WaitForSeconds{idleDelaySeconds()};
    auto* animator = GetGameObject().GetComponent<Engine::Animator>();
    if (!animator) co_return;
    const int layer = Shared::View::Utils::AnimatorUtil::GetLayerIndex(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER);
    // Checked after the wait, because the box may have begun another animation meanwhile; the idle
    // must not cut into an opening.
    if (layer < 0 || animator->CurrentStateName(layer) != DEFAULT_STATE) co_return;
    log().Debug(GetGameObject().Name() + " playing idle");
    co_await PlayIdleAnimationCo();
}

void BoxView::ShowLockedState(bool locked) {
    log().Debug(std::string("ShowLockedState ") + (locked ? "True" : "False") + " for box " + GetGameObject().Name());
    // The two children get opposite states, so one call always leaves a single look showing when
    // both exist.
    if (auto* child = lockedChild_.Get()) child->SetActive(locked);
    if (auto* child = openChild_.Get()) child->SetActive(!locked);
}

void BoxView::ButtonPressed() {
    log().Debug("BoxView ButtonPressed");
    auto* hint = Main::View::InfoHintView::instance();
    // Without a linked button the hint names level 0.
    const int level = levelButtonView_ ? levelButtonView_->levelNumber : 0;
    if (hint) hint->Show(GetGameObject(), Shared::Model::Localizations::L10n::GetString("Will be unlocked in level {0}", level));
}

}  // namespace Tavorin::Tessaro::Map::View
