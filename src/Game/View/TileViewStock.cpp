/*
 * Hands out tile views from per-path shelves of copies prepared in earlier frames, falling back to
 * a direct instantiation. Instantiate tallies its calls in `made` between BeginStart and EndStart,
 * and Refill later steers each shelf's size towards that tally.
 */
#include "Game/View/TileViewStock.h"

#include <algorithm>
#include <utility>

#include "Engine/Scene/GameObject.h"
#include "Engine/Time/Time.h"
#include "Game/View/GameAssetsManager.h"

namespace Tavorin::Tessaro::Game::View {

Engine::GameObject* TileViewStock::Instantiate(GameAssetsManager& assets, const std::string& path,
                                               Engine::GameObject& parent) {
    // Set before the shelf is looked at, so even a call that ends in a fresh copy or in null keeps
    // Refill idle for this frame.
    lastMadeFrame_ = Engine::Time::FrameCount();
    Shelf& shelf = shelves_[path];
    if (counting_) {
        if (firstOfStart_) {
            // Old tallies go at the first view, not in BeginStart, so a start that makes nothing
            // keeps the previous targets.
            for (auto& [unused, other] : shelves_) other.made = 0;
            firstOfStart_ = false;
        }
        ++shelf.made;
    }
    if (!shelf.copies.empty()) {
        Engine::GameObject* current = assets.GetGameObject(path);
        // Looking at the last copy is enough, as Refill never lets copies of two originals share a
        // shelf.
        if (current && shelf.copies.back().Original() == current) {
            Engine::PreparedCopy copy = std::move(shelf.copies.back());
            shelf.copies.pop_back();
            return &GameAssetsManager::PlaceCopy(std::move(copy), parent);
        }
        // Copies of a template that is gone or was replaced are not what a copy is now.
        shelf.copies.clear();
    }
    return assets.InstantiateGameObject(path, &parent);
}

void TileViewStock::BeginStart() {
    counting_ = true;
    firstOfStart_ = true;
}

void TileViewStock::Refill(GameAssetsManager& assets, Engine::Scene& scene) {
    if (lastMadeFrame_ == Engine::Time::FrameCount()) return;
    std::size_t work = WORK_PER_FRAME;
    for (auto& [path, shelf] : shelves_) {
        const std::size_t wanted = std::min(shelf.made, maxPerTemplate_);
        // One budget serves all shelves in path order: at 158 copies with 160 wanted, two of the 4
        // steps go here and two are left for the next paths.
        for (; work > 0 && shelf.copies.size() > wanted; --work) shelf.copies.pop_back();
        for (; work > 0 && shelf.copies.size() < wanted; --work) {
            Engine::PreparedCopy copy = assets.PrepareCopy(path, scene);
            if (!copy) {
                shelf.made = 0;  // no template there any more
                break;
            }
            if (!shelf.copies.empty() && shelf.copies.front().Original() != copy.Original()) shelf.copies.clear();
            shelf.copies.push_back(std::move(copy));
        }
        if (work == 0) return;
    }
}

std::size_t TileViewStock::count() const {
    std::size_t ready = 0;
    for (const auto& [path, shelf] : shelves_) ready += shelf.copies.size();
    return ready;
}

std::size_t TileViewStock::count(const std::string& path) const {
    const auto shelf = shelves_.find(path);
    return shelf == shelves_.end() ? 0 : shelf->second.copies.size();
}

}  // namespace Tavorin::Tessaro::Game::View
