// Creating, copying and releasing surfaces and drawing contexts, with the size caps
// that keep a corrupt image header from asking for gigabytes.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace platform {

namespace {

std::uint64_t last_stamp = 0;

bool size_allowed(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width > MAX_SURFACE_SIDE || height > MAX_SURFACE_SIDE) return false;
    return std::int64_t{width} * height <= MAX_SURFACE_PIXELS;
}

}  // namespace

std::uint64_t next_stamp() { return ++last_stamp; }

std::uint64_t latest_stamp() { return last_stamp; }

Stamp::Stamp() : value(next_stamp()) {}
Stamp::Stamp(const Stamp&) : Stamp() {}
Stamp& Stamp::operator=(const Stamp&) {
    value = ++last_stamp;
    return *this;
}

void touch(Surface& surface) {
    surface.stamp = Stamp{};
    surface.row_stamps.clear();
    for (KeptFill& fill : surface.fills) fill.written.clear();
    surface.no_colour = KeyPixels::unknown;
}

namespace {

// A black surface whose pixels are written into memory where it holds enough; memory
// too small is let go before the pixels are allocated.
Surface* black_surface(int width, int height, Pixels memory) {
    if (!size_allowed(width, height)) return nullptr;
    const auto count = static_cast<std::size_t>(width) * height;
    if (memory.capacity() < count) memory = Pixels();
    try {
        auto surface = std::make_unique<Surface>();
        surface->width = width;
        surface->height = height;
        surface->pixels = std::move(memory);
        surface->pixels.assign(count, 0);
        return surface.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

Surface* create_surface(int width, int height) { return black_surface(width, height, {}); }

Surface* copy_surface(const Surface* source) {
    if (!source) return nullptr;
    try {
        auto* copy = new Surface(*source);
        copy->row_stamps.clear();  // every row is as new as the copy's own stamp
        return copy;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Surface* copy_surface(const Surface* source, int width, int height) {
    if (!source) return nullptr;
    Surface* copy = create_surface(width, height);
    if (!copy) return nullptr;
    const int columns = std::min(width, source->width);
    for (int row = 0; row < std::min(height, source->height); ++row) {
        const Colour* from = source->pixels.data() + static_cast<std::size_t>(row) * source->width;
        std::copy(from, from + columns, copy->pixels.data() + static_cast<std::size_t>(row) * width);
    }
    return copy;
}

void release_surface(Surface* surface) { delete surface; }

Surface* remake_surface(Surface* old, int width, int height) {
    Pixels memory = old != nullptr ? std::move(old->pixels) : Pixels{};
    release_surface(old);
    return black_surface(width, height, std::move(memory));
}

Context* create_context() { return new Context; }

void release_context(Context* context) { delete context; }

}  // namespace platform
