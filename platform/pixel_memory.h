// Memory for surfaces' pixels. Large blocks are taken in huge pages where the kernel
// gives them, shared between blocks up to 1 MB: a window's surfaces are hundreds of
// small pages, and on a virtual machine each small page first written costs a trap into
// the host (6 µs and more), while a huge page costs one.
#pragma once

#include <cstddef>
#include <new>

namespace platform {

// Memory for bytes of pixels; throws std::bad_alloc when there is none.
void* take_pixel_memory(std::size_t bytes);
// Gives back memory that take_pixel_memory gave for the same number of bytes.
void give_back_pixel_memory(void* memory, std::size_t bytes) noexcept;

template <class T>
struct PixelMemory {
    using value_type = T;
    PixelMemory() = default;
    template <class U>
    PixelMemory(const PixelMemory<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(take_pixel_memory(count * sizeof(T))); }
    void deallocate(T* memory, std::size_t count) noexcept {
        give_back_pixel_memory(memory, count * sizeof(T));
    }
    template <class U>
    bool operator==(const PixelMemory<U>&) const noexcept {
        return true;
    }
};

}  // namespace platform
