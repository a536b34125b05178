#pragma once
// What the level models read of the player's way along the map: the current level, without
// and with the cap of the levels shipped, and the extra moves a first start of a level gets.
// The map's model sits above the level models and stands behind this view, so they include
// no header of the map's.
namespace Tavorin::Tessaro::Game::Model::Levels {

class MapProgress {
public:
    // The game's map progress, loaded on first use; defined beside the map's model.
    static const MapProgress& Current();

    // 181 once level 180 is won.
    virtual int currentLevelNumberUncapped() const = 0;
    virtual int currentLevelNumberCapped() const = 0;
    // Extra moves for a map level played just after a purchase or a booster upgrade.
    virtual int GetMovesBonusForLevelNumber(int levelNumber) const = 0;

protected:
    ~MapProgress() = default;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
