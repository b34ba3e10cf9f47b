// What the game asks of the desktop's comforts: mute, the scaling setting and typed
// text that the player's chosen keys leave alone.
#include "display/display.h"
#include "display/journal/boundary.h"
#include "platform/desktop/desktop.h"
#include "platform/window.h"

namespace display {

// A replayed session's M mutes as it did, but the player's settings stay as they are.
void toggle_mute() { platform::desktop::toggle_mute(!journal::replaying()); }

bool whole_number_scaling() { return platform::desktop::current().whole_number_scaling; }

void typing_text(bool on) { platform::window::set_typing(on); }

}  // namespace display
