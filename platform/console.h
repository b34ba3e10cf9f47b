// Where the command line's answers go: the terminal the program was started from, or,
// for a Windows window program started from the desktop (which has no terminal), a
// message box.
#pragma once

#include <string>

namespace platform {

// Connects stdout and stderr to the console of the program that started this one when
// they lead nowhere, as a Windows window program's do. Call first in main.
void attach_console();

// Prints text on stdout, or stderr when to_error; when neither leads anywhere the
// player can see, shows it in a message box instead.
void tell(const std::string& text, bool to_error);

}  // namespace platform
