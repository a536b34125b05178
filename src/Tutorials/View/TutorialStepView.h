#pragma once
// One step of a tutorial: the children that fade in and out with it (all direct children but
// the speech bubble, which animates instead, and the hole, which frames the control explained).
#include <vector>

#include "Engine/Scene/Ref.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Tutorials::View {

class TutorialStepView final : public Shared::View::BaseView {
public:
    static constexpr const char* SPEECH_BUBBLE = "SpeechBubbleWrapperNew";
    static constexpr const char* HOLE_HOLDER = "HoleHolder";

    // Fades every fading child from `from` to `to` over `duration` game seconds.
    void CrossFadeAlpha(float from, float to, float duration);
    const std::vector<Engine::Ref<Engine::GameObject>>& fadingChildren() const { return fadingChildren_; }

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> fadingChildren_;
};

}  // namespace Tavorin::Tessaro::Tutorials::View
