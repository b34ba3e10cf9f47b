// The score board's side of a recorded session: each game that enters the high-score
// table puts the journal written so far in a queue folder beside the journals, and the
// platform's transport sends what the queue holds in the background; what the board
// does not take stays for the next start. The game's thread only copies a file and
// starts a request.
#pragma once

#include <cstdint>
#include <string>

namespace session::board_queue {

// The queue folder beside a journal.
constexpr const char* QUEUE_FOLDER = "unsent";
// How long the program's end waits for the requests under way before cutting them
// short.
constexpr std::uint32_t EXIT_GRACE_MS = 3000;

// Sends to the board at url (nothing when empty) the sessions whose journals are
// written beside journal_path, starting with what an earlier start left queued.
void use_board(const std::string& url, const std::string& journal_path);
// A game has ended and been written to the journal: when it entered the table, the
// journal so far (flushed to whole blocks first) is queued and sent.
void game_ended(bool entered_table, std::uint32_t now_ms);
// Called on the game's thread: shows the last sending's outcome on the window, once.
void show_outcome();

}  // namespace session::board_queue
