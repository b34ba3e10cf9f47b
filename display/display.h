// The display unit: one window with a back buffer and a message fetch, a millisecond
// clock, bitmaps with transparent blits, pens, brushes and fills, and sound channels
// driven by command strings. The game includes this header and nothing below it.
//
// Names are the unit's own, upper case. The unit's state, whose names start with an
// underscore in the unit's design (_HW, _MS, _PMAIN, ...), keeps its body and drops
// the underscore, since C++ reserves identifiers that begin with an underscore and a
// capital letter. What the game reads of it (the current message, the live client
// size, the back buffer) is public in display::live below; the rest is private to
// the unit, in display::detail (display/detail.h).
//
// This header names no platform type beyond a declaration, so nothing that includes
// it sees the layer below.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
struct Surface;
struct Context;
}  // namespace platform

namespace display {

using COLOR = std::uint32_t;  // 0x00BBGGRR

// ---- Message and key codes ---------------------------------------------------------
// Window messages, with the values the game's loops test.
enum : std::uint32_t {
    WM_CREATE = 1,
    WM_SIZE = 5,
    WM_KILLFOCUS = 8,  // the window lost the keyboard focus or was minimised
    WM_PAINT = 15,
    WM_CLOSE = 16,
    WM_SETCURSOR = 32,
    WM_KEYDOWN = 256,
    WM_KEYUP = 257,
    WM_CHAR = 258,
    WM_TIMER = 275,
    WM_MOUSEMOVE = 512,
    WM_USER = 1024,
};

// Virtual-key codes of the keys the game reads (a key message's wParam).
enum : std::uint32_t {
    VK_BACK = 8,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_PAUSE = 19,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
};

// One window message: seven 32-bit fields in the order the game expects.
struct POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
struct MSG {
    std::uint32_t hwnd = 0;
    std::uint32_t message = 0;
    std::uint32_t wParam = 0;
    std::int32_t lParam = 0;
    std::uint32_t time = 0;
    POINT pt;
};

// An input/output failure that stops the program: a missing or unreadable image,
// a score file that cannot be read or written. The message names the file.
struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where the player's own file of this name lives (the score file): the working
// directory, or the player's data folder when the game runs from its installed data.
// Throws IoError when that folder cannot be found or made.
std::string player_file(const std::string& name);
// The bytes of the player's file of this name as the session takes them in (through
// the input port): false when there is none. source names them in messages. Throws
// IoError when the file is there and cannot be read.
bool read_player_file(const std::string& name, std::string& bytes, std::string& source);
// The random seed the session was given, if any (otherwise the game seeds from the
// clock).
std::optional<std::uint64_t> given_seed();
// Says that a game has ended (a recorded session keeps check values here).
void game_ended();
// Replaces the file at path by text in one step, through a temporary file beside it
// (and through its symbolic links to the real file); returns an empty string, or the
// problem, worded for the player.
std::string replace_file(const std::string& path, const std::string& text);
// Whether this session writes the player's files: not while a recorded one is shown
// again, which leaves them as they are.
bool saves_player_files();
// Removes temporary files left beside the file at path by a copy of the game that was
// killed between writing and renaming one (those of running copies stay).
void clear_stale_temporaries(const std::string& path);
// Holds the lock every running copy of the game shares for a player's file at path
// while it lives, so that a save can re-read, merge and write without losing what
// another copy saved meanwhile. Without a lock file (a read-only folder) it holds none.
struct PlayerFileLock {
    explicit PlayerFileLock(const std::string& path);
    ~PlayerFileLock();
    PlayerFileLock(const PlayerFileLock&) = delete;
    PlayerFileLock& operator=(const PlayerFileLock&) = delete;
    int handle;
};
// Reports a problem the program lives with ("quorvax: TEXT" on stderr); the caller says
// it once.
void report_problem(const std::string& text);
// Reports a failure that stops the program: "quorvax: TEXT" on stderr, and the text
// in a message box when there is a display to show it on.
void report_failure(const std::string& text);

// ---- Bitmap record -----------------------------------------------------------------
struct BITMAPREC {
    platform::Surface* IMAGE = nullptr;  // null in the window record: its context draws on the window
    platform::Context* DC = nullptr;
    std::uint32_t WIDTH = 0;
    std::uint32_t HEIGHT = 0;
    COLOR KEYCOLOR = 0;
    std::string FILENAME;  // set only by LOADBMP, at most 255 characters
    // Why LOADBMP got no image from the file (IMAGE null); empty otherwise.
    std::string load_problem;
};
using PBITMAP = BITMAPREC*;

// ---- Clock, current message and text helpers ---------------------------------------
std::uint32_t GETTIME();
void DELAY(std::uint32_t ms);
bool ISMSG(std::uint32_t message);
bool ISMSG(std::initializer_list<std::uint32_t> messages);
std::uint64_t GETMSG(std::uint32_t message);
std::uint64_t GETMSG(std::initializer_list<std::uint32_t> messages);
bool ISKEY();
std::uint32_t GETKEY();
bool ISKEY(std::uint32_t key);
// The character the current key-down typed: the character message the translate step
// queued right behind it (the player's layout's character on the desktop), still to
// be fetched; 0 when there is none.
std::uint32_t typed_char();
std::int32_t MAX(std::int32_t a, std::int32_t b);
std::int32_t MIN(std::int32_t a, std::int32_t b);
std::string I2S(std::int32_t value);
std::string I2S(std::uint32_t value);
const char* AS2PC(const std::string& text);

// ---- Window, back buffer and message fetch -----------------------------------------
void CREATEWIN(std::uint32_t width, std::uint32_t height, std::uint32_t foreground,
               std::uint32_t background);
void CREATEWIN(std::uint32_t width, std::uint32_t height, std::uint32_t background);
void CREATEWIN(std::uint32_t width, std::uint32_t height);
bool NEXTMSG();
void SENDMSG();
void FRESHWIN();
void SETFRESH(std::uint32_t period);
void SETTITLE(const std::string& text);
std::uint32_t GETSCRWIDTH();
std::uint32_t GETSCRHEIGHT();
std::uint32_t GETBORDERWIDTH();
std::uint32_t GETBORDERHEIGHT();
std::uint32_t GETBORDERTITLE();
std::int32_t GETPOSX();
std::int32_t GETPOSY();
std::int32_t GETMOUSEABSX();
std::int32_t GETMOUSEABSY();
std::int32_t GETMOUSEWINX();
std::int32_t GETMOUSEWINY();
std::int32_t GETMOUSEPOSX();
std::int32_t GETMOUSEPOSY();
void WININIT();
std::uint16_t WINREGISTER();
std::uint32_t WINCREATE();
void WINCREATEMAIN(std::uint32_t window);
std::int32_t WNDPROC(std::uint32_t window, std::uint32_t message, std::uint32_t wParam,
                     std::int32_t lParam);

// ---- Bitmaps: loading, copying, blitting -------------------------------------------
PBITMAP LOADBMP(const std::string& name);
PBITMAP LOADBMP(const std::string& name, COLOR key);
// LOADBMP with a key, for an image the program cannot do without: a file whose pixels
// cannot be decoded (or are beyond the picture limits) throws IoError naming the file
// and the problem, where LOADBMP would return a record without an image.
PBITMAP load_required_bmp(const std::string& name, COLOR key);
// The IoError for an image file of the program's (name as the program spells it).
IoError image_error(const std::string& name, const std::string& problem);

void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t sx, std::uint32_t sy, std::uint32_t sw,
             std::uint32_t sh, std::uint32_t dx, std::uint32_t dy, std::uint32_t dw,
             std::uint32_t dh, COLOR key);
