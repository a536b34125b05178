#pragma once
// Base of everything a Ref<T> can point at (game objects and components). Each object owns
// one slot of the engine's handle table; the slot's generation grows when the object goes,
// so a handle taken earlier reads as null instead of dangling.
#include <cstdint>

namespace Engine {

struct Handle {
    std::uint32_t index = 0;  // 0 is the null handle
    std::uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return handle_; }

    // The live object behind a handle, or null when it has been destroyed (or never was).
    // Inline: every Ref::Get comes here, thousands of times a frame.
    static Object* Resolve(Handle handle);

protected:
    Object();

private:
    Handle handle_;
};

namespace Detail {
struct HandleSlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    bool reserved = false;
};
// The handle table's slots as it last grew (Object.cpp keeps them); constant-initialised, so
// an empty table reads as such before anything has been made.
inline const HandleSlot* handleSlots = nullptr;
inline std::uint32_t handleSlotCount = 0;

// Handles of a clone are reserved before its components are copied, so that references
// inside the copied hierarchy can be pointed at the copies (see Instantiate).
Handle ReserveHandle();
void AdoptReservedHandleForNextObject(Handle handle);
void ReleaseReservedHandle(Handle handle);
}  // namespace Detail

inline Object* Object::Resolve(Handle handle) {
    if (handle.index == 0 || handle.index >= Detail::handleSlotCount) return nullptr;
    const Detail::HandleSlot& slot = Detail::handleSlots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace Engine
