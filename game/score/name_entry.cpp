// Name entry after every game: over the frozen playfield the player types up to 12
// characters and confirms with Enter or Escape; then the score goes into the
// high-score table at its place, if it beats an entry or the table has room.
#include "display/display.h"
#include "game/score/score_table.h"
#include "game/sounds/sounds.h"
#include "game/screen/screens.h"
#include "game/screen/sprites.h"
#include "game/screen/text.h"
#include "game/sim/pacing.h"
#include "game/sim/state.h"

namespace game {

std::string PLAYERNAME;

namespace {

constexpr std::size_t NAME_LENGTH = 12;
constexpr display::COLOR WHITE = 0xFFFFFF, PROMPT_COLOUR = 0x3399FF, NAME_COLOUR = 0xFFFF00;
constexpr std::int32_t PROMPT_ROW = 10, NAME_ROW = 12, CANNON_ROW_Y = 184;

// The punctuation keys of a US keyboard that type: ; = , - . / [ \ ] ' (not `).
bool punctuation_key(std::uint32_t key) {
    return (key >= 186 && key <= 191) || (key >= 219 && key <= 222);
}

bool in_font(std::uint32_t c) { return c >= 32 && c <= 95; }

// Only letter, digit and punctuation keys type (not Space, the keypad or the rest).
bool types(std::uint32_t key) {
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || punctuation_key(key);
}

// Reads the message just fetched: on a key-down, Backspace, or the character the
// player's layout gave that key (with Shift as it was), letters as capitals.
void handle_message() {
    if (!display::ISKEY()) return;
    const std::uint32_t key = display::GETKEY() & 0xFF;
    if (key == display::VK_BACK) {
        PLAYWAV(WAVHIT);
        if (!PLAYERNAME.empty()) PLAYERNAME.pop_back();
    }
    if (!types(key)) return;
    std::uint32_t c = display::typed_char();
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    if (!in_font(c)) return;
    if (PLAYERNAME.size() < NAME_LENGTH) {
        PLAYERNAME += static_cast<char>(c);
        PLAYWAV(WAVFIRE);
    } else {
        PLAYWAV(WAVHIT);
    }
}

}  // namespace

void DRAWGETHIGHSCORE() {
    display::BAR(BMPMAIN, 0, CANNON_ROW_Y, INITIAL_CLIENT_W, 8, 0);
    const std::uint32_t f = FRAMENUM % 2 + 1;
    DRAWBMPC(BMPSHIPX[1][f], SHIP.x, SHIP.y, WHITE);
    DRAWBMPC(BMPSHIPX[2][f], SHIP.x + 8, SHIP.y, WHITE);
    DRAWBLANK = true;
    DRAWSTRMID("YOUR NAME", PROMPT_ROW, PROMPT_COLOUR);
    DRAWSTRMID(PLAYERNAME, NAME_ROW, NAME_COLOUR);
    DRAWBLANK = false;
    DRAWWIN();
}

// Enter and Escape count at the frame tick. A key-down of either fetched while
// waiting for that tick is remembered: its character message follows at once, so
// testing only the message current at the tick would lose most of them. The message
// current when name entry begins (the Escape that ended the game, say) is tested at
// the first tick like any other.
void GETHIGHSCORE() {
    PLAYERNAME.clear();
    display::typing_text(true);
    bool confirmed = false;
    while (!confirmed) {
        bool seen = false;
        while (frames_ahead(FRAMENUM, display::GETTIME(), STARTTIME)) {
            display::NEXTMSG();
            seen = seen || display::ISKEY(display::VK_RETURN) || display::ISKEY(display::VK_ESCAPE);
            handle_message();
            DRAWPLAY();
            DRAWGETHIGHSCORE();
        }
        ++FRAMENUM;
        confirmed = seen || display::ISKEY(display::VK_RETURN) || display::ISKEY(display::VK_ESCAPE);
    }
    display::typing_text(false);
    PLAYWAV(WAVUFOHIT);
    add_score(SCOREREC{LEVEL, PLAYERNAME, SCORE});
}

}  // namespace game
