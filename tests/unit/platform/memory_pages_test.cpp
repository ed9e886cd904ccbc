#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/memory_pages.h"

namespace {

// Only whole pages inside the range are given back and read as zeros after;
// every byte outside them keeps its value, and the result tells where the
// pages given back begin.
TEST(DiscardWholePages, GivesBackOnlyWholePagesInsideTheRange) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t size = 8 * page;
    const struct {
        const char* name;
        size_t begin, end;   // offsets into the block
        size_t first, last;  // pages given back, as offsets; equal for none
    } cases[] = {
        {"inside one page", 100, 900, 0, 0},
        {"across a page boundary, no whole page", page - 10, page + 10, 0, 0},
        {"ragged ends", 100, 3 * page + 100, page, 3 * page},
        {"whole pages", 2 * page, 5 * page, 2 * page, 5 * page},
        {"the whole block", 0, size, 0, size},
        {"empty", 3 * page, 3 * page, 0, 0},
        {"reversed", 5 * page, 2 * page, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* block = static_cast<unsigned char*>(std::aligned_alloc(page, size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 0xA5, size);
        unsigned char* result = DiscardWholePages(block + c.begin, block + c.end);
        EXPECT_EQ(result, c.first == c.last ? block + c.end : block + c.first);
        size_t wrong = 0;
        for (size_t i = 0; i < size; ++i) {
            const unsigned char expected = i >= c.first && i < c.last ? 0 : 0xA5;
            if (block[i] != expected) ++wrong;
        }
        EXPECT_EQ(wrong, 0u);
        std::free(block);
    }
}

TEST(DiscardWholePages, NoBlockGivesTheEnd) {
    EXPECT_EQ(DiscardWholePages(nullptr, nullptr), nullptr);
}

}  // namespace
