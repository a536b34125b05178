#include "Engine/Scene/Object.h"

#include <unordered_map>
#include <vector>

#include "CloneMap.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
namespace {

// Slot 0 stays unused so that the zero handle is null. Main thread only, like the scene graph.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    bool reserved = false;
};

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
Handle adoptNext;

Handle Allocate() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    return {index, slots[index].generation};
}

void Release(Handle handle) {
    auto& slot = Slots()[handle.index];
    slot.object = nullptr;
    slot.reserved = false;
    ++slot.generation;
    FreeSlots().push_back(handle.index);
}

}  // namespace

Object::Object() {
    if (adoptNext.index != 0) {
        handle_ = adoptNext;
        adoptNext = {};
        Slots()[handle_.index].reserved = false;
    } else {
        handle_ = Allocate();
    }
    Slots()[handle_.index].object = this;
}

Object::~Object() { Release(handle_); }

Object* Object::Resolve(Handle handle) {
    if (handle.index == 0) return nullptr;
    const auto& slots = Slots();
    if (handle.index >= slots.size()) return nullptr;
    const auto& slot = slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

namespace Detail {

Handle ReserveHandle() {
    const Handle handle = Allocate();
    Slots()[handle.index].reserved = true;
    return handle;
}

void AdoptReservedHandleForNextObject(Handle handle) { adoptNext = handle; }

void ReleaseReservedHandle(Handle handle) {
    if (handle.index != 0 && Slots()[handle.index].reserved && Slots()[handle.index].generation == handle.generation)
        Release(handle);
}

const CloneMap* activeCloneMap = nullptr;

Handle RemapThroughClone(Handle handle) {
    auto it = activeCloneMap->find(handle.index);
    if (it == activeCloneMap->end() || it->second.first.generation != handle.generation) return handle;
    return it->second.second;
}

}  // namespace Detail
}  // namespace Engine
