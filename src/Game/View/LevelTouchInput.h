#pragma once
// The level screen's touch handling: the search for the topmost tile view under a touch, and
// the one road a tap then takes to the board. The screen's gates come first, in this order:
// input blocked, a tutorial's restriction to named tiles, bomb mode (the bomb takes the tap).
// The model's door (PlayerTap) judges the tile next; a tap a tutorial intercepts, or one in
// bomb mode on a tile the tutorial let through, stops before the flip. The tile view only
// shows the answer: a flip, or a wobble with the blocked hint.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Game/Model/Levels/PlayerTap.h"

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View::Tiles {
class TileView;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView;

// The screen's gate that stopped a tap, if any.
enum class TapGate { None, InputBlocked, TutorialRestriction, BombMode, Intercepted };

// Where the last tap on a tile view ended.
struct TileTapReport {
    const Model::Tiles::Tile* tile = nullptr;
    TapGate gate = TapGate::None;
    // The model's answer, once the tap passed the gates before the model's judgement.
    std::optional<Model::Levels::TapAnswer> answer;
};

class LevelTouchInput {
public:
    explicit LevelTouchInput(LevelView& levelView) : levelView_(levelView) {}

    // Every touch that began this frame: the loading cover and a blocked input ignore it, the
    // topmost tile view under it takes the tap, and a tap off the hinted pair hides the hint.
    void ProcessTouchInput();
    // The tap on a view the search found, from the gates to what the view shows.
    TileTapReport Tap(Tiles::TileView& tileView);
    // True when the tap is consumed by the screen's gates: input blocked, a tutorial
    // restriction, or bomb mode.
    bool HandleTileViewClick(Tiles::TileView& tileView);

    void SetActiveTileNames(const std::vector<std::string>& tileNames);
    void ResetActiveTileNames() { activeTileNames_.reset(); }
    // The only tiles a tutorial lets the player tap now, by name; none while taps are free.
    const std::optional<std::set<std::string>>& activeTileNames() const { return activeTileNames_; }
    const TileTapReport& lastTap() const { return lastTap_; }
    void Reset();

private:
    // The topmost view whose touch area holds the level view's local point, or null.
    Tiles::TileView* FindTouched(float localX, float localY) const;
    // The gate of HandleTileViewClick that consumes the tap, or None.
    TapGate ConsumingGate(Tiles::TileView& tileView);

    LevelView& levelView_;
    std::optional<std::set<std::string>> activeTileNames_;
    TileTapReport lastTap_;
};

}  // namespace Tavorin::Tessaro::Game::View
