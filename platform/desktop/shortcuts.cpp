// Alt+Enter and F11 switch full screen, F12 asks for a screenshot; both the press and the
// release of such a key stay away from the game, so Alt+Enter on the menu does not
// start a game.
#include "platform/desktop/shortcuts.h"

#include <set>

#include "platform/desktop/comforts.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace platform::desktop {

namespace {

bool alt_down = false;
std::set<std::uint32_t> taken_down;  // keys whose press the desktop took

bool take_shortcut(std::uint32_t vk, bool down) {
    if (!down) return taken_down.erase(vk) > 0;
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
