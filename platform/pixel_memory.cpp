// Pixel memory: large blocks mapped on their own and offered huge pages, the rest from
// the heap.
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
// From here on a block is mapped on its own (where the heap would map it too).
constexpr std::size_t LARGE = std::size_t{128} << 10;

std::size_t mapped_size(std::size_t bytes) { return (bytes + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1); }

// A few blocks given back are kept for the next block of their size: start-up gives
// back and takes blocks of one size in turn (a decoded picture's buffer, then a
// surface), and a kept block is in memory already. Blocks of more than 8 MB (a
// window's surfaces at full screen) go back at once.
struct Kept {
    void* memory = nullptr;
    std::size_t size = 0;
};
constexpr std::size_t KEPT_BLOCKS = 2;
constexpr std::size_t LARGEST_KEPT = std::size_t{8} << 20;
Kept kept[KEPT_BLOCKS];
std::mutex kept_lock;

void* kept_block(std::size_t size) {
    const std::lock_guard<std::mutex> lock(kept_lock);
    for (Kept& block : kept) {
        if (block.memory != nullptr && block.size == size)
            return std::exchange(block.memory, nullptr);
    }
    return nullptr;
}

bool keep_block(void* memory, std::size_t size) {
    if (size > LARGEST_KEPT) return false;
    const std::lock_guard<std::mutex> lock(kept_lock);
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
    if (void* memory = kept_block(size)) return memory;
    // Mapped one huge page longer than needed, then cut to a start on a huge page.
    void* mapped =
        mmap(nullptr, size + HUGE_PAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + HUGE_PAGE - 1) & ~std::uintptr_t{HUGE_PAGE - 1};
    if (aligned > start) munmap(mapped, aligned - start);
    const std::uintptr_t end = start + size + HUGE_PAGE;
    if (end > aligned + size)
        munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    void* memory = reinterpret_cast<void*>(aligned);
    // Both only hints: without huge pages the block is taken in small ones, all in one
    // call rather than a fault each.
    madvise(memory, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    madvise(memory, (bytes + SMALL_PAGE - 1) & ~(SMALL_PAGE - 1), MADV_POPULATE_WRITE);
#endif
    return memory;
}

void give_back_pixel_memory(void* memory, std::size_t bytes) noexcept {
    if (memory == nullptr) return;
    if (bytes < LARGE) {
        ::operator delete(memory);
        return;
    }
    const std::size_t size = mapped_size(bytes);
    if (!keep_block(memory, size)) munmap(memory, size);
}

#else

void* take_pixel_memory(std::size_t bytes) { return ::operator new(bytes); }

void give_back_pixel_memory(void* memory, std::size_t) noexcept { ::operator delete(memory); }

#endif

}  // namespace platform
