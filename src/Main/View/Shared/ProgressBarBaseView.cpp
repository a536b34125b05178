#include "Main/View/Shared/ProgressBarBaseView.h"

#include <cmath>
#include <string>

#include "Engine/Rendering/RectTransform.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Tweens/Tween.h"
#include "Shared/View/ViewParts.h"

namespace Tavorin::Tessaro::Main::View::Shared {

void ProgressBarBaseView::Awake() {
    using ::Tavorin::Tessaro::Shared::View::RequirePart;
    textText_ = RequirePart<Engine::TextLabel>(*this, Parts::TEXT);
    maskBarChild_ = RequirePart(*this, {Parts::MASK, Parts::BAR});
    barFullChild_ = RequirePart(*this, Parts::BAR_FULL);
    // The bar has a fixed size inside the mask; its width is how far it slides.
    if (maskBarChild_)
        if (const auto* rect = maskBarChild_->GetComponent<Engine::RectTransform>()) maskBarWidth_ = rect->sizeDelta.x;
    countUpHelper_ = std::make_shared<OpenChestPopup::CountUpHelper>(textText_, nullptr, countUpSound);
}

float ProgressBarBaseView::GetBarPositionXByProgress(float value) const {
    // Nothing to fill: the bar is as full as it gets, never at a position divided by zero.
    if (progressMax <= 0) return 0;
    const float x = maskBarWidth_ * (value / static_cast<float>(progressMax) - 1);
    return x > 0 ? 0 : x;
}

void ProgressBarBaseView::UpdateText(int value) {
    progress_ = value;
    if (countUpHelper_) countUpHelper_->UpdateValue(std::to_string(value) + "/" + std::to_string(progressMax));
}

void ProgressBarBaseView::UpdateBarFull(float value) {
    if (barFullChild_) barFullChild_->SetActive(value >= static_cast<float>(progressMax));
}

void ProgressBarBaseView::SetBarX(float x) {
    if (!maskBarChild_) return;
    // The bar is a UI rectangle: its canvas places it from its anchored position.
    if (auto* rect = maskBarChild_->GetComponent<Engine::RectTransform>()) rect->anchoredPosition.x = x;
}

void ProgressBarBaseView::InitProgressBar() {
    UpdateText(progressBefore);
    UpdateBarFull(static_cast<float>(progressBefore));
    SetBarX(GetBarPositionXByProgress(static_cast<float>(progressBefore)));
}

void ProgressBarBaseView::AnimateProgressBar(float duration) {
    // Two tweens on one bar would both write the label, and the first one's end would clear
    // `animating` while the second still runs.
    if (tweenId_ != 0) Engine::Tween::Cancel(tweenId_);
    tweenId_ = 0;
    InitProgressBar();
    animating_ = true;
    const Engine::Ref<ProgressBarBaseView> self(this);
    Engine::GameObject& owner = maskBarChild_ ? *maskBarChild_ : GetGameObject();
    auto tween = Engine::Tween::Value(owner, static_cast<float>(progressBefore), static_cast<float>(progressAfter), duration,
                                      [self](float value) {
                                          if (!self) return;
                                          self->UpdateText(static_cast<int>(std::trunc(value)));
                                          self->SetBarX(self->GetBarPositionXByProgress(value));
                                          self->UpdateBarFull(value);
                                      });
    tween.OnComplete([self] {
        if (!self) return;
        self->tweenId_ = 0;
        self->animating_ = false;
    });
    tweenId_ = tween.Id();
}

}  // namespace Tavorin::Tessaro::Main::View::Shared
