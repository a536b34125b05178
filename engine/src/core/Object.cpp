/*
 * Gives every Object a handle made of a slot index and a generation, and keeps the table that
 * turns handles back into pointers. Construction takes a slot and destruction frees it for reuse.
 * For cloning, a handle can be reserved first and then adopted by the next object constructed,
 * while RemapThroughClone translates handles from original to copy.
 */
#include "Engine/Scene/Object.h"

#include <vector>

#include "CloneMap.h"
#include "Engine/Scene/Ref.h"

namespace Engine {
namespace {

// Slot 0 stays unused so that the zero handle is null. Main thread only, like the scene graph.
using Slot = Detail::HandleSlot;

std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

// Resolve reads the table where it is now.
void Published(const std::vector<Slot>& slots) {
    Detail::handleSlots = slots.data();
    Detail::handleSlotCount = static_cast<std::uint32_t>(slots.size());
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
        // Growing may move the table, so its address and size are published again; reusing a free
        // slot changes neither.
        Published(slots);
    }
    return {index, slots[index].generation};
}

void Release(Handle handle) {
    auto& slot = Slots()[handle.index];
    slot.object = nullptr;
    slot.reserved = false;
    // Makes old handles stale: after slot 5 is freed at generation 3, a handle {5, 3} no longer
    // matches the slot, even once a new object sits there.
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

namespace Detail {

Handle ReserveHandle() {
    const Handle handle = Allocate();
    Slots()[handle.index].reserved = true;
    return handle;
}

void AdoptReservedHandleForNextObject(Handle handle) { adoptNext = handle; }

void ReleaseReservedHandle(Handle handle) {
    // Does nothing once an object has adopted the handle, since its destructor will release the
    // slot; a second release would put the index on the free list twice.
    if (handle.index != 0 && Slots()[handle.index].reserved && Slots()[handle.index].generation == handle.generation)
        Release(handle);
}

const CloneMap* activeCloneMap = nullptr;

Handle RemapThroughClone(Handle handle) {
    const CloneMap::Entry* entry = activeCloneMap->Find(handle.index);
    // A handle to something outside the cloned hierarchy, or to an earlier user of the slot, is
    // returned unchanged.
    if (!entry || entry->original.generation != handle.generation) return handle;
    return entry->copy;
}

}  // namespace Detail
}  // namespace Engine
