#pragma once
// What the map's event, offer and piggy-bank buttons share: a "Holder" child with the button,
// its look and its texts, shown and hidden by the component's own check while the component's
// object stays active so the check keeps running, and a countdown label.
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Shared/View/BaseView.h"

namespace Tavorin::Tessaro::Map::View {

class MapFeatureButtonView : public Shared::View::BaseView {
public:
    // The HOLDER is the button, with a PICTURE and the COUNTER in its LABEL.
    struct Parts {
        static constexpr const char* HOLDER = "Holder";
        static constexpr const char* PICTURE = "Picture";
        static constexpr const char* LABEL = "Label";
        static constexpr const char* COUNTER = "Counter";
    };
    static constexpr float UPDATE_INTERVAL = 0.99f;
    static constexpr const char* PERIODIC_UPDATE = "PeriodicUpdate";

    Engine::GameObject* holderChild() const { return holderChild_.Get(); }
    Engine::TextLabel* labelCounterText() const { return labelCounterText_.Get(); }
    bool holderShown() const { return holderChild_ && holderChild_->ActiveSelf(); }

    virtual void ButtonPressed() = 0;

protected:
    void Awake() override;
    void Start() override;
    void ShowHolder(bool show);
    void SetCounter(const std::string& text);
    // Runs `update` at once and then every UPDATE_INTERVAL seconds while enabled.
    void StartPeriodicUpdate();
    void StopPeriodicUpdate();
    virtual void PeriodicUpdate() {}

    Engine::Ref<Engine::GameObject> holderChild_;
    Engine::Ref<Engine::Button> button_;
    Engine::Ref<Engine::TextLabel> labelCounterText_;

private:
    Engine::Subscription click_;
};

}  // namespace Tavorin::Tessaro::Map::View
