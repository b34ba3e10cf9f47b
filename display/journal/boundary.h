// The display unit's side of the journal: what the unit takes in from outside (the
// messages it fetches, the clock readings, the sound channels' replies, the size
// changes sent to its window) is noted while a session is recorded, and handed back
// from the journal while one is replayed. The note_ calls do nothing otherwise.
#pragma once

#include <cstdint>

#include "display/display.h"
#include "display/journal/format.h"

namespace display::journal {

bool replaying();

void note_fetch(const MSG& msg, bool result);
void note_clock(std::uint32_t reading);
void note_reply(std::uint32_t reply);
void note_size(std::int32_t lParam);
// Check values of a game (journal::check_game while recording).
void note_check(const Check& values);

// The next recorded fetch, at its time: the message and the fetch's result.
bool replay_fetch(MSG& msg);
// The next recorded clock reading, at its time. tbegin is the clock's origin now.
std::uint32_t replay_clock(std::uint32_t tbegin);
// The message of the next recorded fetch (what the program reads before it, clock
// readings and replies, comes first), left to come; false when none is left.
bool peek_fetch(MSG& msg);
// The next recorded reply of a sound channel.
std::uint32_t replay_reply();

}  // namespace display::journal
