// Texts that come from a journal, made fit to show: player names as the game's own
// name entry allows them, anything else as plain printable text.
#pragma once

#include <string>

namespace board {

// A name as the game's name entry would allow it: capitals, the font's characters,
// at most 12.
std::string filter_name(const std::string& name);

// A text from a journal made safe to show in a reason: printable ASCII, at most 40.
std::string printable(const std::string& text);

}  // namespace board
