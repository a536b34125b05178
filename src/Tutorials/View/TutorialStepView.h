#pragma once
// One step of a tutorial: the children that fade in and out with it (all direct children but
// the speech bubble, which animates instead, and the hole, which frames the control explained).
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialStepView final : public Shared::View::BaseView {
public:
    // A step's parts, as the overlay's builder places them and the step's views (this one, its
    // layout view and the step-through script) find them. The SPEECH_BUBBLE holds the TEXT, the
    // TAIL (on a step with a target) and the CONTINUE button (on a step with one).
    struct Parts {
        static constexpr const char* HOLE_HOLDER = "HoleHolder";
        static constexpr const char* SPEECH_BUBBLE = "SpeechBubbleWrapperNew";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* TAIL = "Tail";
        static constexpr const char* CONTINUE = "Continue";
        static constexpr const char* POINTER = "Pointer";
        // Where a script puts a booster's character, above the bubble.
        static constexpr const char* CHARACTER = "Character";
    };

    // Fades every fading child from `from` to `to` over `duration` game seconds.
    void CrossFadeAlpha(float from, float to, float duration);
    const std::vector<Engine::Ref<Engine::GameObject>>& fadingChildren() const { return fadingChildren_; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> fadingChildren_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
