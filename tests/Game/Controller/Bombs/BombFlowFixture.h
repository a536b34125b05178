#pragma once
// A running level screen with a booster: the pair beams in at the start, and helpers to solve
// the pair, wait for the bomb to be aimed and read the bomb controller.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Controller/BombController.h"
#include "Game/Controller/ControllerSingletons.h"
#include "Game/Model/Boosters/Booster.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/BoosterTile.h"
#include "Game/View/LevelSceneFixture.h"
#include "Shared/Model/EnumUtil.h"

namespace Tavorin::Tessaro::Game::Controller::Testing {

class BombFlowFixture : public View::Testing::LevelSceneFixture {
protected:
    using Tile = Model::Tiles::Tile;

    // Sixteen pairs in four rows over an empty floor: the spawner's pair and plenty to aim at.
    static std::vector<std::vector<std::string>> Board() {
        return {{"_"},
                {"s1 s2 s3 s4 s5 s6 s7 s8", "s8 s7 s6 s5 s4 s3 s2 s1", "s9 s10 s11 s12 s13 s14 s15 s16",
                 "s16 s15 s14 s13 s12 s11 s10 s9"}};
    }

    // Starts the board with the booster at that level and runs until the start's pair has
    // landed and input is free.
    Model::Levels::Level* StartWithBooster(const std::string& booster, int boosterLevel,
                                           const std::vector<std::vector<std::string>>& layers = Board()) {
        Model::Boosters::BoosterName name{};
        EXPECT_TRUE(Shared::Model::EnumUtil::TryParse(booster, name));
        Model::Boosters::Booster::FindByName(name)->SetLevelNumber(boosterLevel);
        return Start(layers, "\"totalMovesCount\": 0, \"boosterName\": \"" + booster + "\"");
    }

    BombController& bombs() const { return ControllerSingletons::Instance<BombController>(); }

    std::vector<Tile*> BoosterTiles() const {
        std::vector<Tile*> tiles;
        for (auto* tile : view->level()->remainingTiles())
            if (dynamic_cast<Model::Tiles::BoosterTile*>(tile)) tiles.push_back(tile);
        return tiles;
    }

    // Taps the booster pair; true once its bomb is being aimed.
    bool SolveBoosterPairAndAim() {
        const auto pair = BoosterTiles();
        if (pair.size() != 2) return false;
        Tap(*pair[0]);
        Tap(*pair[1]);
        return RunUntilAiming();
    }
    bool RunUntilAiming() {
        return app.RunUntil([this] { return bombs().aiming(); }, 600);
    }
    // Runs until the next pair has landed and both its tiles take a tap: input free and the
    // board settled, since tiles the last bomb left alone clear on their own after it and
    // may still close a booster tile in.
    bool RunUntilNextPairTakesTaps() {
        return app.RunUntil([this] {
            const auto pair = BoosterTiles();
            return pair.size() == 2 && pair[0]->isAccessible() && pair[1]->isAccessible() && !view->inputBlocked();
        }, 600);
    }
    // Spawns the bomb and aims it at the tile: true once a target that hits the tile has its
    // anchor on or next to the tile's cell.
    bool AimAt(Model::Boosters::BoosterName kind, Tile& tile) {
        bombs().SpawnBombDedicated(kind, nullptr);
        if (!RunUntilAiming()) return false;
        const auto onTile = [&] {
            const auto* target = bombs().currentBombTarget();
            return target && std::find(target->affectedTiles.begin(), target->affectedTiles.end(), &tile) != target->affectedTiles.end() &&
                   std::abs(target->anchorX - tile.x()) <= 1 && std::abs(target->anchorY - tile.y()) <= 1;
        };
        if (onTile()) return true;
        bombs().HandleTileViewClick(*ViewOf(tile));
        return app.RunUntil(onTile, 60);
    }
    // Runs until no bomb is in process and the board takes taps again.
    bool RunUntilBombEnded() {
        return app.RunUntil([this] { return !bombs().bombInProcess() && !view->bombModeActive() && !view->inputBlocked(); }, 900);
    }
};

}  // namespace Tavorin::Tessaro::Game::Controller::Testing
