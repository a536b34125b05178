/*
 * Plays the start jingle and the goal banner through AnimationsView, then fits the banner to the
 * level. The banner's children are matched by name against the level's mode, and only the matching
 * one stays active and gets its first-go note and description set. It keeps no state: Stop finds
 * the same animation again by name.
 */
#include "Game/View/Hud/GameStartBanner.h"

#include "Engine/Rendering/TextLabel.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelProgress.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Shared/Model/DateTimeUtil.h"
#include "Shared/Model/EnumUtil.h"
#include "Shared/Model/Localizations/L10n.h"
#include "Shared/Model/Log.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Game::View::Hud {

using Model::Levels::Mode;
using Shared::Model::Localizations::L10n;

namespace {

using Parts = GameStartBanner::Parts;

// A missing label leaves the banner playing without a new text.
void SetDescription(const AnimationsView& animations, Engine::GameObject& modePart, const std::string& text) {
    if (auto* label = ::Tavorin::Tessaro::Shared::View::RequirePart<Engine::TextLabel>(
            animations, modePart, {Parts::BODY, Parts::DESCRIPTION}))
        label->text = text;
}

}  // namespace

Engine::GameObject* GameStartBanner::Play(const Model::Levels::Level& level) {
    auto* animations = AnimationsView::instance();
    if (!animations) {
        Shared::Model::Log::Of<GameStartBanner>().Debug("No AnimationsView - the start animation is skipped");
        return nullptr;
    }
    // Started before the banner is looked up, so the jingle sounds even in a scene that has no
    // goal banner.
    animations->PlayAnimation(AnimationsView::AnimationName::GameStartSound, "Play", SOUND_DURATION);
    Engine::GameObject* goal = animations->PlayAnimation(AnimationsView::AnimationName::GameStartGoal, "Play", GOAL_DURATION);
    if (!goal) return nullptr;
    const std::string modeName = Shared::Model::EnumUtil::Name(level.mode());
    const auto* progress = level.levelProgress();
    // A level without progress counts as not being a first start, so the note stays hidden.
    const bool firstStart = progress && progress->startedCount == 1;
    for (auto* part : goal->Children()) {
        // The part's name must equal the enum name of the mode exactly; if none does, all parts
        // are hidden.
        const bool shown = part->Name() == modeName;
        part->SetActive(shown);
        if (!shown) continue;
        if (auto* firstGo =
                ::Tavorin::Tessaro::Shared::View::RequirePart(*animations, *part, {Parts::BODY, Parts::FIRST_GO_INFO}))
            firstGo->SetActive(firstStart);
        // Modes other than Moves and Time keep the description the scene gave them.
        if (level.mode() == Mode::Moves)
            SetDescription(*animations, *part,
                           L10n::GetString("Solve all tiles with {0} moves!", level.remainingMovesCount()));
        else if (level.mode() == Mode::Time)
            SetDescription(*animations, *part,
                           L10n::GetString("Solve all tiles in {0} minutes!",
                                           Shared::Model::DateTimeUtil::UntilString(
                                               static_cast<std::int64_t>(level.remainingSeconds()), true)));
    }
    // PlayAnimation returns the child even after hiding it again for a missing layer or state, so
    // the active flag tells whether the banner really shows.
    return goal->ActiveSelf() ? goal : nullptr;
}

// Ends only the goal banner; the jingle runs on for its own duration.
void GameStartBanner::Stop() {
    if (auto* animations = AnimationsView::instance()) animations->StopAnimation(AnimationsView::AnimationName::GameStartGoal);
}

}  // namespace Tavorin::Tessaro::Game::View::Hud
