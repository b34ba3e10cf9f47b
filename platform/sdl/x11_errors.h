// Keeps a harmless X error from ending the program on its way out (see x11_errors.cpp).
#pragma once

namespace platform::backend {

// Call before SDL opens its video subsystem, so that SDL keeps this handler as the one
// it chains to and puts back when it closes its connections.
void tolerate_stale_wakeups();

}  // namespace platform::backend
