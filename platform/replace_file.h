// Replacing a file in one step, so that a crash or a full disk never leaves it half
// written: the player's score file and settings file are saved this way.
#pragma once

#include <string>

namespace platform {

// Writes text to a temporary file of its own beside the file at path (or beside the
// file its chain of symbolic links ends at, which is the one replaced, keeping the
// links), makes it durable and renames it over the file. Returns an empty string, or
// the problem ("cannot write \"NAME\": No space left on device"), with the old file
// left as it was unless the problem came after the rename.
std::string replace_file(const std::string& path, const std::string& text);
// Removes the temporary files that replace_file left beside the file at path
// ("NAME.ID.tmp", "NAME.ID-N.tmp") when the process of that id no longer runs: a copy
// killed between its write and its rename. Those of running copies stay.
void clear_stale_temporaries(const std::string& path);

}  // namespace platform
