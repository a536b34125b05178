#pragma once
// A set of tiles that keeps the order in which they were added, so every walk over it is
// the same on every run. Removal is linear; the sets it serves change rarely.
#include <algorithm>
#include <unordered_set>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

template <typename T = Tiles::Tile>
class TileSet {
public:
    bool Add(T* tile) {
        if (!members_.insert(tile).second) return false;
        order_.push_back(tile);
        ++version_;
        return true;
    }
    bool Remove(T* tile) {
        if (members_.erase(tile) == 0) return false;
        order_.erase(std::find(order_.begin(), order_.end(), tile));
        ++version_;
        return true;
    }
    bool Contains(const T* tile) const { return members_.contains(const_cast<T*>(tile)); }
    void Clear() {
        members_.clear();
        order_.clear();
        ++version_;
    }
    // Grows with every change of the members, so a copy of the set can tell it is stale.
    std::size_t version() const { return version_; }
    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    auto begin() const { return order_.begin(); }
    auto end() const { return order_.end(); }
    // A copy to walk while the set may change.
    std::vector<T*> Snapshot() const { return order_; }
    const std::vector<T*>& items() const { return order_; }

private:
    std::unordered_set<T*> members_;
    std::vector<T*> order_;
    std::size_t version_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
