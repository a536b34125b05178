#include "Game/Controller/ReshuffleController.h"

#include <algorithm>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Services/Services.h"
#include "Engine/Time/Time.h"
#include "Engine/Tweens/Tween.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Levels/LevelReshuffler.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/Hud/AnimationsView.h"
#include "Game/View/InputBlock.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Shared/Model/Log.h"
#include "Shared/View/AudioManager.h"
#include "Shared/View/Utils/GameObjectUtil.h"

namespace Tavorin::Tessaro::Game::Controller {

namespace {

using Model::Tiles::Tile;
using View::Tiles::TileView;
using Shared::View::Utils::GameObjectUtil;

const Shared::Model::Log& log() { return Shared::Model::Log::Of<ReshuffleController>(); }

void DestroyView(TileView* view) {
    if (view) Engine::Destroy(&view->GetGameObject());
}

// Whether two generators give the same numbers from here on: equal states give the same next
// draws, and two different ones the same two draws almost never.
bool SameStream(Engine::Random a, Engine::Random b) {
    return a.NextUInt32() == b.NextUInt32() && a.NextUInt32() == b.NextUInt32();
}

}  // namespace

std::string ReshuffleController::GetPositionKey(const Tile& tile) {
    const int layer = tile.layer() ? tile.layer()->index : -1;
    return std::to_string(layer) + "_" + std::to_string(tile.y()) + "_" + std::to_string(tile.x());
}

TileView* ReshuffleController::OldTileView(const std::string& positionKey) const {
    auto found = oldTileViews_.find(positionKey);
    return found == oldTileViews_.end() ? nullptr : found->second.Get();
}

Engine::Routine ReshuffleController::ReshuffleCo(Model::Levels::Level& levelToReshuffle) {
    oldTileViews_.clear();
    View::LevelView* levelView = View::LevelView::instance();
    const View::LevelHandle level = View::LevelHandle::Of(&levelToReshuffle);
    if (!levelView || !level) co_return;

    // Another routine's block first (the counter only: see the header).
    const double waitStart = Engine::Time::GameTime();
    while (level && levelView->inputBlockedCounter() > 0) {
        if (Engine::Time::GameTime() - waitStart > BLOCK_WAIT_TIMEOUT) {
            log().Warning("Input still blocked after " + GameObjectUtil::FormatSeconds(BLOCK_WAIT_TIMEOUT) +
                          " s - reshuffling anyway");
            break;
        }
        co_await Engine::NextFrame{};
    }
    if (!level) co_return;

    const double start = Engine::Time::GameTime();
    View::InputBlock block(*levelView);
    co_await Engine::WaitForSeconds{0.01f};
    if (!level) co_return;
    co_await HideTilesCo(level);
    if (!level) co_return;

    // A whole board's tries in one frame would be the heaviest frame of the level; this frame
    // makes the first step, the frames of the animation the others.
    reshuffler_ = std::make_shared<Model::Levels::LevelReshuffler>(*level.Get());
    const int reshuffle = ++reshuffleNumber_;
    reshuffler_->Start();
    randomAfterTries_ = Engine::Services::SharedRandom();
    MakeTries(false);
    if (auto* animations = View::Hud::AnimationsView::instance())
        animations->PlayAnimation(View::Hud::AnimationsView::AnimationName::Reshuffle, "Play", ANIMATION_SHOWN_SECONDS);
    if (reshuffler_) StartRoutine(TriesCo(level, reshuffle));
    co_await Engine::WaitForSeconds{1};
    if (!level) co_return;
    if (reshuffler_) MakeTries(true);

    if (auto* audio = Shared::View::AudioManager::instance()) audio->PlayEffectSound(shuffleSound, 1);
    co_await ShowTilesCo(level);
    if (!level) co_return;
    // Views whose place no tile took again (none, as long as the model keeps every place).
    for (auto& [key, view] : oldTileViews_) DestroyView(view.Get());
    oldTileViews_.clear();

    level.Get()->TilesSolved(Model::Levels::MoveReason::NoMove);
    block.Release();
    log().Debug("Reshuffle took " + GameObjectUtil::FormatSeconds(static_cast<float>(Engine::Time::GameTime() - start)) + "s");
}

Engine::Routine ReshuffleController::TriesCo(View::LevelHandle level, int reshuffle) {
    while (true) {
        co_await Engine::NextFrame{};
        // A later reshuffle, or the end of the level, leaves this one's tries.
        if (!level || reshuffle != reshuffleNumber_ || !reshuffler_) co_return;
        MakeTries(false);
    }
}

void ReshuffleController::MakeTries(bool all) {
    auto& random = Engine::Services::SharedRandom();
    // The steps draw the same numbers as in one frame only while nobody else draws between them.
    if (!SameStream(random, randomAfterTries_))
        log().Warning("Random numbers drawn between two reshuffle steps: the board differs from one made in one frame");
    std::size_t dealt = 0;
    bool more = true;
    do {
        dealt += reshuffler_->tilesPerStep();
        more = reshuffler_->Step();
    } while (more && (all || dealt < tilesDealtPerFrame));
    randomAfterTries_ = random;
    if (more) return;
    reshuffler_->Finish();
    reshuffler_.reset();
}

Engine::Routine ReshuffleController::HideTilesCo(View::LevelHandle level) {
    std::vector<Tile*> tiles = level.Get()->remainingTiles();
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) {
        const int la = a->layer() ? a->layer()->index : -1, lb = b->layer() ? b->layer()->index : -1;
        return la > lb;
    });
    View::LevelView* levelView = level.levelView();
    for (Tile* tile : tiles) {
        TileView* view = levelView ? levelView->tileViews().Find(*tile) : nullptr;
        if (!view) continue;
        oldTileViews_[GetPositionKey(*tile)] = view;
        // Out of the board's lookup: the fresh views are made beside the frozen old ones.
        levelView->tileViews().Forget(*view);
        view->GetGameObject().SetName("Reshuffle_" + view->GetGameObject().Name());
        view->UnsubscribeEvents();
        view->DisableAnimator();
        // A fall or spring still under way would fight the slide out.
        Engine::Tween::CancelAll(view->GetGameObject());
    }
    co_await Engine::NextFrame{};
}

