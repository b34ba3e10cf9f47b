// Fuzzes picture loading: LOADBMP (headers, decoding, the picture limits), then
// cutting cells out of the result with COPYBMP as the sprite sheet is cut, and
// drawing them.
#include <cstdint>

#include "display/display.h"
#include "fuzz/scratch.h"
#include "platform/surface.h"

namespace {

constexpr std::uint32_t CELL = 8;
constexpr std::uint32_t CELLS = 4;

void release(display::PBITMAP bitmap) {
    if (!bitmap) return;
    platform::release_surface(bitmap->IMAGE);
    platform::release_context(bitmap->DC);
    delete bitmap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::write_input("picture.bmp", data, size);
    display::PBITMAP sheet = nullptr;
    try {
        sheet = display::LOADBMP(path, 0);
    } catch (const display::IoError&) {
        return 0;
    }
    fuzz::require(!sheet->IMAGE || (sheet->IMAGE->width > 0 && sheet->IMAGE->height > 0),
                  "a decoded picture has pixels");
    display::PBITMAP target = display::COPYBMP(sheet, 0, 0, 0, 0, CELL, CELL);
    for (std::uint32_t i = 0; i < CELLS; ++i) {
        display::PBITMAP cell = display::COPYBMP(sheet, CELL * i, CELL * (i % 2), 0, 0, CELL, CELL);
        display::DRAWBMP(cell, target, i, i, 0);
        release(cell);
    }
    release(target);
    release(sheet);
    return 0;
}
