#include "BatchPlanner.h"

namespace Engine::Sdl {

const std::vector<std::uint32_t>& BatchPlanner::Plan() {
    const std::size_t count = draws_.size();
    order_.clear();
    placed_.assign(count, 0);
    std::size_t first = 0;  // the first draw not placed: every draw before it is
    while (first < count) {
        // A run starts with the earliest draw left, which nothing unplaced precedes, and takes
        // every later draw of its key that overlaps none of the draws it would jump.
        Place(first);
        const BatchKey& key = draws_[first].key;
        if (key.texture) {
            pending_.clear();
            for (std::size_t next = first + 1; next < count && pending_.size() < window_; ++next) {
                if (placed_[next]) continue;
                if (draws_[next].key.Merges(key) && !OverlapsAnyPending(draws_[next].bounds))
                    Place(next);
                else
                    pending_.push_back(static_cast<std::uint32_t>(next));
            }
        }
        while (first < count && placed_[first]) ++first;
    }
    return order_;
}

void BatchPlanner::Place(std::size_t index) {
    placed_[index] = 1;
    order_.push_back(static_cast<std::uint32_t>(index));
}

bool BatchPlanner::OverlapsAnyPending(const PixelBounds& bounds) const {
    for (const std::uint32_t index : pending_)
        if (draws_[index].bounds.Overlaps(bounds)) return true;
    return false;
}

}  // namespace Engine::Sdl
