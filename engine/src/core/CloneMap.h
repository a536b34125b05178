#pragma once
// Handles of an original hierarchy (keyed by slot index) and of its copy, used while
// Instantiate copies components so that Refs inside the copy point into the copy.
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "Engine/Scene/Object.h"

namespace Engine::Detail {

struct CloneMap : std::unordered_map<std::uint32_t, std::pair<Handle, Handle>> {
    void Add(Handle original, Handle copy) { (*this)[original.index] = {original, copy}; }
};

}  // namespace Engine::Detail
