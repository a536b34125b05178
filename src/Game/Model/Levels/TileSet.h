#pragma once
// A set of tiles that keeps the order in which they were added, so every walk over it is
// the same on every run, and knows where each member stands in that order. Removal is
// linear; the sets it serves change rarely.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace Tavorin::Tessaro::Game::Model::Tiles {
class Tile;
}

namespace Tavorin::Tessaro::Game::Model::Levels {

template <typename T = Tiles::Tile>
class TileSet {
public:
    static constexpr std::size_t NOT_A_MEMBER = static_cast<std::size_t>(-1);

    bool Add(T* tile) {
        if (!members_.try_emplace(tile, order_.size()).second) return false;
        order_.push_back(tile);
        ++version_;
        return true;
    }
    bool Remove(T* tile) {
        const auto found = members_.find(tile);
        if (found == members_.end()) return false;
        const std::size_t at = found->second;
        members_.erase(found);
        order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(at));
        for (std::size_t i = at; i < order_.size(); ++i) members_[order_[i]] = i;
        ++version_;
        return true;
    }
    bool Contains(const T* tile) const { return members_.contains(const_cast<T*>(tile)); }
    // Where the tile stands in the order, or NOT_A_MEMBER.
    std::size_t IndexOf(const T* tile) const {
        const auto found = members_.find(const_cast<T*>(tile));
        return found == members_.end() ? NOT_A_MEMBER : found->second;
    }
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
    std::unordered_map<T*, std::size_t> members_;
    std::vector<T*> order_;
    std::size_t version_ = 0;
};

}  // namespace Tavorin::Tessaro::Game::Model::Levels
