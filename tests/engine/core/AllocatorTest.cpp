// The programs run on mimalloc wherever the build found it (not under the sanitizers): a link
// order or a dropped settings object would leave the C library's allocator serving, or
// mimalloc holding freed memory, without anything else failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#if defined(TESSARO_WITH_MIMALLOC)
#include <mimalloc.h>
#endif

namespace {

TEST(AllocatorTest, mallocAndNewAreServedByMimallocWhichGivesFreedMemoryBackAtOnce) {
#if defined(TESSARO_WITH_MIMALLOC)
    void* block = std::malloc(48);
    const auto array = std::make_unique<int[]>(4096);
    const std::string text(100, 'x');
    EXPECT_TRUE(mi_is_in_heap_region(block));
    EXPECT_TRUE(mi_is_in_heap_region(array.get()));
    EXPECT_TRUE(mi_is_in_heap_region(text.data()));
    std::free(block);
    EXPECT_EQ(mi_option_get(mi_option_decommit_delay), 0);
#else
    GTEST_SKIP() << "built with the system allocator (sanitizers, or mimalloc not installed)";
#endif
}

}  // namespace
