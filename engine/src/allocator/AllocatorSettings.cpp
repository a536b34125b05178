// mimalloc's settings for the game, made while the program's statics are, before any thread
// of ours starts.
//
// Freed memory goes back to the system at once rather than after mimalloc's default delay:
// with the delay, the windowed game held about 15 MiB more on the map (155 against 140 MiB,
// where the C library's allocator held 138), over the 150 MB the game must stay within. Given
// back at once it held 140 on the map and 145 in level 180 (148 with the C library's), for a
// few system calls a frame at most. The window's start alone keeps the delay until its first
// screen has settled (SdlMemoryUpkeep): the GL driver's start frees and makes large blocks.
#include <mimalloc.h>

namespace {

[[maybe_unused]] const bool freedMemoryGoesBackAtOnce = [] {
    mi_option_set(mi_option_decommit_delay, 0);
    return true;
}();

}  // namespace
