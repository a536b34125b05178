#pragma once
// Orders one frame's draws so that draws SDL can merge (one texture, one clip) follow each
// other, without changing the picture: a draw moves ahead only of draws whose pixels it cannot
// touch. Every texture change between two draws costs the GPU driver a new state, and a
// software GL allocates one per change, so a board of tiles alternating a few pictures is
// cheaper drawn picture by picture.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Sdl {

// The pixels a draw may touch, edges included: floor of its smallest to ceil of its largest
// coordinate, cut to its clip. Two bounds that only touch still count as overlapping.
struct PixelBounds {
    float left = 0, top = 0, right = -1, bottom = -1;  // empty: right < left
    bool Empty() const { return right < left || bottom < top; }
    bool Overlaps(const PixelBounds& other) const {
        return !Empty() && !other.Empty() && left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
};

// What SDL needs equal between consecutive draws to merge them.
struct BatchKey {
    const void* texture = nullptr;  // null: never merged (untextured draws keep their place)
    bool clipped = false;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    bool Merges(const BatchKey& other) const {
        return texture && texture == other.texture && clipped == other.clipped &&
               (!clipped || (clipX == other.clipX && clipY == other.clipY && clipW == other.clipW && clipH == other.clipH));
    }
};

class BatchPlanner {
public:
    // How many draws not yet placed are looked at for one that merges with the last placed:
    // bounds the work to about window² overlap tests per run.
    explicit BatchPlanner(std::size_t window = 64) : window_(window) {}

    void Clear() { draws_.clear(); }
    void Add(const BatchKey& key, const PixelBounds& bounds) { draws_.push_back({key, bounds}); }
    std::size_t Size() const { return draws_.size(); }

    // The draws' indices (in the order added) in the order to draw them. Any two that overlap
    // keep their order. Reuses its storage: no allocation once warmed.
    const std::vector<std::uint32_t>& Plan();

private:
    struct Draw {
        BatchKey key;
        PixelBounds bounds;
    };
    void Place(std::size_t index);
    bool OverlapsAnyPending(const PixelBounds& bounds) const;

    std::size_t window_;
    std::vector<Draw> draws_;
    std::vector<std::uint32_t> order_;
    std::vector<char> placed_;
    std::vector<std::uint32_t> pending_;  // passed over while the current run was gathered
};

}  // namespace Engine::Sdl
