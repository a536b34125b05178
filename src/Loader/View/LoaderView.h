#pragma once
// The loading cover: a full-screen cover that hides the screen while scenes are loaded and
// swapped, with a tip for the player's level on it at start-up. The main scene fades it in and
// out around the switches between the map and a level.
#include <string>

#include "Engine/Rendering/TextLabel.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Loader::View {

class LoaderView final : public Shared::View::SingletonBaseView<LoaderView> {
public:
    // The COVER holds the TIP_CONTAINER with the TIP's label.
    struct Parts {
        static constexpr const char* COVER = "Cover";
        static constexpr const char* TIP_CONTAINER = "TipContainer";
        static constexpr const char* TIP = "Tip";
    };
    static constexpr float FADE_IN_SECONDS = 0.1f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;
    static constexpr float TABLET_MIN_INCHES = 6.6f;

    // The cover object is active.
    bool visible() const;
    // With `showTip`, a visible cover shows a tip for the player's level unless one is shown.
    void SetCoverVisible(bool visible, bool showTip);
    Engine::Routine FadeInCoverCo();
    Engine::Routine FadeOutCoverCo();

    Engine::GameObject* coverChild() const { return coverChild_.Get(); }
    Engine::GameObject* coverTipContainerChild() const { return coverTipContainerChild_.Get(); }
    // The label on the child "Tip" of the tip container.
    Engine::TextLabel* coverTipText() const { return coverTipText_.Get(); }

    // A device of at least 6.6 inches is a tablet, which may turn to landscape.
    static bool IsTablet(float diagonalInches) { return diagonalInches >= TABLET_MIN_INCHES; }
    static float GetDeviceDiagonalSizeInInches(const std::string& deviceModel, int width, int height, float dpi);

protected:
    void Awake() override;
    void Start() override;

private:
    // Once at start: a tablet may turn to landscape, a phone keeps to portrait and is turned
    // upright when it starts held sideways.
    Engine::Routine InitScreenOrientationCo();
    const std::string& TipText() const;

    Engine::Ref<Engine::GameObject> coverChild_;
    Engine::Ref<Engine::GameObject> coverTipContainerChild_;
    Engine::Ref<Engine::TextLabel> coverTipText_;
};

}  // namespace Tavorin::Tessaro::Loader::View
