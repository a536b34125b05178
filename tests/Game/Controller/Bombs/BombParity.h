#pragma once
// What headless play makes of a bomb: the same deal, the same target and the same seed, played
// through LevelPlayer::Explode, with the floor respawn that follows every bomb.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Bombs/BombTestSupport.h"
#include "Game/Model/Levels/LevelFloorTilesSpawner.h"
#include "Game/Model/Levels/LevelPlayer.h"
#include "Game/Model/Tiles/BombExplosion.h"
#include "Game/Model/Tiles/IconTile.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Controller::Testing {

inline std::vector<std::string> PlayHeadless(const std::vector<std::vector<std::string>>& layers, const std::string& settings,
                                             unsigned dealSeed, unsigned explosionSeed, Model::Boosters::BoosterName kind,
                                             const Model::Tiles::BombTarget& aimed) {
    auto level = Model::Levels::Testing::MakeLevel(layers, settings);
    Engine::Services::SharedRandom().Seed(dealSeed);
    level->Initialize();
    auto* bomb = Model::Tiles::Testing::MakeBomb(*level, Shared::Model::EnumUtil::Name(kind));
    auto target = bomb->GetTarget(aimed.tileX, aimed.tileY, aimed.anchorX, aimed.anchorY);
    EXPECT_EQ(Model::Tiles::Testing::CellsOf(target.affectedTiles), Model::Tiles::Testing::CellsOf(aimed.affectedTiles));
    Model::Levels::LevelPlayer player(*level);
    Engine::Services::SharedRandom().Seed(explosionSeed);
    Model::Tiles::BombExplosion explosion(target);
    player.Explode(explosion);
    std::vector<Model::Tiles::FloorTile*> oldFloors, newFloors;
    Model::Levels::LevelFloorTilesSpawner(*level).RespawnAll(oldFloors, newFloors);
    return Model::Tiles::Testing::BoardText(*level);
}

// Each icon left on the board must still have a partner.
inline void ExpectIconsPairOff(const Model::Levels::Level& level) {
    std::map<int, int> counts;
    for (const auto* tile : level.remainingTiles())
        if (const auto* icon = dynamic_cast<const Model::Tiles::IconTile*>(tile); icon && icon->iconNumber >= 0) ++counts[icon->iconNumber];
    for (const auto& [icon, count] : counts) EXPECT_EQ(count % 2, 0) << "icon " << icon << " is left alone";
}

}  // namespace Tavorin::Tessaro::Game::Controller::Testing
