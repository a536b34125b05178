#pragma once
// The level's booster slot: the booster's character (the fox outside map levels), the bomb it
// arms with a count of the bombs still to come in this level, a highlight while its bomb is
// aimed, and the beam that flies to the tiles a pair turns. The bottom panel borrows the
// character while a bomb of this booster is aimed.
#include <map>
#include <string>

#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/View/Hud/CharacterView.h"
#include "Shared/View/BaseView.h"

namespace Engine {
class Image;
class TextLabel;
}  // namespace Engine

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::View::Bombs {

class LevelBoosterView final : public Shared::View::BaseView {
public:
    static constexpr const char* ANIMATED_BOOSTER_HOLDER = "AnimatedBoosterHolder";
    static constexpr const char* BEAM_HOLDER = "BoosterBeamTilesHolder";
    static constexpr const char* BEAM = "BoosterBeam";  // the beam template, first below the holder
    static constexpr const char* BOMB = "Bomb";
    static constexpr const char* COUNTER = "Counter";
    static constexpr const char* FRAME = "Frame";
    // The character of every level outside the map.
    static constexpr const char* NON_MAP_CHARACTER = "Fox";

    // The bomb's picture per booster kind ("Hammer" -> sprite), set by the scene.
    std::map<std::string, std::string> bombSprites;

    void Initialize(Model::Levels::Level& level);
    Model::Boosters::Booster* booster() const { return booster_; }
    Hud::CharacterView* characterView() const { return characterView_.Get(); }
    int remainingCounter() const { return remainingCounter_; }
    bool highlighted() const { return highlighted_; }

    // A count of 0 hides the bomb.
    void SetRemainingCounter(int remainingCounter);
    // While its character is lent or hidden the slot's frame and count step aside too: the
    // bomb-mode tray rises over where they stand, and an empty frame would float above it.
    Hud::CharacterView* LendCharacter(Engine::GameObject& parent);
    // Throws "Cannot return different character!" for a character this slot did not lend.
    void ReturnCharacter(Hud::CharacterView& characterView);
    void HideAnimatedBooster();
    void ShowAnimatedBooster();
    // Lifts the slot over the panel and hides its bomb, which is on its way to the board.
    void SetHighlight(bool highlight);
    // A copy of the beam under the level view where this slot shows it.
    Engine::GameObject* CloneBoosterBeam();

protected:
    void Awake() override;

private:
    void UpdateBombVisibility();
    void SetFrameShown(bool shown);

    Model::Boosters::Booster* booster_ = nullptr;
    Engine::Ref<Engine::GameObject> animatedBoosterHolderChild_;
    Engine::Ref<Engine::GameObject> boosterBeamTilesHolderChild_;
    Engine::Ref<Engine::GameObject> bombChild_;
    Engine::Ref<Engine::GameObject> frameChild_;
    Engine::Ref<Engine::GameObject> counterChild_;
    Engine::Ref<Engine::Image> bombImage_;
    Engine::Ref<Engine::TextLabel> counterText_;
    Engine::Ref<Hud::CharacterView> characterView_;
    Engine::Vector3 originalCharacterViewLocalPosition_;
    int remainingCounter_ = 0;
    bool highlighted_ = false;
};

}  // namespace Tavorin::Tessaro::Game::View::Bombs
