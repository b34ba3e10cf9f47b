// Draws the game's icon from its own sprite art: the top row's invader in its red,
// enlarged on a transparent square.
//   make_icons SHEET.txt HICOLOR-FOLDER WINDOW-ICON.bmp WINDOWS-ICON.ico
// writes HICOLOR-FOLDER/NxN/apps/quorvax.png for the usual desktop sizes, the
// window's icon as a 64 by 64 BMP with alpha, and the Windows executable's icon with
// the sizes Windows shows.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/ico_write.h"
#include "tools/sheet_source.h"

namespace {

constexpr int ICON_ROW = 2;      // invader1-frame1: row 3, column 13 of the sheet
constexpr int ICON_COLUMN = 12;
constexpr std::uint8_t RED = 0xFF, GREEN = 0x33, BLUE = 0x33;  // the top row's colour
constexpr int SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int WINDOW_ICON_SIZE = 64;
constexpr int WINDOWS_SIZES[] = {16, 20, 24, 32, 40, 48, 64, 256};

// Small icons fill their square; larger ones keep a margin, as desktop icons do.
int zoom_for(int size) { return size < 32 ? size / sheet::CELL : size * 7 / 64; }

// RGBA pixels of a size by size icon.
std::vector<std::uint8_t> draw_icon(const sheet::Cell& cell, int size) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const int zoom = zoom_for(size);
    const int margin = (size - zoom * sheet::CELL) / 2;
    for (int y = 0; y < zoom * sheet::CELL; ++y)
        for (int x = 0; x < zoom * sheet::CELL; ++x) {
            if (cell.pixels[y / zoom][x / zoom] != '#') continue;
            std::uint8_t* p = &rgba[((margin + y) * size + margin + x) * 4];
            p[0] = RED;
            p[1] = GREEN;
            p[2] = BLUE;
            p[3] = 0xFF;
        }
    return rgba;
}

bool write_pngs(const sheet::Cell& cell, const std::filesystem::path& hicolor) {
    for (int size : SIZES) {
        const std::string square = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = hicolor / square / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = (folder / "quorvax.png").string();
        if (!stbi_write_png(file.c_str(), size, size, 4, draw_icon(cell, size).data(), size * 4)) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", file.c_str());
            return false;
        }
    }
    return true;
}

bool write_ico(const sheet::Cell& cell, const char* path) {
    std::vector<ico::Picture> pictures;
    for (int size : WINDOWS_SIZES) pictures.push_back({size, draw_icon(cell, size)});
    if (ico::write(path, pictures)) return true;
    std::fprintf(stderr, "make_icons: cannot write %s\n", path);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_icons SHEET.txt HICOLOR-FOLDER WINDOW-ICON.bmp WINDOWS-ICON.ico\n");
        return 2;
    }
    sheet::Sheet source;
    if (!sheet::load(argv[1], "make_icons", source)) return 1;
    const sheet::Cell& cell = source.cells[ICON_ROW][ICON_COLUMN];
    if (!write_pngs(cell, argv[2])) return 1;
    const std::vector<std::uint8_t> window_icon = draw_icon(cell, WINDOW_ICON_SIZE);
    if (!stbi_write_bmp(argv[3], WINDOW_ICON_SIZE, WINDOW_ICON_SIZE, 4, window_icon.data())) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", argv[3]);
        return 1;
    }
    return write_ico(cell, argv[4]) ? 0 : 1;
}
