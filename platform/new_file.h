// Files made new, never through a symbolic link: a screenshot or a session journal is
// created only where nothing stands at its name (not even a dangling link), so a link
// planted at a name the clock makes predictable is never written through.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// Creates the file at path for writing in binary, only if nothing stands there;
// null with errno set (EEXIST when the name is taken) otherwise.
std::FILE* create_new_file(const std::string& path);

// Creates folder + stem + extension, or, when that name is taken, the first free one
// of stem-2, stem-3, ... ; the name made is put in path. Null, with the problem worded
// for the player, when none can be made.
std::FILE* create_numbered_file(const std::string& folder, const std::string& stem, const std::string& extension,
                                std::string& path, std::string& problem);

}  // namespace platform
