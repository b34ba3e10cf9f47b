// Bitmap records: loading BMP files, copying rectangles into new bitmaps, and the
// colour-keyed, scaling blit between bitmaps, with all their shorter forms.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

#include "display/detail.h"
#include "display/display.h"
#include "platform/decode/bmp_decode.h"
#include "platform/decode/bmp_header.h"
#include "platform/paths.h"

namespace display {

namespace detail {
platform::Context* DC = nullptr;
PBITMAP PMSCR = nullptr;
}  // namespace detail

namespace live {
PBITMAP PMAIN = nullptr;
}

namespace {

constexpr std::size_t NAME_LIMIT = 255;

struct Header {
    std::uint32_t width = 0, height = 0;
    COLOR key = 0;
};

// The recorded size and key from the file's headers: width and height as the header's
// size calls for them (16 bits in the 12-byte core header, 32 bits in later ones), the
// key from the important-colours field, 0 in a core header that has none.
Header read_header(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw IoError(path + ": cannot open: " + std::strerror(errno));
    unsigned char bytes[platform::BMP_HEADER_BYTES];
    const std::size_t got = std::fread(bytes, 1, sizeof bytes, file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) throw IoError(path + ": cannot read: " + std::strerror(error));
    const std::optional<platform::BmpHeader> fields = platform::read_bmp_header(bytes, got);
    if (!fields) throw IoError(path + ": file too short for a BMP header");

    Header header;
    header.width = static_cast<std::uint32_t>(fields->width);
    // A negative height marks rows stored top-down; the image is as tall as its magnitude.
    header.height = static_cast<std::uint32_t>(fields->height < 0 ? -fields->height : fields->height);
    header.key = fields->important.value_or(0);
    return header;
}

// Bitmap coordinates are unsigned; the surfaces take them as signed, wrapping as the
// platform's 32-bit coordinates do, so a huge value acts as a negative one.
int coord(std::uint32_t value) { return static_cast<std::int32_t>(value); }

platform::Context* new_context(platform::Surface* image) {
    platform::Context* context = platform::create_context();
    context->target = image;
    return context;
}

// A blank surface of the recorded size, for a source that has no image of its own
// (the window record, a shape made only to be copied). A file that did not decode has
// nothing to copy: its header's size is only a claim, and a blank of that size for
// every copy is what let a 54-byte file cost gigabytes.
// Whether a bitmap without an image stands for a blank of its recorded size: not one
// whose file failed to load, nor one whose size no surface can have.
bool has_recorded_size(const BITMAPREC& source) {
    return source.load_problem.empty() && source.WIDTH <= INT32_MAX && source.HEIGHT <= INT32_MAX;
}

platform::Surface* blank_of_recorded_size(const BITMAPREC& source) {
    if (!has_recorded_size(source)) return nullptr;
    return platform::create_surface(coord(source.WIDTH), coord(source.HEIGHT));
}

}  // namespace

PBITMAP LOADBMP(const std::string& name) {
    const std::string path = platform::data_path(name);
    const Header header = read_header(path);
    auto* bitmap = new BITMAPREC;
    bitmap->FILENAME = name.substr(0, NAME_LIMIT);
    bitmap->WIDTH = header.width;
    bitmap->HEIGHT = header.height;
    bitmap->KEYCOLOR = header.key;
    bitmap->IMAGE = platform::decode_bmp(path, &bitmap->load_problem);
    bitmap->DC = new_context(bitmap->IMAGE);
    return bitmap;
}

PBITMAP LOADBMP(const std::string& name, COLOR key) {
    PBITMAP bitmap = LOADBMP(name);
    bitmap->KEYCOLOR = key;
    return bitmap;
}

PBITMAP load_required_bmp(const std::string& name, COLOR key) {
    PBITMAP bitmap = LOADBMP(name, key);
    if (!bitmap->IMAGE) throw image_error(name, bitmap->load_problem);
    return bitmap;
}

IoError image_error(const std::string& name, const std::string& problem) {
    return IoError(platform::native_path(name) + ": " + problem);
}

void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t sx, std::uint32_t sy, std::uint32_t sw,
             std::uint32_t sh, std::uint32_t dx, std::uint32_t dy, std::uint32_t dw,
             std::uint32_t dh, COLOR key) {
    const detail::BlitArgs args{sx, sy, sw, sh, dx, dy, dw, dh, key};
    if (detail::defer_blit(src, dst, args)) return;
    detail::before_use(src);
    if (detail::record_blit(src, dst, args)) return;
    detail::before_write(dst);
    detail::blit_now(src, dst, args);
}

void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
             std::uint32_t dy, std::uint32_t w, std::uint32_t h, COLOR key) {
    DRAWBMP(src, dst, sx, sy, w, h, dx, dy, w, h, key);
}

