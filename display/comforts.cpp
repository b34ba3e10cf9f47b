// What the game asks of the desktop's comforts: mute, the scaling setting and typed
// text that the player's chosen keys leave alone.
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

}  // namespace display
