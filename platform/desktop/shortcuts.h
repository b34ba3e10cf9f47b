// The window model's key filter on the desktop: shortcuts the game never sees, and
// the keys the player chose for the game's five keys.
#pragma once

#include <cstdint>

namespace platform::desktop {

// The window model's key filter (platform::window::set_key_filter): returns the key
// the game gets, or 0 for a key the desktop took.
std::uint32_t take_key(std::uint32_t vk, bool down);

}  // namespace platform::desktop
