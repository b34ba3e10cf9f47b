// Alt+Enter and F11 switch full screen, F12 asks for a screenshot, - and + (on the main
// keys or the keypad; the gamepad's shoulder buttons arrive as the keypad's) turn the
// volume down and up; both the press and the release of such a key stay away from
// the game, so Alt+Enter on the menu does not start a game. While the game reads
// typed text, the main keys' - and = type, as they do in a name.
#include "platform/desktop/shortcuts.h"

#include <set>

#include "platform/desktop/comforts.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace platform::desktop {

namespace {

bool alt_down = false;
std::set<std::uint32_t> taken_down;  // keys whose press the desktop took

constexpr int VOLUME_STEP = 10;

// The volume's step for a key: down, up, or none (0).
int volume_step(std::uint32_t vk) {
    const bool typed = window::typing() && (vk == keys::minus || vk == keys::equals);
    if (typed) return 0;
    if (vk == keys::minus || vk == keys::keypad_minus) return -VOLUME_STEP;
    if (vk == keys::equals || vk == keys::keypad_plus) return VOLUME_STEP;
    return 0;
}

bool take_shortcut(std::uint32_t vk, bool down) {
    if (!down) return taken_down.erase(vk) > 0;
    // Held down, the key goes on stepping.
    if (const int step = volume_step(vk)) {
        taken_down.insert(vk);
        change_volume(step);
        return true;
    }
    if (vk == keys::f11 || (vk == keys::enter && alt_down)) {
        if (taken_down.insert(vk).second) toggle_fullscreen();
        return true;
    }
    if (vk == keys::f12) {
        if (taken_down.insert(vk).second) ask_screenshot();
        return true;
    }
    return false;
}

std::uint32_t take_key(std::uint32_t vk, bool down) {
    if (vk == keys::alt) alt_down = down;
    return take_shortcut(vk, down) ? 0 : vk;
}

}  // namespace

void take_shortcuts(std::size_t from) { window::filter_keys(from, take_key); }

}  // namespace platform::desktop
