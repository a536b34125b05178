#pragma once
// The level screen's hint: a timer that shows the best free pair after the level's hint
// interval of calm (no move, no selection change, no tap off the hinted pair), the two markers
// over that pair, and the pulse of the spreading tiles every few seconds. The timer rests while
// there is no level, in bomb mode, while input is blocked, once the level has finished and
// while a tutorial runs, unless a tutorial named the hint's tiles itself.
#include <array>
#include <optional>

#include "Engine/Scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::View {

class LevelView;

class LevelHintTimer {
public:
    using Tile = Model::Tiles::Tile;

    static constexpr float VIRAL_SPAWN_TILES_HINT_INTERVAL = 3;
    static constexpr const char* TILE_TIP_TEMPLATE = "TileTip";

    explicit LevelHintTimer(LevelView& levelView) : levelView_(levelView) {}

    // The frame's share: the spreading tiles' pulse, then the timer.
    void Update(double now);
    void SetHintInterval(int seconds) { hintInterval_ = seconds; }
    // The next hint after a whole interval from now.
    void Restart();
    void ShowHint();
    void ShowHintViews(bool show);
    // A tap on one of the hinted pair keeps the hint; any other tap (or one off every tile)
    // hides it and restarts the timer.
    void OnTileTouched(const Tile* touched);
    // A move: the pair shown is stale.
    void OnMove();
    // The level's markers went with its views.
    void Clear();

    int hintInterval() const { return hintInterval_; }
    double nextHintAt() const { return nextHintAt_; }
    const std::optional<std::array<Tile*, 2>>& hintPair() const { return hintPair_; }
    // The two markers, made on first use; null before.
    Engine::GameObject* hintView(int index) const { return hintViews_.at(index).Get(); }

private:
    void UpdateViralSpawnTilesHint(double now);
    void UpdateHintTimer(double now);

    LevelView& levelView_;
    int hintInterval_ = 0;
    double nextHintAt_ = 0;
    double viralSpawnTilesHintLastShownAt_ = 0;
    std::array<Engine::Ref<Engine::GameObject>, 2> hintViews_;
    std::optional<std::array<Tile*, 2>> hintPair_;
};

}  // namespace Tavorin::Tessaro::Game::View
