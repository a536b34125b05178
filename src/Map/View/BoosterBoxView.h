#pragma once
// A cage beside the level at which a booster is unlocked; once open, the booster's character
// stands in it. Its object name is the booster's name followed by "Booster".
#include "Engine/Rendering/TextLabel.h"
#include "Map/View/BoxView.h"

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Map::View {

class BoosterBoxView final : public BoxView {
public:
    // LOCKED holds the speech bubble, on the side towards the map's middle, with its TEXT; OPEN
    // the place of the BOOSTER.
    struct Parts : BoxView::Parts {
        static constexpr const char* BUBBLE_RIGHT = "MapBubbleRight";
        static constexpr const char* BUBBLE_LEFT = "MapBubbleLeft";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* BOOSTER = "Booster";
    };
    static constexpr const char* IDLE_CLIP = "CageMapIdle";
    static constexpr const char* OPEN_CLIP = "CageMapOpen";
    // How far across a booster character is drawn, in its own units.
    static constexpr float CHARACTER_SIZE = 220;

    Game::Model::Boosters::Booster* booster() const { return booster_; }
    Engine::TextLabel* lockedMapBubbleRightTextText() const { return bubbleText_.Get(); }
    Engine::GameObject* openBoosterChild() const { return openBoosterChild_.Get(); }

    void ShowLockedState(bool locked) override;
    Engine::Routine PlayIdleAnimationCo() override;
    Engine::Routine PlayUnlockAnimationCo() override;
    bool OpenPopup() override;

protected:
    void Awake() override;
    void Start() override;

private:
    Game::Model::Boosters::Booster* booster_ = nullptr;
    Engine::Ref<Engine::TextLabel> bubbleText_;
    Engine::Ref<Engine::GameObject> openBoosterChild_;
};

}  // namespace Tavorin::Tessaro::Map::View
