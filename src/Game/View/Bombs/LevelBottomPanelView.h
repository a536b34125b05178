#pragma once
// The bottom strip of the level screen. In play it shows the hammer and joker buttons from
// their map levels on (and debug controls in debug builds); while a bomb is aimed it shows
// the bomb-mode tray: the bomb's name, the booster's character lent by its slot, the bomb on
// its holder, a pointer that bends towards the aimed tile with a marker, an activate button
// and, for a power-up bomb, a cancel button. The bomb controller drives it.
//
// Leaving bomb mode holds an input block until the end clip reports its end; the block is
// given back on that event, on Hide (a level cleared mid-clip) or after a time-out longer
// than the clip, so a missing event can never leave the board blocked.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Rendering/Color.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Vector.h"
#include "Game/View/InputBlock.h"
#include "Game/View/Hud/CharacterView.h"
#include "Shared/View/SingletonBaseView.h"

namespace Engine {
class Button;
class TextLabel;
}  // namespace Engine

namespace Tavorin::Tessaro::Shared::View::UI {
class SkewedImage;
}

namespace Tavorin::Tessaro::Shared::Model::PowerUps {
class PowerUp;
}

namespace Tavorin::Tessaro::Game::Model::Boosters {
class Booster;
}

namespace Tavorin::Tessaro::Game::Model::Levels {
class Level;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class BombTile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class BombTileView;
}

namespace Tavorin::Tessaro::Game::View::Bombs {

class LevelBoosterView;

class LevelBottomPanelView final : public Shared::View::SingletonBaseView<LevelBottomPanelView> {
public:
    static constexpr const char* START_STATE = "BottomPanelBombModeStart";
    static constexpr const char* END_STATE = "BottomPanelBombModeEnd";
    // Everything sits in CONTENT: the LEVEL_COVER, the power-up buttons, the BOMB_MODE tray
    // (its PANEL with the ACTIVE_BACKGROUND, the BOMB_POINTER and the TARGET; the booster's and
    // the bomb's holders; the TEXT_MODULE with its TEXT; the NORMAL_CONTENT with the
    // ACTIVATE_BUTTON and the CANCEL_BUTTON) and the debug controls.
    struct Parts {
        static constexpr const char* CONTENT = "Content";
        static constexpr const char* LEVEL_COVER = "LevelCover";
        static constexpr const char* BOMB_MODE = "BombMode";
        static constexpr const char* PANEL = "Panel";
        static constexpr const char* ACTIVE_BACKGROUND = "ActiveBackground";
        static constexpr const char* BOMB_POINTER = "BombPointer";
        static constexpr const char* TARGET = "Target";
        static constexpr const char* ANIMATED_BOOSTER_HOLDER = "AnimatedBoosterHolder";
        static constexpr const char* BOMB_HOLDER = "BombHolder";
        static constexpr const char* TEXT_MODULE = "TextModule";
        static constexpr const char* TEXT = "Text";
        static constexpr const char* NORMAL_CONTENT = "NormalContent";
        static constexpr const char* ACTIVATE_BUTTON = "ActivateButton";
        static constexpr const char* CANCEL_BUTTON = "CancelButton";
        static constexpr const char* FAKE_SOLVE_BUTTON = "FakeSolveButton";
        static constexpr const char* CUSTOM_DEBUG_BUTTON = "CustomDebugButton";
        static constexpr const char* FPS_TEXT = "FPS Text";
    };
    // Longer than the end clip: past it the block is given back with a warning.
    static constexpr float END_CLIP_TIME_OUT = 2.0f;
    static constexpr int HAMMER_FROM_LEVEL = 12;
    static constexpr int JOKER_FROM_LEVEL = 38;

    // Raised after the activate button threw the bomb (tutorials listen).
    Engine::Event<> OnActivateButtonPressed;

    void Hide();
    void ShowPowerUpButtons(const Model::Levels::Level& level);
    Engine::GameObject* jokerPowerUpButtonChild() const { return jokerPowerUpButtonChild_.Get(); }
    Engine::GameObject* hammerPowerUpButtonChild() const { return hammerPowerUpButtonChild_.Get(); }
    Engine::GameObject* bombModeBombHolderChild() const { return bombModeBombHolderChild_.Get(); }
    bool bombModeVisible() const;
    bool cancelButtonVisible() const;
    Hud::CharacterView* characterView() const { return characterView_.Get(); }
    bool bombModeTargetVisible() const;
    Engine::Vector3 bombModeTargetPosition() const;
    float pointerSkew() const;
    float pointerHeight() const;
    bool endClipPending() const { return endBlock_.held(); }

    // --- for the bomb controller ------------------------------------------------------------
    void PlayBombModeStartAnimationClip(Model::Boosters::Booster& booster, Shared::Model::PowerUps::PowerUp* powerUp);
    void EnableButtons(bool interactable);
    void TintPointer(Engine::Color pointerTintColor);
    Tiles::BombTileView* AddBombTileView(Model::Tiles::BombTile& bombTile);
    void PutBombTileViewIntoLevelView(Tiles::BombTileView& bombTileView);
    // Points at `position`, a place in the level view's space.
    Engine::Routine PointToCo(Engine::Vector3 position, float animationDuration, float startAnimationAt);
    void HidePointer();
    void PlayCharacterThrowAnimation();
    void PlayBombModeEndAnimationClip();

    // --- bound in the scene -----------------------------------------------------------------
    void ActivateButtonPressed();
    void CancelButtonPressed();
    void PlaceBoosterToFrontLayer();
    void BombModeEndAnimationClipFinished();
    void FakeSolvePressed();
    void CustomDebugPressed();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::GameObject* Find(const std::string& path) const;
    Engine::Routine EndClipTimeOutCo(int endSerial);
    void ReleaseEndClip();

    Engine::Ref<Engine::GameObject> bombModeChild_;
    Engine::Ref<Engine::GameObject> bombModeAnimatedBoosterHolderChild_;
    Engine::Ref<Engine::GameObject> bombModePointerChild_;
    Engine::Ref<Shared::View::UI::SkewedImage> bombModePointerSkewedImage_;
    Engine::Ref<Engine::GameObject> bombModeTargetChild_;
    Engine::Ref<Engine::GameObject> levelCoverChild_;
    Engine::Ref<Engine::GameObject> bombModeActiveBackgroundChild_;
    Engine::Ref<Engine::TextLabel> bombModeTextModuleTextText_;
    Engine::Ref<Engine::GameObject> bombModeNormalContentCancelButtonChild_;
    Engine::Ref<Engine::GameObject> jokerPowerUpButtonChild_;
    Engine::Ref<Engine::GameObject> hammerPowerUpButtonChild_;
    Engine::Ref<Engine::GameObject> bombModeBombHolderChild_;
    std::vector<Engine::Ref<Engine::Button>> buttons_;
    Engine::Ref<Tiles::BombTileView> bombTileView_;
    Engine::Ref<LevelBoosterView> levelBoosterView_;
    Engine::Ref<Hud::CharacterView> characterView_;
    InputBlock endBlock_;
    int endSerial_ = 0;
    std::vector<Engine::Subscription> clicks_;
};

}  // namespace Tavorin::Tessaro::Game::View::Bombs
