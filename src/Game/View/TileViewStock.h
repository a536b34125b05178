#pragma once
// Copies of the tile templates made ahead, so that the frame that deals a board places ready
// copies instead of copying some two hundred views itself. A copy is made in a frame with room
// (one in which no view was made) and kept asleep in no scene's tree (Engine::PreparedCopy);
// taken, it is placed and wakes exactly as a copy made at that moment would.
//
// Of each template the stock keeps what the last level start made of it (its deal, its booster
// pair), at most the cap; after a start of a smaller board it lets the rest go, a few a frame.
// Nothing in the game writes a tile template once the level scenes are loaded (a test plays a
// level and finds them as built); a template destroyed or replaced since its copies were made
// drops them.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Engine/Scene/PreparedCopy.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Tavorin::Tessaro::Game::View {

class GameAssetsManager;

class TileViewStock {
public:
    // The biggest boards have 160 plain tiles (and 56 floor tiles).
    static constexpr std::size_t MAX_PER_TEMPLATE = 200;
    // Copies made or let go in a frame with room, some 12 000 instructions each.
    static constexpr std::size_t WORK_PER_FRAME = 4;

    explicit TileViewStock(std::size_t maxPerTemplate = MAX_PER_TEMPLATE) : maxPerTemplate_(maxPerTemplate) {}

    // A copy of the template at `path` under `parent`, as GameAssetsManager::InstantiateGameObject
    // makes it: one from the stock when it holds one, else a fresh one; null when there is no
    // template there. Counted for the running start.
    Engine::GameObject* Instantiate(GameAssetsManager& assets, const std::string& path, Engine::GameObject& parent);
    // What is made from the start's first view until it ends is what the stock keeps ready next.
    void BeginStart();
    void EndStart() { counting_ = false; }
    // Unless a view was made in this frame: up to WORK_PER_FRAME copies made toward what the last
    // start made, or let go beyond it. The copies are for objects of `scene`.
    void Refill(GameAssetsManager& assets, Engine::Scene& scene);
    void Clear() { shelves_.clear(); }

    // Copies ready, in all and of one template.
    std::size_t count() const;
    std::size_t count(const std::string& path) const;

private:
    struct Shelf {
        std::vector<Engine::PreparedCopy> copies;
        std::size_t made = 0;  // by the last start
    };
    std::size_t maxPerTemplate_;
    std::map<std::string, Shelf, std::less<>> shelves_;  // by path: refilled in a fixed order
    bool counting_ = false;
    bool firstOfStart_ = false;  // the next view made is the running start's first
    long long lastMadeFrame_ = -1;
};

}  // namespace Tavorin::Tessaro::Game::View