Engine::Routine ReshuffleController::ShowTilesCo(View::LevelHandle level) {
    View::LevelView* levelView = View::LevelView::instance();
    if (!levelView) co_return;
    struct Entry {
        Tile* tile;
        bool animated;
    };
    std::vector<Entry> entries;
    for (Tile* tile : level.Get()->remainingTiles()) {
        if (tile->removed()) continue;  // never shown
        const TileView* old = OldTileView(GetPositionKey(*tile));
        // Nobody sees a covered tile change; a tile without an icon that kept its place looks
        // as it did. Every other icon tile may show a new icon on its old place.
        const bool keptItsLook = old && old->tile() == tile && !dynamic_cast<const Model::Tiles::IconTile*>(tile);
        entries.push_back({tile, !(tile->isFullyCovered() || keptItsLook)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.tile->x() + a.tile->y() < b.tile->x() + b.tile->y(); });
    float delay = 0;
    for (const Entry& entry : entries) {
        StartRoutine(FadeInTileCo(level, entry.tile, delay, TILE_DURATION, entry.animated));
        if (entry.animated) delay += WAVE_STEP;
    }
    co_await Engine::WaitForSeconds{TILE_DURATION + delay};
}

Engine::Routine ReshuffleController::FadeInTileCo(View::LevelHandle level, Tile* tile, float delay, float duration,
                                                  bool fadeIn) {
    if (delay > 0) co_await Engine::WaitForSeconds{delay};
    if (!level) co_return;
    // Each fresh view is made when its turn in the wave comes: a whole board of views made in
    // one frame would be the heaviest frame of the level, and until its turn the old view
    // stands on the place anyway.
    View::LevelView* levelView = level.levelView();
    TileView* fresh = levelView ? levelView->UpdateTileView(*tile) : nullptr;
    const std::string key = GetPositionKey(*tile);
    Engine::Ref<TileView> old = OldTileView(key);
    oldTileViews_.erase(key);
    if (!fresh) {
        DestroyView(old.Get());
        co_return;
    }
    fresh->CalculateTargetPosition();
    Engine::GameObject& freshObject = fresh->GetGameObject();
    const Engine::Vector3 target = fresh->targetPosition();
    if (!fadeIn) {
        GameObjectUtil::SetAlpha(freshObject, 1);
        freshObject.GetTransform().SetLocalPosition(target);
        freshObject.GetTransform().SetLocalRotation(0);
        DestroyView(old.Get());
        co_return;
    }

    GameObjectUtil::SetAlpha(freshObject, 0);
    freshObject.GetTransform().SetLocalPosition(target + Engine::Vector3{-MOVE_DISTANCE, 0, -0.1f});
    freshObject.GetTransform().SetLocalRotation(45);
    Engine::Tween::Alpha(freshObject, 1, duration / 3);
    Engine::Tween::MoveLocal(freshObject, target, duration).SetEase(Engine::Ease::Linear);
    Engine::Tween::RotateZ(freshObject, 0, duration).SetEase(Engine::Ease::OutCubic);
    // A place that had no view before only fades its fresh view in.
    if (!old) co_return;
    Engine::GameObject& oldObject = old->GetGameObject();
    Engine::Tween::MoveLocal(oldObject, old->targetPosition() + Engine::Vector3{MOVE_DISTANCE, 0, 0.1f}, duration)
        .SetEase(Engine::Ease::Linear);
    Engine::Tween::RotateZ(oldObject, -45, duration).SetEase(Engine::Ease::OutCubic);
    co_await Engine::WaitForSeconds{duration / 3};
    if (old) co_await GameObjectUtil::CrossFadeAlphaCo(Engine::Ref<Engine::GameObject>(&old->GetGameObject()), 1, 0, duration / 3);
    DestroyView(old.Get());
}

}  // namespace Tavorin::Tessaro::Game::Controller