void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
             std::uint32_t dy, std::uint32_t w, std::uint32_t h, COLOR key);
void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t x, std::uint32_t y, std::uint32_t w,
             std::uint32_t h, COLOR key);
void DRAWBMP(PBITMAP src, PBITMAP dst, std::uint32_t x, std::uint32_t y, COLOR key);
void DRAWBMP(PBITMAP src, PBITMAP dst, COLOR key);
void DRAWBMP(PBITMAP src, PBITMAP dst);

PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t sw,
                std::uint32_t sh, std::uint32_t dx, std::uint32_t dy, std::uint32_t dw,
                std::uint32_t dh, COLOR key);
PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
                std::uint32_t dy, std::uint32_t w, std::uint32_t h, COLOR key);
PBITMAP COPYBMP(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t dx,
                std::uint32_t dy, std::uint32_t w, std::uint32_t h);
PBITMAP COPYBMP(PBITMAP src, std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h,
                COLOR key);
PBITMAP COPYBMP(PBITMAP src, std::uint32_t x, std::uint32_t y, COLOR key);
PBITMAP COPYBMP(PBITMAP src, COLOR key);
PBITMAP COPYBMP(PBITMAP src);
// What COPYBMP(src, sx, sy, 0, 0, w, h) holds within its w by h, and nothing beyond:
// COPYBMP's image is a copy of the whole source, which for a cell cut from a sheet is
// the whole sheet again.
PBITMAP cut_bmp(PBITMAP src, std::uint32_t sx, std::uint32_t sy, std::uint32_t w, std::uint32_t h);

