#pragma once
// The dedicated bomb mode: one bomb at a time, made when a booster pair is solved, a hammer
// or joker power-up is used, a lost level continues with a joker, or a hammer or joker took a
// booster tile. It makes the bomb of the booster's kind, works out every target, shows the
// bomb with its pointer on the best one and that target's tiles highlighted, re-aims on taps,
// and throws the bomb when the player activates it; the kind's controller explodes it and
// ends it through BombFinishedCo, which tidies up and asks for the next booster pair.
//
// The bomb in process lives in one BombInProcess from request to end. Every way out (the
// explosion's end, a bomb without targets, cancel, a failure anywhere on the way) ends it the
// same way, so no fault can leave input blocked, bomb mode on or the next bomb refused.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Event.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Scene/Vector.h"
#include "Game/Controller/BaseController.h"
#include "Game/Controller/BombInProcess.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Tiles/BombTarget.h"

namespace Tavorin::Tessaro::Game::View {
class LevelView;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
class BombTileView;
}

namespace Tavorin::Tessaro::Game::Controller::Tiles {
class BombTileController;
}

namespace Tavorin::Tessaro::Game::Controller {

class BombController final : public BaseController {
public:
    using BombTarget = Model::Tiles::BombTarget;

    static constexpr const char* SPAWNED_BOMB_PREFIX = "SPAWNED_BOMB_";
    static constexpr float FIRST_AIM_DELAY = 0.7f;
    static constexpr float FIRST_POINT_DURATION = 0.3f;
    static constexpr float REAIM_POINT_DURATION = 0.2f;
    static constexpr float REAIM_POINT_START = 0.7f;
    static constexpr float ROTATE_DURATION = 0.2f;
    static constexpr const char* MAXIMUM_BOOSTER_EFFECT = "MaximumBoosterEffect";

    // A tile name ("Tile_L<layer>_Y<row>_X<column>") whose target the next bomb aims at
    // first; tutorials set it after the level has loaded. Forgotten when a level loads and
    // once a bomb has used it.
    std::string presetTargetTileName;
    Engine::AudioClip tilesAffectedSound;

    // Raised once a bomb is ready to be aimed (tutorials, the panel) and when it has ended.
    Engine::Event<BombController&> OnBombReady;
    Engine::Event<BombController&> OnBombEnded;

    int spawnedBombsCount() const { return spawnedBombsCount_; }
    bool bombInProcess() const { return bomb_ != nullptr; }
    // 0 while no bomb is in process.
    int bombSerial() const { return bomb_ ? bomb_->serial : 0; }
    Model::Tiles::BombTile* bombTile() const { return bomb_ ? bomb_->bombTile : nullptr; }
    Model::Boosters::Booster* booster() const { return bomb_ ? bomb_->booster : nullptr; }
    Shared::Model::PowerUps::PowerUp* powerUp() const { return bomb_ ? bomb_->powerUp : nullptr; }
    const std::vector<BombTarget>* bombTargets() const { return bomb_ && bomb_->bombTargets ? &*bomb_->bombTargets : nullptr; }
    const BombTarget* currentBombTarget() const {
        return bomb_ && bomb_->currentBombTarget ? &*bomb_->currentBombTarget : nullptr;
    }
    View::Tiles::BombTileView* bombTileView() const;
    // The player aims: the bomb is in the level, input free, a target set.
    bool aiming() const;

    // Starts a bomb of the booster's kind. Throws "Booster already in process: <name>" while
    // one is, leaving that one as it was; throws for a booster the table lacks.
    void SpawnBombDedicated(Model::Boosters::BoosterName booster, Shared::Model::PowerUps::PowerUp* powerUp);
    // A tap on a tile while bomb mode is on and input free: re-aims at its target, if any.
    void HandleTileViewClick(View::Tiles::TileView& tileView);
    // The activate button: throws the bomb when aiming; false (nothing done) otherwise.
    bool Activate();
    // The cancel button, offered for power-up bombs only: the bomb ends unthrown and the
    // power-up is kept. False (nothing done) when not aiming or for a booster bomb.
    bool Cancel();
    // Debug: throws the bomb in place (the same as activate).
    void Fire() { Activate(); }

    Engine::Routine ExplodeBombCo();
    Engine::Routine RelocateTargetCo(std::optional<BombTarget> bombTarget);
    // Ends the bomb in process: tells the level tiles were solved, refreshes the booster
    // slot, starts the floor tiles' respawn, turns bomb mode off and asks for the next
    // booster pair when the kind spawns boosters. Without a bomb it only logs.
    Engine::Routine BombFinishedCo();
    // The same after a failure: the reason is logged as an error, the aim and the bomb's view
    // taken away first.
    Engine::Routine AbortBombCo(std::string reason);

    // The best of the targets whose anchor matches the cell under an offset; null for none.
    // Throws without a bomb or targets.
    std::optional<BombTarget> GetBombTarget(int anchorX, int anchorY) const;
    // Where the pointer and the throw go: the view at the target's anchor, or the position
    // the anchor's cell would have when no view stands there.
    Engine::Vector3 TargetPosition(const BombTarget& bombTarget) const;
    // The joker's lean towards a target: 0 when level with it, negative up to the right.
    static float RotationAngle(Engine::Vector3 bombWorldPosition, Engine::Vector3 targetWorldPosition);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine GuardedCo(Engine::Routine step, std::shared_ptr<bool> completed, int serial, std::string what);
    Engine::Routine PreSpawnBombDedicatedCo(int serial, std::shared_ptr<bool> completed);
    Engine::Routine PreSpawnBombDedicated2Co(int serial);
    Engine::Routine CancelCo(int serial);
    Engine::Routine SpawnBombDedicatedCo(int serial, std::shared_ptr<bool> completed);
    void QueueGuarded(Engine::Routine (BombController::*step)(int, std::shared_ptr<bool>), int serial, const char* what);
    void InitializeBombTargets();
    // The kind's controller of the bomb in process, or null (logged).
    Tiles::BombTileController* KindController() const;
    Engine::Routine PointToTargetCo(BombTarget bombTarget, float animationDuration, float startAnimationAt);
    void RotateToTarget(const BombTarget& bombTarget);
    void PlaceBomb(Engine::Vector3 position);
    void UpdateMaximumBoosterEffect();
    void StopMaximumBoosterEffect();
    // Where the bomb waits to be thrown, in the level view's space.
    Engine::Vector3 HolderPosition() const;
    bool IsCurrent(int serial) const { return bomb_ && bomb_->serial == serial; }
    // Shared end of BombFinishedCo and AbortBombCo.
    void EndBomb();
    void OnLevelLoaded();

    std::unique_ptr<BombInProcess> bomb_;
    int spawnedBombsCount_ = 0;
    int lastSerial_ = 0;
    Engine::Subscription levelLoaded_;
};

}  // namespace Tavorin::Tessaro::Game::Controller
