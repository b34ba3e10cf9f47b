// What the game asks of the desktop's comforts: mute and the scaling setting.
#include "display/display.h"
#include "display/journal/boundary.h"
#include "platform/desktop/desktop.h"

namespace display {

// A replayed session's M mutes as it did, but the player's settings stay as they are.
void toggle_mute() { platform::desktop::toggle_mute(!journal::replaying()); }

bool whole_number_scaling() { return platform::desktop::current().whole_number_scaling; }

}  // namespace display
