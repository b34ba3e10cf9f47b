// Fresh key presses, and the mute key of the menu and the play screen.
#include "display/display.h"
#include "game/flow/flow.h"

namespace game {

namespace {

constexpr std::uint32_t VK_M = 'M';
constexpr std::int32_t REPEAT_BIT = 1 << 30;

}  // namespace

bool fresh_press(std::uint32_t key) {
    return display::ISKEY(key) && (display::live::MS.lParam & REPEAT_BIT) == 0;
}

void take_mute_key() {
    if (fresh_press(VK_M)) display::toggle_mute();
}

}  // namespace game
