// One headless frame of a busy scene: many objects with an Update, sprites to sort and draw,
// routines waiting a frame and running tweens, as a level with a full board would have.
#include <benchmark/benchmark.h>

#include "Engine/Headless/TestApp.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tweens/Tween.h"

namespace {

class Spinner : public Engine::Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += 1; }
};

// Never finishes: each resumption adds one to the frame's work and then waits for the next frame,
// so the load stays the same for the whole run.
Engine::Routine Pulse() {
    for (;;) co_await Engine::NextFrame{};
}

void BM_Frame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine::Headless::TestApp app;
    Engine::SortingLayerOrder::Set({"Level", "LevelEffects", "Popups"});
    auto& board = Engine::GameObject::Create("Board");
    for (int i = 0; i < objects; ++i) {
        auto& tile = Engine::GameObject::Create("Tile" + std::to_string(i), &board);
        // Rows of twenty by integer division: tile 45 lands at x 5, y 2.
        tile.GetTransform().SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
        auto& sprite = tile.AddComponent<Engine::SpriteRenderer>();
        sprite.sprite = "IconSet01_" + std::to_string(i % 40);
        sprite.sortingLayerName = i % 3 == 0 ? "LevelEffects" : "Level";
        // Falls as tiles are created, from 200 for tile 0 to 1 for tile 199 in the smallest run,
        // so creation order is the reverse of sorting order.
        sprite.sortingOrder = objects - i;
        auto& spinner = tile.AddComponent<Spinner>();
        if (i % 2 == 0) spinner.StartRoutine(Pulse());
        // Multiples of 4 are also even, so these tiles carry a routine as well: of 200 tiles, 100
        // pulse and 50 of those move.
        if (i % 4 == 0) Engine::Tween::MoveLocalY(tile, 100, 1e6f);
    }
    // Outside the timed loop, so one-time work in the first two frames is not measured.
    app.RunFrames(2);
    for (auto _ : state) app.RunFrames(1);
    state.SetItemsProcessed(state.iterations() * objects);
    Engine::SortingLayerOrder::Set({});
}
BENCHMARK(BM_Frame)->Arg(200)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    Engine::Headless::TestApp app;
    auto& source = Engine::GameObject::Create("Source");
    source.SetActive(false);
    for (int i = 0; i < 4; ++i) {
        auto& part = Engine::GameObject::Create("Part" + std::to_string(i), &source);
        part.AddComponent<Engine::SpriteRenderer>().sprite = "Face";
    }
    source.AddComponent<Spinner>();
    // The timing covers copy and destruction together; destroying each copy at once keeps them
    // from piling up across iterations.
    for (auto _ : state) {
        auto& copy = Engine::Instantiate(source);
        Engine::DestroyImmediate(&copy);
    }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
