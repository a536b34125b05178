/*
 * Shows one booster's character: Awake takes the booster's name from the object's own name, and
 * each enabling walks the object tree to show the parts that fit the level. The throw clip and the
 * cheering loop both cross-fade to the same happy state on the base layer. Both first stop the
 * routine held in animationClipCoroutine_, so at most one loop runs and a throw is not cut into by
 * it.
 */
#include "Game/View/Hud/CharacterView.h"

#include <regex>
#include <stdexcept>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/View/Tiles/PresentationRandom.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Log.h"
#include "Shared/View/Utils/AnimatorUtil.h"

namespace Tavorin::Tessaro::Game::View::Hud {

namespace {
const Shared::Model::Log& log() { return Shared::Model::Log::Of<CharacterView>(); }
}  // namespace

// The pattern has no end anchor, so text after "Character" is ignored: "OwlCharacter(Clone)" gives
// "Owl". A name without that form throws. booster_ can stay null, which the other methods check
// for.
void CharacterView::Awake() {
    static const std::regex pattern("^(.+)Character");
    std::smatch match;
    const std::string& name = GetGameObject().Name();
    if (!std::regex_search(name, match, pattern)) throw std::runtime_error("Invalid character name: " + name);
    boosterName_ = match[1].str();
    const auto boosterName = Shared::Model::EnumUtil::Parse<Model::Boosters::BoosterName>(boosterName_);
    booster_ = Model::Boosters::Booster::FindByName(boosterName);
}

void CharacterView::OnEnable() { UpdateLevel(); }

void CharacterView::OnDestroy() {
    StopAnimationClipCoroutine();
    BaseView::OnDestroy();
}

void CharacterView::UpdateLevel() {
    // A forced level needs no booster, so only the missing pair of both ends here.
    if (forceLevel == -1 && !booster_) {
        log().Warning("No booster " + boosterName_ + " - " + GetGameObject().Name() + " shows no level parts");
        HideLevelParts(GetGameObject());
        return;
    }
    UpdateLevel(GetGameObject(), forceLevel != -1 ? forceLevel : booster_->levelNumber());
}

// Only an unbroken run of the digits 1 to 5 at the very end counts: "Hat_23" gives "23", while
// "Hat_6" and "Hat_27" give an empty string and are treated as ordinary parts.
std::string CharacterView::LevelDigits(const std::string& partName) {
    static const std::regex ending("_([12345]+)$");
    std::smatch match;
    return std::regex_search(partName, match, ending) ? match[1].str() : std::string();
}

// Parts without level digits keep their state, but their children are still visited. The walk also
// goes on below a part it has just hidden, so nested parts are right once that part shows again.
void CharacterView::UpdateLevel(Engine::GameObject& part, int levelToShow) {
    if (const std::string digits = LevelDigits(part.Name()); !digits.empty()) {
        // The range check keeps the level to one character: 2 becomes '2' and is found in "23",
        // whereas 12 would become a character that is no digit. Since names carry only 1 to 5, any
        // other level hides every level part.
        const bool shown = levelToShow >= 1 && levelToShow <= 9 && digits.find(static_cast<char>('0' + levelToShow)) != std::string::npos;
        if (part.ActiveSelf() != shown) part.SetActive(shown);
    }
    for (auto* child : part.Children()) UpdateLevel(*child, levelToShow);
}

void CharacterView::HideLevelParts(Engine::GameObject& part) {
    if (!LevelDigits(part.Name()).empty() && part.ActiveSelf()) part.SetActive(false);
    for (auto* child : part.Children()) HideLevelParts(*child);
}

std::string CharacterView::happyStateName() const { return boosterName_ + "Character_Happy"; }

// Stops the loop even when there is no booster to play for. The state is looked up in the
// controller first, so a missing animator, layer or state ends in one warning instead of a
// cross-fade.
void CharacterView::PlayThrowAnimationClip() {
    StopAnimationClipCoroutine();
    if (!booster_) return;
    const std::string state = happyStateName();
    auto* animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
    const Engine::AnimatorController* controller = animator ? animator->Controller() : nullptr;
    const Engine::AnimatorLayer* base = nullptr;
    if (controller)
        for (const auto& layer : controller->layers)
            if (layer.name == Shared::View::Utils::AnimatorUtil::BASE_LAYER) base = &layer;
    if (!base || !base->FindState(state)) {
        log().Warning("Missing animation clip state: " + state + " in " + GetGameObject().Name());
        return;
    }
    log().Debug("Playing " + state);
    Shared::View::Utils::AnimatorUtil::CrossFade(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, state, HAPPY_CROSS_FADE);
}

void CharacterView::LoopHappyAnimationClip() {
    StopAnimationClipCoroutine();
    animationClipCoroutine_ = StartRoutine(LoopHappyAnimationClipCo());
}

void CharacterView::StopAnimationClipCoroutine() {
    if (animationClipCoroutine_.IsRunning()) StopRoutine(animationClipCoroutine_);
    animationClipCoroutine_ = {};
}

// Has no end of its own and runs until StopAnimationClipCoroutine. The animator is looked up on
// each pass, and a pass without one just waits. Cheers start about 1.1 to 3.1 seconds apart: the
// random wait plus the fixed 0.1.
Engine::Routine CharacterView::LoopHappyAnimationClipCo() {
    log().Debug("LoopHappyAnimationClipCo");
    for (;;) {
        if (auto* animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true))
            Shared::View::Utils::AnimatorUtil::CrossFade(*animator, Shared::View::Utils::AnimatorUtil::BASE_LAYER, happyStateName(),
                                                         HAPPY_CROSS_FADE);
        // A presentation draw: kept off the shared generator, so it never changes a deal.
        const float wait = Tiles::PresentationRandom::Range(1.0f, 3.0f);
        co_await Engine::WaitForSeconds{wait};
        co_await Engine::WaitForSeconds{0.1f};
    }
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
