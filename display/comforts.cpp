// What the game asks of the desktop's comforts: mute, the scaling setting, typed text
// that the player's chosen keys leave alone, the screenshot F12 asks for, and the
// volume's changes shown on the window.
#include <cstdint>
#include <string>

#include "display/display.h"
#include "display/detail.h"
#include "display/port.h"
#include "platform/desktop/comforts.h"
#include "platform/window.h"

namespace display {

// M mutes in every session; the port says whether the player's settings follow.
void toggle_mute() { platform::desktop::toggle_mute(detail::port().writes_player_files); }

bool whole_number_scaling() { return platform::desktop::current().whole_number_scaling; }

void typing_text(bool on) { platform::window::set_typing(on); }

namespace detail {

namespace {
constexpr std::uint32_t NOTICE_MS = 2000;
}  // namespace

// A screenshot asked for (F12) is of the frame just shown, and is confirmed on the
// window; a change of the volume or of mute shows what the player now hears.
void after_frame() {
    int volume = 0;
    bool muted = false;
    if (platform::desktop::volume_change_to_show(volume, muted)) {
        show_notice(muted ? "SOUND OFF" : "VOLUME " + std::to_string(volume) + "%", NOTICE_MS);
    }
    if (!platform::desktop::screenshot_asked()) return;
    const std::string path = platform::desktop::screenshot(platform::window::client_surface());
    show_notice(path.empty() ? "SCREENSHOT NOT SAVED" : "SCREENSHOT SAVED", NOTICE_MS);
}

}  // namespace detail

}  // namespace display
