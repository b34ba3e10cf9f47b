// The desktop's settings file behind its comforts: read at start, and each change the
// player makes in the game written back to it.
#pragma once

#include <string>

#include "platform/desktop/comforts.h"
#include "platform/desktop/settings.h"

namespace platform::desktop {

// Reads the settings file (problems on stderr, defaults for what cannot be read) and
// puts it in effect. Without it (tests, the headless driver) no settings file is read
// or written.
void start();

// Uses these settings and this file instead of the player's (tests); an empty path
// writes nothing. Nothing is applied.
void use_settings(const Settings& settings, const std::string& path, bool writable);

}  // namespace platform::desktop
