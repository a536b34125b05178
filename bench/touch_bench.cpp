// One touch on the level screen's full board (tests/fixtures/deal/nominal.json, 144 tiles):
// the touch search over the remaining tiles, highest layer first, and the gates a tap passes,
// without a move. The touch lands on a tile that is not free, so it ends in a wobble and the
// board stays as it was for the next touch. The argument is the number of other objects under
// the level view (effects, solved views waiting for their removal), placed before the tile
// views: the touch should cost the same with any number of them.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Headless/TestApp.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Services/Services.h"
#include "Game/Model/Levels/Layer.h"
#include "Game/Model/Levels/Level.h"
#include "Game/Model/Tiles/Tile.h"
#include "Game/View/LevelView.h"
#include "Game/View/Tiles/TileView.h"

#include "LevelScenesAlone.h"

namespace {

using Tavorin::Tessaro::Game::Model::Levels::Level;
using Tavorin::Tessaro::Game::Model::Tiles::Tile;
using Tavorin::Tessaro::Game::View::LevelView;
using Tavorin::Tessaro::Game::View::Tiles::TileView;

std::string NominalBoard() {
    std::ifstream file(std::string(TESSARO_TEST_FIXTURES) + "/deal/nominal.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

bool Holds(const TileView& view, float x, float y) {
    Engine::RectF rect = view.touchableRect;
    const Engine::Vector3 at = view.GetTransform().LocalPosition();
    rect.x += -0.5f * rect.width + at.x;
    rect.y += -0.5f * rect.height + at.y;
    return rect.Contains({x, y});
}

int LayerOf(const Tile& tile) { return tile.layer() ? tile.layer()->index : -1; }

// The centre of a blocked tile of the lowest layer that no tile above overlaps there, so the
// search walks nearly every tile before it finds it; null when the board has none.
std::optional<Engine::Vector3> LowBlockedTileCentre(const LevelView& view) {
    const std::vector<Tile*> tiles = view.level()->remainingTiles();
    for (int layer = 0; layer < view.level()->layerCount(); ++layer) {
        for (const Tile* tile : tiles) {
            if (LayerOf(*tile) != layer || tile->isAccessible()) continue;
            const TileView* own = TileView::FindByTile(*tile);
            if (!own) continue;
            const Engine::Vector3 at = own->GetTransform().LocalPosition();
            bool overlapped = false;
            for (const Tile* other : tiles) {
                if (LayerOf(*other) <= layer) continue;
                const TileView* above = TileView::FindByTile(*other);
                if (above && Holds(*above, at.x, at.y)) overlapped = true;
            }
            if (!overlapped) return own->GetTransform().Position();
        }
    }
    return std::nullopt;
}

void TouchOnTheFullBoard(benchmark::State& state) {
    Engine::Services::Log().SetConsoleOutput(false);
    Engine::Headless::TestApp app(Engine::ScreenInfo{540, 960, 220});
    LevelView* view = Tavorin::Tessaro::Tools::Soak::LoadLevelScenesAlone(app);
    Engine::Services::SharedRandom().Seed(3);
    view->StartLevel(std::make_unique<Level>("Bench", 1, NominalBoard()));
    app.RunUntil(
        [&] { return view->level() && view->levelViewInitialized() && view->levelRunning() && !view->inputBlocked(); },
        2000);
    const auto target = LowBlockedTileCentre(*view);
    if (!target) {
        state.SkipWithError("no blocked tile to touch");
        return;
    }
    for (int i = 0; i < state.range(0); ++i)
        Engine::GameObject::Create("Effect" + std::to_string(i), &view->GetGameObject()).SetSiblingIndex(0);
    const Engine::Vector2 screen = Engine::Camera::Main()->WorldToScreen(*target);
    const int movesBefore = view->level()->movesCount;
    std::vector<Engine::InputEvent> down, up;
    for (auto _ : state) {
        state.PauseTiming();
        down = {{Engine::InputEvent::Kind::TouchDown, 0, screen}};
        Engine::Input::BeginFrame(down);
        state.ResumeTiming();
        view->ProcessTouchInput();
        state.PauseTiming();
        up = {{Engine::InputEvent::Kind::TouchUp, 0, screen}};
        Engine::Input::BeginFrame(up);
        Engine::Input::BeginFrame(up);
        state.ResumeTiming();
    }
    if (view->level()->movesCount != movesBefore || view->level()->selectedTile())
        state.SkipWithError("a touch changed the board");
    Engine::Input::Reset();
    Engine::SceneManager::UnregisterAllScenes();
}
BENCHMARK(TouchOnTheFullBoard)->Arg(0)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
