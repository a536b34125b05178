#pragma once
// The map's competition button: shown once the competition's intro was seen while it runs,
// while the player's group still has results to claim, and for the rest of a map visit once
// it showed; its counter reads the time left or "Results". It also shows the orbs just
// collected when the map is entered after a won level.
#include "Engine/Animation/Animator.h"
#include "Engine/Routines/Routine.h"
#include "Map/View/MapFeatureButtonView.h"
#include "Shared/View/SingletonBaseView.h"

namespace Tavorin::Tessaro::Map::View {

class OrbEventButtonView final : public MapFeatureButtonView {
public:
    // In the HOLDER, the ADD_ANIMATION that shows the orbs won in NUMBER/VALUE.
    struct Parts : MapFeatureButtonView::Parts {
        static constexpr const char* ADD_ANIMATION = "AddAnimation";
        static constexpr const char* NUMBER = "Number";
        static constexpr const char* VALUE = "Value";
    };
    static constexpr const char* ADD_ORBS_STATE = "OrbEventMapButtonAddOrbs";

    static OrbEventButtonView* instance() { return registered().Get(); }

    bool wasVisible() const { return wasVisible_; }
    Engine::GameObject* addAnimationChild() const { return addAnimationChild_.Get(); }
    Engine::TextLabel* addAnimationNumberValueText() const { return addAnimationNumberValueText_.Get(); }

    void PeriodicUpdate() override;
    void ButtonPressed() override;
    // Shows "+" and the orbs just collected; ends with the animation, or its clip's length
    // and a second more when the animator does not run (a hidden button).
    Engine::Routine PlayAddAnimationCo(int amount);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override { StartPeriodicUpdate(); }
    void OnDisable() override { StopPeriodicUpdate(); }
    void OnDestroy() override;

private:
    static Engine::Ref<OrbEventButtonView>& registered();

    Engine::Ref<Engine::Animator> animator_;
    Engine::Ref<Engine::GameObject> addAnimationChild_;
    Engine::Ref<Engine::TextLabel> addAnimationNumberValueText_;
    bool wasVisible_ = false;
};

}  // namespace Tavorin::Tessaro::Map::View
