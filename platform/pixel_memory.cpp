// Pixel memory: large blocks in huge pages, shared up to 1 MB and mapped on their own
// past it; the rest from the heap.
#include "platform/pixel_memory.h"

#include <cstdint>
#include <mutex>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace platform {

#if defined(__linux__) && !defined(__EMSCRIPTEN__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::size_t HUGE_PAGE = std::size_t{2} << 20;
constexpr std::size_t SMALL_PAGE = 4096;
// From here on a block is taken in huge pages (where the heap would map it on its own).
constexpr std::size_t LARGE = std::size_t{128} << 10;

std::size_t mapped_size(std::size_t bytes) { return (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1); }

std::mutex pages_lock;

// Whole huge pages of `size` bytes, starting on a huge page; a null pointer when there
// is no memory.
void* map_huge(std::size_t size) {
    // Mapped one huge page longer than needed, then cut to a start on a huge page.
    void* mapped =
        mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HUGE_PAGE - 1) & ~std::uintptr_t{HUGE_PAGE - 1};
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + HUGE_PAGE;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* memory = reinterpret_cast<void*>(aligned);
    // Only a hint: without huge pages the block is taken in small ones.
    madvise(memory, size, MADV_HUGEPAGE);
    return memory;
}

// Brought into memory in one call rather than a fault a page (a block in a huge page
// already there costs nothing more).
void populate(void* memory, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    const auto start = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t first = start & ~std::uintptr_t{SMALL_PAGE - 1};
    const std::uintptr_t end = (start + bytes + SMALL_PAGE - 1) & ~std::uintptr_t{SMALL_PAGE - 1};
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)memory;
    (void)bytes;
#endif
}

// Blocks up to 1 MB share huge pages: start-up's surfaces and decoded pictures (150 to
// 650 KB each) then fill one huge page between them, cleared once, instead of one each.
// A shared page is cut from its start on; its room comes back only when every block
// cut from it has been given back, so each shared page holds at least one live block
// or is the one kept empty.
constexpr std::size_t SHARED_LARGEST = std::size_t{1} << 20;
constexpr std::size_t SHARED_ALIGN = 64;
struct Shared {
    void* memory = nullptr;  // null: the slot is free
    std::size_t used = 0;
    std::size_t blocks = 0;
};
// More than start-up and a window's resizes need; past them a block is mapped on its own.
constexpr std::size_t SHARED_PAGES = 16;
Shared shared[SHARED_PAGES];

Shared* shared_page_of(void* memory) {
    const auto page = reinterpret_cast<std::uintptr_t>(memory) & ~std::uintptr_t{HUGE_PAGE - 1};
    for (Shared& s : shared) {
        if (reinterpret_cast<std::uintptr_t>(s.memory) == page) return &s;
    }
    return nullptr;
}

void* cut_shared(std::size_t bytes) {
    const std::size_t need = (bytes + SHARED_ALIGN - 1) & ~(SHARED_ALIGN - 1);
    Shared* free_slot = nullptr;
    for (Shared& s : shared) {
        if (s.memory == nullptr) {
            if (free_slot == nullptr) free_slot = &s;
        } else if (HUGE_PAGE - s.used >= need) {
            void* block = static_cast<char*>(s.memory) + s.used;
            s.used += need;
            ++s.blocks;
            return block;
        }
    }
    if (free_slot == nullptr) return nullptr;
    void* memory = map_huge(HUGE_PAGE);
    if (memory == nullptr) throw std::bad_alloc();
    *free_slot = {memory, need, 1};
    return memory;
}

// The page's room comes back when its last block does; of pages left empty one is kept.
void give_back_shared(Shared& page) {
    if (--page.blocks > 0) return;
    page.used = 0;
    for (const Shared& s : shared) {
        if (&s != &page && s.memory != nullptr && s.blocks == 0) {
            munmap(std::exchange(page.memory, nullptr), HUGE_PAGE);
            return;
        }
    }
}

// A few large blocks given back are kept for the next block of their size: a window
// resized back and forth takes and gives back blocks of a few sizes, and a kept block
// is in memory already. Blocks of more than 8 MB (a window's surfaces at full screen)
// go back at once.
struct Kept {
    void* memory = nullptr;
    std::size_t size = 0;
};
constexpr std::size_t KEPT_BLOCKS = 2;
constexpr std::size_t LARGEST_KEPT = std::size_t{8} << 20;
Kept kept[KEPT_BLOCKS];

void* kept_block(std::size_t size) {
    for (Kept& block : kept) {
        if (block.memory != nullptr && block.size == size)
            return std::exchange(block.memory, nullptr);
    }
    return nullptr;
}

bool keep_block(void* memory, std::size_t size) {
    if (size > LARGEST_KEPT) return false;
    for (Kept& block : kept) {
        if (block.memory == nullptr) {
            block = {memory, size};
            return true;
        }
    }
    return false;
}

}  // namespace

void* take_pixel_memory(std::size_t bytes) {
    if (bytes < LARGE) return ::operator new(bytes);
    const std::size_t size = mapped_size(bytes);
    if (size < bytes) throw std::bad_alloc();
    void* memory = nullptr;
    {
        const std::lock_guard<std::mutex> hold(pages_lock);
        if (bytes <= SHARED_LARGEST) memory = cut_shared(bytes);
        if (memory == nullptr) memory = kept_block(size);
    }
    if (memory == nullptr) memory = map_huge(size);
    if (memory == nullptr) throw std::bad_alloc();
    populate(memory, bytes);
    return memory;
}

void give_back_pixel_memory(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes < LARGE) {
        ::operator delete(memory);
        return;
    }
    const std::size_t size = mapped_size(bytes);
    const std::lock_guard<std::mutex> hold(pages_lock);
    if (bytes <= SHARED_LARGEST) {
        if (Shared* page = shared_page_of(memory)) {
            give_back_shared(*page);
            return;
        }
    }
    if (!keep_block(memory, size)) munmap(memory, size);
}

#else

void* take_pixel_memory(std::size_t bytes) { return ::operator new(bytes); }

void give_back_pixel_memory(void* memory, std::size_t) noexcept { ::operator delete(memory); }

#endif

}  // namespace platform
