// The display unit's one input port: everything the unit takes in from outside (the
// messages it fetches, clock readings, sound channels' replies, size changes sent to
// its window, the random seed, the player's files the game reads) comes through it.
// The executable chooses the port once, before the game starts: the live desktop
// (the default), a recording of it, or a replayed journal. Nothing below the port
// knows which.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "display/display.h"

namespace display {

struct InputPort {
    // The next message and the fetch's result.
    bool (*fetch)(MSG& msg);
    // Makes the character message of a fetched key-down (the live desktop), or nothing
    // where the character comes as a fetched message of its own.
    void (*translate)(const MSG& msg);
    // The character message that the key-down in hand makes, or 0.
    std::uint32_t (*waiting_char)();
    // A clock reading: milliseconds since tbegin.
    std::uint32_t (*clock)(std::uint32_t tbegin);
    // The reply of a sound channel, given the one the channel gave.
    std::uint32_t (*reply)(std::uint32_t given);
    // A size change sent to the window (its lParam), as it reaches the unit.
    void (*size_changed)(std::int32_t lParam);
    // A size change to make to the window before the next input (its lParam), if any:
    // a replay's, as it was recorded. The live desktop's come through the window model.
    bool (*size)(std::int32_t& lParam);
    // The bytes of the player's file name: false when there is none. source names
    // the bytes in messages. Throws IoError when the file is there and cannot be read.
    bool (*player_file)(const std::string& name, std::string& bytes, std::string& source);
    // The end of a game, for check values.
    void (*game_ended)();
    // Whether the player's own files (scores, settings) follow what the session does:
    // not while a recorded session is shown again.
    bool writes_player_files;
    // The random seed, when one is given; otherwise the game seeds from the clock.
    std::optional<std::uint64_t> seed;
};

// The live desktop's port, which recording wraps.
const InputPort& live_port();
// Chooses the port; before the game starts.
void use_port(const InputPort& port);

// For a replay shown at the pace it was recorded: the platform clock, and a wait until
// a moment of it, during which the desktop's own input is read only for the way out.
// A moment is still to come only when it lies less than 2^31 ms ahead, the rule the
// backends read a deadline by. Returns false when the viewer asked to stop (Escape,
// the close button).
std::uint32_t platform_now();
bool wait_for_moment(std::uint32_t moment);

}  // namespace display
