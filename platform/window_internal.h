// What the window model's files share among themselves and nobody else uses.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace platform::window::internal {

// The key filter set with set_key_filter (null: none).
extern KeyFilter key_filter;

// Forgets the queue, the timer, the key states and the key filter.
void reset_queue();

// Queues a mouse move (lParam position), or updates the one still waiting last.
void queue_mouse_move(std::int32_t position);

}  // namespace platform::window::internal