// ---- Pens, brushes, fills, lines and font ------------------------------------------
// Note: the two six-argument BAR forms differ only in the first argument; pass the
// back-buffer form's x as an unsigned value (0u) so that it is not taken for a bitmap.
void SETPENCOLOR(PBITMAP bitmap, COLOR colour);
void SETBRUSHCOLOR(PBITMAP bitmap, COLOR colour);
void SETFONT(PBITMAP bitmap);
void SETFONT();
void SETFONTSIZE(std::int32_t width, std::int32_t height);
void LINE(PBITMAP bitmap, std::uint32_t x, std::uint32_t y, std::int32_t dx, std::int32_t dy,
          COLOR colour);
void BAR(PBITMAP bitmap, std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h,
         COLOR colour);
void BAR(std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h, COLOR colour);
void BAR(PBITMAP bitmap, std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h,
         COLOR frame, COLOR fill);
void BAR(std::uint32_t x, std::uint32_t y, std::int32_t w, std::int32_t h, COLOR frame,
         COLOR fill);

// ---- Shortcuts that draw exactly what the longer way draws --------------------------
// Draws the top-left side by side pixels of cell at (x, y) of dst: white in ink, black
// transparent, other colours as they are; what filling a scratch cell with ink,
// blitting cell onto it with key white and blitting that with key black draw. False,
// drawing nothing, when it cannot: no cell or surface, a cell smaller than side or
// not inside its surface, or ink the absent colour 1 (a null brush fills nothing).
bool draw_tinted(PBITMAP cell, PBITMAP dst, std::int32_t x, std::int32_t y, std::int32_t side,
                 COLOR ink);
// Whether a blit of the top-left width by height of bitmap with key 1 paints every
// pixel of its destination: the surface holds that area and no pixel of colour 1.
bool covers_when_keyed(PBITMAP bitmap, std::uint32_t width, std::uint32_t height);
// A reading that moves on whenever any bitmap or the window is made or drawn into
// (a drawing that changes nothing may move it too): between two equal readings no
// pixel anywhere changed.
std::uint64_t drawing_mark();

// ---- Sound channels ----------------------------------------------------------------
std::uint32_t SENDSTRING(const std::string& command);
std::uint32_t LOADAUDIO(const std::string& name);
void PLAYAUDIO(std::uint32_t handle, const std::string& suffix);
void PLAYAUDIO(std::uint32_t handle);
void STOPAUDIO(std::uint32_t handle);
std::uint32_t GETAUDIOPOS(std::uint32_t handle);
std::uint32_t GETAUDIOLEN(std::uint32_t handle);
void SETAUDIOPOS(std::uint32_t handle, std::uint32_t position);

// ---- Desktop comforts --------------------------------------------------------------
// Silences the sound or brings it back (the player's setting, saved when the desktop
// keeps a settings file).
void toggle_mute();
// Whether the player asked for the frame to be scaled by whole numbers only.
bool whole_number_scaling();
// While on, keys come as the player's layout made them, not as the game keys the
// player chose them to stand for: typed text is the text typed.
void typing_text(bool on);

// ---- Notices on the window ---------------------------------------------------------
// The font notices are drawn in: glyph(c) is the cell of character c, side pixels
// square, its ink on black (black is left out); lines of text fill the window's
// shorter side, as they fill the frame. No notice shows before it is given.
void notice_font(PBITMAP (*glyph)(char), std::int32_t side, std::int32_t lines);
// Shows text on the window for ms milliseconds of the desktop's clock, in place of
// the notice before it. Only the player sees it: it is never drawn into the back
// buffer, the client pixels, a picture, a recording or a check value.
void show_notice(const std::string& text, std::uint32_t ms);

// ---- State the game reads -----------------------------------------------------------
namespace live {

extern MSG MS;                // the message the last fetch made current
extern std::int32_t W, H;     // the client size now (the outer size during creation)
extern PBITMAP PMAIN;         // the back buffer, the client size

}  // namespace live

}  // namespace display
