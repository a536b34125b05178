#pragma once
// Handles of an original hierarchy and of its copy, used while Instantiate copies components
// so that Refs inside the copy point into the copy. A flat list sorted by the original's slot
// once every handle is in: a copy maps a dozen or so handles, and a hash map allocated a node
// for each of them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Scene/Object.h"

namespace Engine::Detail {

struct CloneMap {
    struct Entry {
        Handle original;
        Handle copy;
    };

    void Reserve(std::size_t handles) { entries.reserve(handles); }
    void Add(Handle original, Handle copy) { entries.push_back({original, copy}); }
    // Once every handle is added, before the first Find.
    void Seal() {
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.original.index < b.original.index; });
    }
    // The entry of the original's slot, or null when the slot is not in the copied hierarchy.
    const Entry* Find(std::uint32_t originalIndex) const {
        const auto at = std::lower_bound(entries.begin(), entries.end(), originalIndex,
                                         [](const Entry& e, std::uint32_t index) { return e.original.index < index; });
        return at != entries.end() && at->original.index == originalIndex ? &*at : nullptr;
    }

    std::vector<Entry> entries;
};

}  // namespace Engine::Detail
