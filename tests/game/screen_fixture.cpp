// Shared set-up for the screen and flow tests (see screen_fixture.h).
#include "screen_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "display/detail.h"
#include "game/flow/flow.h"
#include "game/screen/sprites.h"
#include "game/sim/pacing.h"
#include "game/sim/state.h"
#include "platform/headless/headless.h"
#include "temp_folder.h"

namespace screen_test {

namespace fs = std::filesystem;
using display::PBITMAP;

// Packs a sheet cell's row and column into one colour, so a drawn pixel tells which cell it came
// from: row 5, column 2 gives 0x400000 | 0x5000 | 0x20 = 0x405020.
display::COLOR marker(int row, int column) {
    return 0x400000u | static_cast<display::COLOR>(row) << 12 | static_cast<display::COLOR>(column) << 4;
}

// Characters from space (32) upward fill the sheet 16 to a row, starting at row 5. 'A' (65) is 33
// past space, so it sits at row 5 + 33 / 16 = 7. The cast keeps bytes above 127 from going
// negative.
int glyph_row(char character) { return 5 + (static_cast<unsigned char>(character) - 32) / 16; }
// The column counts from 1 within that row: 'A' gives 1 + 33 % 16 = 2, and '*' (42) gives 1 + 10 =
// 11.
int glyph_column(char character) { return 1 + (static_cast<unsigned char>(character) - 32) % 16; }

// Writes an uncompressed 24-bit BMP: a 14-byte file header and a 40-byte info header, then the
// pixel rows.
void write_bmp(const std::string& path, int width, int height,
               display::COLOR (*pixel)(int x, int y)) {
    // Each row is padded to a multiple of 4 bytes. Width 5 needs 15 bytes, and (15 + 3) & ~3 gives
    // 16.
    const int row_bytes = (width * 3 + 3) & ~3;
    const std::uint32_t image_size = static_cast<std::uint32_t>(row_bytes * height);
    std::vector<unsigned char> data(54 + image_size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) data[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    data[0] = 'B';
    data[1] = 'M';
    // The file size goes at offset 2 and the pixel data offset (54) at offset 10. The info
    // header's own size (40) is at 14, width at 18 and height at 22. Planes and bit depth follow
    // at 26 and 28, and the image size at 34. The remaining fields stay zero, which means no
    // compression.
    put32(2, static_cast<std::uint32_t>(data.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    data[26] = 1;
    data[28] = 24;
    put32(34, image_size);
    for (int y = 0; y < height; ++y) {
        // The height is positive, so the file stores rows bottom-up: logical row y goes to file
        // row height - 1 - y.
        unsigned char* out = &data[54 + static_cast<std::size_t>(row_bytes) * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const display::COLOR c = pixel(x, y);
            // BMP stores each pixel as blue, green, red. COLOR's high byte therefore lands in blue
            // and its low byte in red, which is why red is 0x0000FF.
            out[3 * x] = static_cast<unsigned char>(c >> 16);     // blue
            out[3 * x + 1] = static_cast<unsigned char>(c >> 8);  // green
            out[3 * x + 2] = static_cast<unsigned char>(c);       // red
        }
    }
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
}

namespace {

// Cells are 8 by 8 and counted from 1. A cell's top-left pixel holds its marker, its bottom-right
// pixel is black and the rest is white. The cell at SPACE_ROW, SPACE_COLUMN is black throughout.
display::COLOR sheet_pixel(int x, int y) {
    const int row = y / 8 + 1, column = x / 8 + 1;
    if (row == SPACE_ROW && column == SPACE_COLUMN) return 0;
    if (x % 8 == 0 && y % 8 == 0) return marker(row, column);
    if (x % 8 == 7 && y % 8 == 7) return 0;
    return 0xFFFFFF;
}

// Fills blank.bmp, which is all black.
display::COLOR black(int, int) { return 0; }

// Every sprite table INITIMAGE fills, kept so that a sheet is cut only once per
// process however often the fixtures switch between sheets.
struct Sheet {
    // The array shapes must match the game's globals exactly: copy_table deduces one type from
    // both of its arguments, so a mismatched dimension fails to compile rather than copying the
    // wrong number of bytes.
    PBITMAP main, ori, cells[9][17], ship[3], shipx[3][3], ufo1[3], ufo1x[3], ufo2[4], ufo2x[4],
        wallr[5][5], wallt1[3][3], wallt2[3][3], wallt, bullet[4][5], invader[6][3], invaderx,
        chars[96], blank;
};

template <typename T>
void copy_table(T& to, const T& from) {
    // Copies the pointer values only. A saved table and the restored one therefore refer to the
    // same bitmap records, and no bitmap is duplicated or freed.
    std::memcpy(&to, &from, sizeof(T));
}

// Takes a snapshot of every sprite global as INITIMAGE left it, so that restore_sheet can put them
// all back later without cutting the sheet again.
Sheet save_sheet() {
    using namespace game;
    Sheet s{};
    s.main = BMPMAIN, s.ori = BMPORI, s.wallt = BMPWALLT, s.invaderx = BMPINVADERX, s.blank = BMPBLANK;
    copy_table(s.cells, BMP), copy_table(s.ship, BMPSHIP), copy_table(s.shipx, BMPSHIPX);
    copy_table(s.ufo1, BMPUFO1), copy_table(s.ufo1x, BMPUFO1X), copy_table(s.ufo2, BMPUFO2);
    copy_table(s.ufo2x, BMPUFO2X), copy_table(s.wallr, BMPWALLR), copy_table(s.wallt1, BMPWALLT1);
    copy_table(s.wallt2, BMPWALLT2), copy_table(s.bullet, BMPBULLET);
    copy_table(s.invader, BMPINVADER), copy_table(s.chars, BMPCHAR);
    return s;
}

void restore_sheet(const Sheet& s) {
    using namespace game;
    // The exact reverse of save_sheet. Each global named there must be assigned here too, or
    // switching sheets would leave that one from the other sheet.
    BMPMAIN = s.main, BMPORI = s.ori, BMPWALLT = s.wallt, BMPINVADERX = s.invaderx, BMPBLANK = s.blank;
    copy_table(BMP, s.cells), copy_table(BMPSHIP, s.ship), copy_table(BMPSHIPX, s.shipx);
    copy_table(BMPUFO1, s.ufo1), copy_table(BMPUFO1X, s.ufo1x), copy_table(BMPUFO2, s.ufo2);
    copy_table(BMPUFO2X, s.ufo2x), copy_table(BMPWALLR, s.wallr), copy_table(BMPWALLT1, s.wallt1);
    copy_table(BMPWALLT2, s.wallt2), copy_table(BMPBULLET, s.bullet);
    copy_table(BMPINVADER, s.invader), copy_table(BMPCHAR, s.chars);
}

// Runs INITIMAGE with the working directory at folder, once; later calls bring the
// same sheet back.
void use_sheet(const fs::path& folder) {
    // Keyed by the folder's path as a string, and kept for the whole process. The same folder
    // spelled differently would be cut a second time.
    static std::map<std::string, Sheet> cut;
    const auto found = cut.find(folder.string());
    if (found != cut.end()) return restore_sheet(found->second);
    {
        // The working directory is switched only for the duration of INITIMAGE and is restored
        // when this scope ends.
        const test_support::InFolder in(folder);
        game::INITIMAGE();
    }
    // Cached only after a successful cut. If INITIMAGE throws, nothing is stored and the next call
    // tries again.
    cut[folder.string()] = save_sheet();
}

}  // namespace

// The first call writes a blank picture and the marker sheet into a fresh folder, cuts them, and
// deletes the folder. Later calls pass the same path, which no longer exists on disk. They work
// only because use_sheet finds that path in its cache and never reads the folder.
void load_test_sheet() {
    static fs::path folder;
    if (folder.empty()) {
        folder = test_support::make_unique_folder("quorvax-sheet");
        fs::create_directory(folder / "image");
        write_bmp((folder / "image" / "blank.bmp").string(), 192, 192, black);
        // 128 by 64 gives 16 columns by 8 rows of 8-pixel cells.
        write_bmp((folder / "image" / "quorvax.bmp").string(), 128, 64, sheet_pixel);
        use_sheet(folder);
        fs::remove_all(folder);  // cut and kept in memory from now on
        return;
    }
    use_sheet(folder);
}

// Keyed by the current working directory, so a test that changes directory before calling this
// gets a fresh cut from there.
void load_real_art() { use_sheet(fs::current_path()); }

void open_window() {
    // Other fixtures of this program may have reset the headless desktop since.
    if (platform::headless::window_pixels() == nullptr) display::CREATEWIN(game::INITIAL_CLIENT_W, game::INITIAL_CLIENT_H);
}

display::COLOR frame_pixel(int x, int y) {
    // Drawing into the frame may still be owed since an earlier test showed a frame.
    display::detail::before_use(game::BMPMAIN);
    const platform::Surface& s = *game::BMPMAIN->IMAGE;
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
}

void fill_frame(display::COLOR colour) { display::BAR(game::BMPMAIN, 0, 0, 192, 192, colour); }

// The returned surface is not used: the call is made only to bring the back buffer up to date.
// Coordinates are window pixels, so logical pixel x is read at 2x when the window is 384 wide.
display::COLOR window_pixel(int x, int y) {
    platform::headless::window_pixels();  // brings the back buffer up to date as well
    const platform::Surface& s = *display::live::PMAIN->IMAGE;
    return s.pixels[static_cast<std::size_t>(y * s.width + x)];
}

// Puts every actor back to its default and leaves a finished game: level 1, one life, no score,
// and GAMEOVER set. Screen tests therefore start the same way whatever an earlier test played.
void clear_game_state() {
    using namespace game;
    for (auto& column : INVADER)
        for (auto& invader : column) invader = ACTOR{};
    for (auto& column : WALL)
        for (auto& row : column)
            for (auto& piece : row) piece = ACTOR{};
    for (auto& bullet : BULLET) bullet = ACTOR{};
    SHIP = BULLETSHIP = UFO1 = UFO2 = ACTOR{};
    INVADERS = 1;
    INVADERNUM = 1;
    STARTNUM = WAITFRAME;
    ENDNUM = 0;
    LEVEL = 1;
    SCORE = 0;
    LIFE = 1;
    GAMEOVER = true;
}

std::string presented_frame_text() {
    std::vector<display::COLOR> pixels;
    std::map<display::COLOR, char> palette;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x) palette[pixels.emplace_back(window_pixel(2 * x, 2 * y))] = 0;
    // Black is '.', the other colours take letters in the order of their values.
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::ostringstream out;
    out << "quorvax-frame 192x192\n";
    std::size_t next = 0;
    for (auto& [colour, name] : palette) {
        // Black is colour 0, so it comes first in the ordered map and takes no letter. A 53rd
        // non-black colour would make letters.at throw std::out_of_range.
        name = colour == 0 ? '.' : letters.at(next++);
        char hex[8];
        std::snprintf(hex, sizeof hex, "%06X", colour);
        out << "colour " << name << ' ' << hex << '\n';
    }
    // Each row is run-length coded as count-then-letter pairs. A row of 10 black, 4 of colour a
    // and 178 black reads "10.4a178.".
    for (int y = 0; y < 192; ++y) {
        int x = 0;
        while (x < 192) {
            const display::COLOR colour = pixels[static_cast<std::size_t>(y * 192 + x)];
            int run = 1;
            while (x + run < 192 && pixels[static_cast<std::size_t>(y * 192 + x + run)] == colour) ++run;
            out << run << palette[colour];
            x += run;
        }
        out << '\n';
    }
    return out.str();
}

// Returns an empty string on a match, or otherwise a message for the test to report. The golden
// file lives in golden/ beside this source file. With QUORVAX_UPDATE_GOLDEN set to 1, it rewrites
// the file and reports a match.
std::string compare_golden(const std::string& name, const std::string& text) {
    const fs::path file = fs::path(__FILE__).parent_path() / "golden" / (name + ".txt");
    const char* update = std::getenv("QUORVAX_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::ofstream(file) << text;
        return "";
    }
    std::ifstream in(file);
    if (!in) return "no golden file " + file.string() + " (make it with QUORVAX_UPDATE_GOLDEN=1)";
    std::stringstream stored;
    stored << in.rdbuf();
    if (stored.str() == text) return "";
    std::istringstream a(stored.str()), b(text);
    std::string line_a, line_b;
    // Finds the first differing line. When one side has run out, getline leaves its line empty, so
    // the message shows an empty string for that side.
    for (int line = 1;; ++line) {
        const bool more_a = static_cast<bool>(std::getline(a, line_a));
        const bool more_b = static_cast<bool>(std::getline(b, line_b));
        if (!more_a && !more_b) break;
        if (line_a != line_b || more_a != more_b)
            return name + " differs at line " + std::to_string(line) + ": golden \"" + line_a +
                   "\", drawn \"" + line_b + "\"";
    }
    // Reached when the texts differ but no line does: for example, "a\nb" against "a\nb\n", since
    // getline sees the same two lines in both.
    return name + " differs";
}

}  // namespace screen_test
