/*
 * Turns the frame's new touches into taps on the board and keeps a report of the last one. A touch
 * goes from screen to world to the level view's local space, picks the topmost view whose
 * rectangle holds the point, and enters Tap, where the gates, the model's judgement, interception
 * and the flip follow in that order. A stage that stops the tap leaves its mark in the report. A
 * tap can end and clear the level, so the touch loop looks at the level again after it.
 */
#include "Game/View/LevelTouchInput.h"

#include <algorithm>

#include "Engine/Input/Input.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Services/Services.h"
#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/Hud/GameStartBanner.h"
#include "Game/View/LevelHintTimer.h"
#include "Game/View/LevelTileViews.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"
#include "Loader/View/LoaderView.h"
#include "Shared/Model/Log.h"

namespace Tavorin::Tessaro::Game::View {

using Model::Levels::PlayerTap;
using Model::Levels::TapAnswer;
using Model::Tiles::Tile;
using Tiles::TileView;

void LevelTouchInput::ProcessTouchInput() {
    // The loop runs over its own copy, which stays whole whatever the tap's handlers do to the
    // input.
    for (const Engine::Touch& touch : std::vector<Engine::Touch>(Engine::Input::Touches())) {
        if (touch.phase != Engine::TouchPhase::Began) continue;
        // A touch on the loading cover is no touch on the level: the start banner plays on.
        if (auto* loader = Loader::View::LoaderView::instance(); loader && loader->visible()) {
            LevelView::log().Debug("Touch ignored - Loader visisble");
            continue;
        }
        // Comes before the input check, so a touch that blocked input ignores still ends the
        // banner.
        Hud::GameStartBanner::Stop();
        if (levelView_.inputBlocked()) continue;
        // Blocked input skips just the one touch; a level that is not running ends the loop for
        // this frame.
        if (!levelView_.levelRunning()) {
            LevelView::log().Warning("LevelView: touch but level is not running!");
            return;
        }
        const Engine::Camera* camera = Engine::Camera::Main();
        if (!camera || !levelView_.level()) return;
        const Engine::Vector3 world = camera->ScreenToWorld(touch.position);
        const Engine::Vector3 local = levelView_.GetTransform().InverseTransformPoint(world);
        TileView* touched = FindTouched(local.x, local.y);
        const Tile* touchedTile = touched ? touched->tile() : nullptr;
        if (touched) Tap(*touched);
        // Told of touches that hit no view as well, with a null tile.
        levelView_.hints().OnTileTouched(touchedTile);
        if (!levelView_.level()) return;  // the tap ended the level and it was cleared
    }
}

TileView* LevelTouchInput::FindTouched(float localX, float localY) const {
    std::vector<Tile*> tiles = levelView_.level()->remainingTiles();
    // Sorts a local list from the highest layer down, so the first hit is the topmost: layers 0, 2
    // and none come out as 2, 0, none. Tiles on the same layer keep their order.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile* a, const Tile* b) {
        return (a->layer() ? a->layer()->index : -1) > (b->layer() ? b->layer()->index : -1);
    });
    const LevelTileViews& views = levelView_.tileViews();
    for (const Tile* tile : tiles) {
        TileView* view = views.Find(*tile);
        if (!view) {
            LevelView::log().Warning(tile->ToString() + ": TileView already destroyed on touch.");
            continue;
        }
        // The view is held at its centre: its rectangle's pivot is the middle.
        Engine::RectF rect = view->touchableRect;
        const Engine::Vector3 at = view->GetTransform().LocalPosition();
        // With x 0 and width 80, a view at x 100 gets -40 + 100 = 60, so its area spans 60 to 140.
        rect.x += -0.5f * rect.width + at.x;
        rect.y += -0.5f * rect.height + at.y;
        if (rect.Contains({localX, localY})) return view;
    }
    return nullptr;
}

TapGate LevelTouchInput::ConsumingGate(TileView& tileView) {
    if (levelView_.inputBlocked()) {
        LevelView::log().Debug(levelView_.GetGameObject().Name() + " input blocked");
        return TapGate::InputBlocked;
    }
    // While names are set they alone decide, and bomb mode is not looked at here. A permitted tile
    // thus returns None even in bomb mode, which is why Tap asks about bomb mode once more.
    if (activeTileNames_)
        return activeTileNames_->contains(tileView.GetGameObject().Name()) ? TapGate::None
                                                                           : TapGate::TutorialRestriction;
    if (!levelView_.bombModeActive()) return TapGate::None;
    if (auto* bombs = Controller::ControllerSingletons::TryInstance<Controller::BombController>())
        bombs->HandleTileViewClick(tileView);
    return TapGate::BombMode;
}

bool LevelTouchInput::HandleTileViewClick(TileView& tileView) { return ConsumingGate(tileView) != TapGate::None; }

TileTapReport LevelTouchInput::Tap(TileView& tileView) {
    Tile* tile = tileView.tile();
    Model::Levels::Level* level = levelView_.level();
    TileTapReport report{tile, TapGate::None, std::nullopt};
    if (!tile || !level) return lastTap_ = report;
    report.gate = ConsumingGate(tileView);
    if (report.gate != TapGate::None) return lastTap_ = report;
    const std::string name = tileView.GetGameObject().Name();
    // This first answer decides whether the tap goes on and what is logged; the answer from Apply
    // then replaces it.
    report.answer = PlayerTap::Judge(*level, *tile);
    if (report.answer == TapAnswer::LevelFinished || report.answer == TapAnswer::TileGone) {
        Engine::Services::Log().Info(tileView.ToString() + " already solved - ignore click!");
        return lastTap_ = report;
    }
    if (tileView.OnClickIntercepted.SubscriberCount() > 0) {
        Engine::Services::Log().Info(name + " " + tile->shortClassName() + " click intercepted");
        report.gate = TapGate::Intercepted;
        // Stored before the handlers run: they can read it, and if one of them resets this object,
        // the old report is not written back.
        lastTap_ = report;
        tileView.OnClickIntercepted.Invoke(tileView);
        return report;
    }
    Engine::Services::Log().Info(name + " " + tile->shortClassName() + " clicked");
    if (levelView_.bombModeActive()) {
        Engine::Services::Log().Info("No tileview clicks during bomb mode");
        report.gate = TapGate::BombMode;
        return lastTap_ = report;
    }
    Engine::Services::Log().Info(name + (report.answer == TapAnswer::Flipped ? " flip" : " wobble"));
    // The flip may solve the tile; its view goes only later, but is reached through a handle.
    const Engine::Ref<TileView> view(tileView);
    report.answer = PlayerTap::Apply(*level, *tile);
    lastTap_ = report;
    if (TileView* live = view.Get()) live->ShowTapAnswer(*report.answer);
    if (report.answer == TapAnswer::Flipped) levelView_.PlaySelectedSound();
    return report;
}

void LevelTouchInput::SetActiveTileNames(const std::vector<std::string>& tileNames) {
    // An empty list is still a restriction and lets no tile through; only a reset frees the taps.
    activeTileNames_ = std::set<std::string>(tileNames.begin(), tileNames.end());
}

void LevelTouchInput::Reset() {
    activeTileNames_.reset();
    // The report holds a bare tile pointer, so it must not outlast the level.
    lastTap_ = {};
}

}  // namespace Tavorin::Tessaro::Game::View
