#include "SdlMemoryUpkeep.h"

#include <cstdio>
#include <string>

#include "Engine/Services/Services.h"

#if defined(TESSARO_WITH_MIMALLOC)
#include <mimalloc.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Sdl {
namespace {

std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

}  // namespace

void SdlMemoryUpkeep::KeepLargeBlocksApart() {
#if defined(TESSARO_WITH_MIMALLOC)
    mi_option_set(mi_option_decommit_delay, START_DECOMMIT_DELAY_MS);
#elif defined(__GLIBC__)
    // Blocks from 128 KiB up get pages of their own, returned when freed; without a fixed
    // threshold the library raises it after the first such free and puts them in the heap.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void SdlMemoryUpkeep::AfterFrame(const SdlFrameDrawer& drawer) {
    if (framesLeft_ == 0 || --framesLeft_ > 0) return;
    const TextureMemory textures = drawer.Memory();
    std::string line = "Memory: textures " + Megabytes(textures.Bytes()) + " (" + std::to_string(textures.pictures) +
                       " pictures " + Megabytes(textures.pictureBytes) + ", " + std::to_string(textures.texts) + " texts " +
                       Megabytes(textures.textBytes) + ", " + std::to_string(textures.runtime) + " made at run time " +
                       Megabytes(textures.runtimeBytes) + ")";
#if defined(TESSARO_WITH_MIMALLOC)
    if (!settledOnce_) {
        // From here on freed pages go back at once (the allocator's setting for every other
        // program). mimalloc reads the option without a lock; a long's store is whole on every
        // target we build for, and a thread reading the old value only keeps a page 25 ms longer.
        mi_option_set(mi_option_decommit_delay, 0);
    }
    // The C library's heap holds next to nothing when mimalloc serves: ask mimalloc instead.
    mi_collect(true);
    std::size_t committed = 0;
    mi_process_info(nullptr, nullptr, nullptr, nullptr, nullptr, &committed, nullptr, nullptr);
    line += ", heap committed " + Megabytes(committed);
#elif defined(__GLIBC__)
    malloc_trim(0);
    const struct mallinfo2 heap = mallinfo2();
    line += ", heap in use " + Megabytes(heap.uordblks + heap.hblkhd);
#endif
    Services::Log().Info(line);
    settledOnce_ = true;
}

}  // namespace Engine::Sdl
