#pragma once
// The tiles left of a Solve level; at none it shows its check icon instead of the number.
#include "Engine/Core/Event.h"
#include "Engine/Rendering/TextLabel.h"
#include "Engine/Scene/Ref.h"
#include "Game/View/Hud/LevelTopPanelModeView.h"

namespace Tavorin::Tessaro::Game::View::Hud {

class LevelFreePairsCounterView final : public LevelTopPanelModeView {
public:
    void SetLevel(Level* level) override;
    // The remaining tiles of the held level; an empty counter without one.
    void Refresh();
    // The count when above 0, else the check icon alone.
    void SetCounter(int count);

    Engine::TextLabel* textCounterText() const { return textCounterText_.Get(); }
    Engine::GameObject* checkIconChild() const { return checkIconChild_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Refresh(const Level* level);

    Engine::Ref<Engine::TextLabel> textCounterText_;
    Engine::Ref<Engine::GameObject> checkIconChild_;
    Engine::Subscription onTilesSolved_;
};

}  // namespace Tavorin::Tessaro::Game::View::Hud
