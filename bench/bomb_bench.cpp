// Preparing a bomb for aiming, per kind: every target, the best target, and the best target's
// ghosts made and taken away again (the model's part of the aim's highlight). It runs inside
// one frame when a bomb arms, so the median must stay well inside 16.7 ms.
//
// Boards: the deal fixture nominal.json (144 tiles over a 7 x 8 floor) and map level 180's
// 160-tile board.
//
//   build/release/bench/bomb_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Services/Services.h"
#include "Game/Model/Boosters/BoosterName.h"
#include "Game/Model/Levels/DetachedLevelContext.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/BombTile.h"
#include "Game/Model/Tiles/TileFactory.h"
#include "Shared/Model/EnumUtil.h"

namespace {

using Tavorin::Tessaro::Game::Model::Boosters::BoosterName;
using Tavorin::Tessaro::Game::Model::Levels::DetachedLevelContext;
using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::Model::Tiles::BombTile;
using Tavorin::Tessaro::Game::Model::Tiles::TileFactory;

const std::filesystem::path NOMINAL = std::filesystem::path(TESSARO_TEST_FIXTURES) / "deal" / "nominal.json";
const std::filesystem::path LEVEL_180 = std::filesystem::path(TESSARO_RESOURCE_DIR) / "Config" / "Levels" / "Map" / "180.json";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read benchmark board " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void PrepareBomb(benchmark::State& state, const std::filesystem::path& board, BoosterName kind) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Services::SharedRandom().Seed(180);
    auto level = std::make_unique<Level>("Bench", 180, ReadFile(board), std::make_shared<DetachedLevelContext>());
    level->Initialize();
    auto made = TileFactory::NewInstance(Tavorin::Tessaro::Shared::Model::EnumUtil::Name(kind) + "BombTile");
    auto* bomb = dynamic_cast<BombTile*>(made.get());
    if (!bomb) throw std::runtime_error("No bomb of that kind");
    level->Adopt(std::move(made));
    bomb->SetLevel(level.get());
    bomb->name = "SPAWNED_BOMB_0";
    std::size_t targets = 0;
    for (auto _ : state) {
        auto all = bomb->GetBombTargets();
        auto best = BombTile::GetBestTarget(all);
        if (best) {
            bomb->CreateGhostTiles(*best);
            bomb->RemoveGhostTiles(*best);
        }
        targets = all.size();
        benchmark::DoNotOptimize(best);
    }
    state.counters["targets"] = static_cast<double>(targets);
}

void RegisterAll() {
    for (const auto kind : Tavorin::Tessaro::Shared::Model::EnumUtil::GetValues<BoosterName>()) {
        if (kind == BoosterName::None) continue;
        const std::string name = Tavorin::Tessaro::Shared::Model::EnumUtil::Name(kind);
        // A booster that only helps along (the fox on event levels) has no bomb to prepare.
        try {
            TileFactory::NewInstance(name + "BombTile");
        } catch (const std::invalid_argument&) {
            continue;
        }
        benchmark::RegisterBenchmark(("PrepareBomb/nominal/" + name).c_str(), PrepareBomb, NOMINAL, kind)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("PrepareBomb/level180/" + name).c_str(), PrepareBomb, LEVEL_180, kind)
            ->Unit(benchmark::kMicrosecond);
    }
}

const bool registered = (RegisterAll(), true);

}  // namespace
