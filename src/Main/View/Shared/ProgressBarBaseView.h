#pragma once
// A value out of a maximum as a bar that slides inside a mask, a label "value/maximum" that
// counts while the bar moves, and a "full" decoration. The layout below the bar's object:
// "Text" (the label), "Mask" holding "Bar" (a rectangle), and "BarFull".
#include <memory>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Main/View/OpenChestPopup/CountUpHelper.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Main::View::Shared {

class ProgressBarBaseView : public ::Tavorin::Tessaro::Shared::View::BaseView {
public:
    // The count in TEXT, the fill BAR sliding inside MASK, and the glow BAR_FULL of a full bar.
    struct Parts {
        static constexpr const char* TEXT = "Text";
        static constexpr const char* MASK = "Mask";
        static constexpr const char* BAR = "Bar";
        static constexpr const char* BAR_FULL = "BarFull";
    };

    Engine::AudioClip countUpSound;
    // Set by the user before InitProgressBar or AnimateProgressBar.
    int progressMax = 0;
    int progressAfter = 0;
    int progressBefore = 0;

    int progress() const { return progress_; }
    bool animating() const { return animating_; }
    Engine::GameObject* maskBarChild() const { return maskBarChild_.Get(); }
    float maskBarWidth() const { return maskBarWidth_; }
    Engine::TextLabel* textText() const { return textText_.Get(); }
    Engine::GameObject* barFullChild() const { return barFullChild_.Get(); }
    // Null until the bar has woken; users may set its animator.
    OpenChestPopup::CountUpHelper* countUpHelper() const { return countUpHelper_.get(); }

    // Shows progressBefore at once.
    void InitProgressBar();
    // Shows progressBefore, then moves to progressAfter over `duration` seconds. A running
    // animation of this bar is stopped first.
    void AnimateProgressBar(float duration);

    void UpdateText(int value);
    void UpdateBarFull(float value);
    // One bar width to the left at 0, sliding right up to 0 at the maximum and staying there.
    // A maximum of 0 or less shows the bar full.
    float GetBarPositionXByProgress(float value) const;

protected:
    void Awake() override;

private:
    void SetBarX(float x);

    int progress_ = 0;
    bool animating_ = false;
    Engine::Ref<Engine::GameObject> maskBarChild_;
    float maskBarWidth_ = 0;
    Engine::Ref<Engine::TextLabel> textText_;
    Engine::Ref<Engine::GameObject> barFullChild_;
    std::shared_ptr<OpenChestPopup::CountUpHelper> countUpHelper_;
    int tweenId_ = 0;
};

}  // namespace Tavorin::Tessaro::Main::View::Shared
