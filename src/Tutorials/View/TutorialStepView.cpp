/*
 * Gathers the fading children once, in Awake, so a child added later does not fade with the step.
 */
#include "Tutorials/View/TutorialStepView.h"

#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Tutorials::View {

using Shared::View::Utils::GameObjectUtil;

void TutorialStepView::Awake() {
    for (auto* child : GameObjectUtil::GetChildren(GetGameObject())) {
        if (child->Name() == Parts::SPEECH_BUBBLE || child->Name() == Parts::HOLE_HOLDER) continue;
        fadingChildren_.emplace_back(child);
    }
}

void TutorialStepView::CrossFadeAlpha(float from, float to, float duration) {
    // Each child fades in its own routine; one that is gone by now is skipped.
    for (const auto& child : fadingChildren_)
        if (child) StartRoutine(GameObjectUtil::CrossFadeAlphaCo(child, from, to, duration));
}

}  // namespace Tavorin::Tessaro::Tutorials::View