void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t x, std::uint32_t y, std::uint32_t w,
             std::uint32_t h, COLOR key) {
    DRAWBMP(src, dst, 0, 0, x, y, w, h, key);
}

void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t x, std::uint32_t y, COLOR key) {
    if (!src) return;
    DRAWBMP(src, dst, x, y, src->WIDTH, src->HEIGHT, key);
}

void DRAWBMP(PBITMAP src, PBITMAP dst, COLOR key) { DRAWBMP(src, dst, 0, 0, key); }

void DRAWBMP(PBITMAP src, PBITMAP dst) {
    if (!src) return;
    DRAWBMP(src, dst, src->KEYCOLOR);
}

namespace {

// COPYBMP's work once its image, the copy of the source, is made.
PBITMAP copy_into(PBITMAP src, platform::Surface* image, std::uint32_t sx, std::uint32_t sy, std::uint32_t sw,
                  std::uint32_t sh, std::uint32_t dx, std::uint32_t dy, std::uint32_t dw, std::uint32_t dh,
                  COLOR key) {
    auto* bitmap = new BITMAPREC;
    bitmap->IMAGE = image;
    bitmap->DC = new_context(bitmap->IMAGE);
    // The fill paints the key-coloured pixels that the blit then skips, so the
    // rectangle becomes an exact copy; key 1 is the null brush and fills nothing.
    SETBRUSHCOLOR(bitmap, key);
    platform::fill_rect(*bitmap->DC, coord(dx), coord(dy), coord(dw), coord(dh));
    DRAWBMP(src, bitmap, sx, sy, sw, sh, dx, dy, dw, dh, key);
    bitmap->WIDTH = dw;
    bitmap->HEIGHT = dh;
    bitmap->KEYCOLOR = key;
    return bitmap;
}

}  // namespace

PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t sw,
                std::uint32_t sh, std::uint32_t dx, std::uint32_t dy, std::uint32_t dw,
                std::uint32_t dh, COLOR key) {
    if (!src) return nullptr;
    detail::before_use(src);
    platform::Surface* image = platform::copy_surface(src->IMAGE);
    if (!image) image = blank_of_recorded_size(*src);
    return copy_into(src, image, sx, sy, sw, sh, dx, dy, dw, dh, key);
}

PBITMAP cut_bmp(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t w, std::uint32_t h) {
    if (!src) return nullptr;
    detail::before_use(src);
    // The corner of COPYBMP's copy (the source's image, or else a blank of the recorded
    // size) that the w by h shows.
    const auto corner = [](std::uint32_t side, std::int64_t whole) {
        return static_cast<int>(std::min<std::int64_t>(side, whole));
    };
    platform::Surface* image = nullptr;
    if (src->IMAGE) {
        image = platform::copy_surface(src->IMAGE, corner(w, src->IMAGE->width), corner(h, src->IMAGE->height));
    } else if (has_recorded_size(*src)) {
        image = platform::create_surface(corner(w, src->WIDTH), corner(h, src->HEIGHT));
    }
    return copy_into(src, image, sx, sy, w, h, 0, 0, w, h, src->KEYCOLOR);
}

PBITMAP detail::copy_in_memory_of(PBITMAP src, platform::Surface* memory) {
    if (src == nullptr || src->IMAGE != nullptr) {
        platform::release_surface(memory);
        return COPYBMP(src);
    }
    before_use(src);
    platform::Surface* image = nullptr;
    if (has_recorded_size(*src)) {
        image = platform::remake_surface(memory, coord(src->WIDTH), coord(src->HEIGHT));
    } else {
        platform::release_surface(memory);
    }
    return copy_into(src, image, 0, 0, src->WIDTH, src->HEIGHT, 0, 0, src->WIDTH, src->HEIGHT, src->KEYCOLOR);
}

PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
                std::uint32_t dy, std::uint32_t w, std::uint32_t h, COLOR key) {
    return COPYBMP(src, sx, sy, w, h, dx, dy, w, h, key);
}

PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
                std::uint32_t dy, std::uint32_t w, std::uint32_t h) {
    if (!src) return nullptr;
    return COPYBMP(src, sx, sy, dx, dy, w, h, src->KEYCOLOR);
}

PBITMAP COPYBMP(PBITMAP src, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                COLOR key) {
    return COPYBMP(src, 0, 0, x, y, w, h, key);
}

PBITMAP COPYBMP(PBITMAP src, std::uint32_t x, std::uint32_t y, COLOR key) {
    if (!src) return nullptr;
    return COPYBMP(src, x, y, src->WIDTH, src->HEIGHT, key);
}

PBITMAP COPYBMP(PBITMAP src, COLOR key) { return COPYBMP(src, 0, 0, key); }

PBITMAP COPYBMP(PBITMAP src) {
    if (!src) return nullptr;
    return COPYBMP(src, src->KEYCOLOR);
}

}  // namespace display
