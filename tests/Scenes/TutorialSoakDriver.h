#pragma once
// A player walking through a tutorial while also tapping about at random, for the soaks: each
// round two taps at seeded random places of the screen, then the taps the step asks for
// (what its hole frames, as the caller taps it), then a tap on the cover once the step has
// settled. It plays until the tutorial ends or a frame cap is reached.
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Time/Time.h"
#include "Tutorials/View/TutorialHoleView.h"
#include "Tutorials/View/TutorialStepView.h"
#include "Tutorials/View/TutorialView.h"
#include "Tutorials/View/TutorialsView.h"

namespace Tavorin::Tessaro::Scenes::Testing {

// Three minutes of frames: every tutorial ends well before, however the random taps fall.
inline constexpr int kSoakFrameCap = 60 * 180;

// The tiles' names or the objects' paths the current step's hole frames.
inline std::vector<std::string> StepTargets(const Tutorials::View::TutorialView& view) {
    std::vector<std::string> targets;
    const auto* step = view.stepView(view.currentStepNumber);
    if (!step) return targets;
    const auto* hole = step->GetGameObject()
                           .Find(Tutorials::View::TutorialStepView::Parts::HOLE_HOLDER)
                           ->GetComponent<Tutorials::View::TutorialHoleView>();
    std::string rest = hole->target;
    while (!rest.empty()) {
        const auto cut = rest.find(Tutorials::View::TutorialHoleView::TARGET_SEPARATOR);
        targets.push_back(rest.substr(0, cut));
        rest = cut == std::string::npos ? "" : rest.substr(cut + 1);
    }
    return targets;
}

struct SoakPlayer {
    Engine::Headless::TestApp& app;
    Engine::Vector2 screen;
    // Taps what the running step asks for.
    std::function<void(const Tutorials::View::TutorialView&)> tapWhatTheStepAsks;
    // A tap on the cover, clear of every bubble and button.
    std::function<void()> tapCover;
    // Checks after every round.
    std::function<void()> afterRound = {};

    // Plays until the overlay's tutorial ends or the frame cap is reached; true when it ended.
    bool PlayUntilTheTutorialEnds(unsigned seed, int frameCap = kSoakFrameCap) const {
        using Tutorials::View::TutorialsView;
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(0, screen.x);
        std::uniform_real_distribution<float> y(0, screen.y);
        const auto active = [] { return TutorialsView::instance() && TutorialsView::instance()->tutorialActive(); };
        const long long until = Engine::Time::FrameCount() + frameCap;
        while (active() && Engine::Time::FrameCount() < until) {
            for (int i = 0; i < 2; ++i) {
                app.TapScreen({x(random), y(random)});
                app.RunFrames(5);
            }
            if (auto* view = TutorialsView::instance()->currentTutorialView()) tapWhatTheStepAsks(*view);
            app.AdvanceGameSeconds(0.4f);
            tapCover();
            app.AdvanceGameSeconds(1.3f);
            if (afterRound) afterRound();
        }
        return !active();
    }
};

}  // namespace Tavorin::Tessaro::Scenes::Testing
