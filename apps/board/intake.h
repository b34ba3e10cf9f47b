// The board's first look at a submitted journal: the header (format and program
// version, seed, the score table it began with) and every block and record checked
// by the program's own journal reader, keeping the games' check values, so that a
// hostile journal is refused before anything runs it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace board {

// The only journal format version this board reads: the program's own (this header
// stays free of the display unit's, whose MIN and MAX clash with the HTTP library's).
constexpr std::uint16_t JOURNAL_FORMAT = 1;
// Largest journal taken in: far above a long desktop session.
constexpr std::size_t MAX_JOURNAL = 4u << 20;

// A game's check values as the journal states them.
struct GameCheck {
    std::int32_t game = 0;
    std::int32_t score = 0;
    std::int32_t wave = 0;
    std::int32_t lives = 0;
    std::int32_t frame = 0;
};

struct JournalFacts {
    std::uint16_t format = 0;
    std::string program;            // the program version that wrote it
    std::uint64_t seed = 0;
    std::string score_table;        // the score file's bytes as the session began
    std::vector<GameCheck> games;   // in order
    bool ended = false;             // the session's end record was reached
    std::uint32_t duration_ms = 0;  // time of the last fetch since the start
    // Names the session: a hash of the journal's header (program, seed, starting time,
    // score table), the same for every part of one session sent while it went on.
    std::int64_t session = 0;
};

// Reads a journal of whole blocks: a whole session, or one still going on (its
// finished games are the ones it holds). Returns the problem in a few words, or an
// empty text.
std::string read_journal(const std::string& bytes, JournalFacts& facts);

// The game with the highest score (the first of equals); games must not be empty.
const GameCheck& best_game(const JournalFacts& facts);

}  // namespace board
