// What the game asks of the desktop's comforts: mute and the scaling setting.
#include "display/display.h"
#include "platform/desktop/desktop.h"

namespace display {

void toggle_mute() { platform::desktop::toggle_mute(); }

bool whole_number_scaling() { return platform::desktop::current().whole_number_scaling; }

}  // namespace display
