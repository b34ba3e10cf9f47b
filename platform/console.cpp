// The command line's answers on a POSIX desktop: the terminal's streams are always
// there (or redirected where the caller wants them).
#include "platform/console.h"

#include <cstdio>

namespace platform {

void attach_console() {}

void tell(const std::string& text, bool to_error) { std::fputs(text.c_str(), to_error ? stderr : stdout); }

}  // namespace platform
