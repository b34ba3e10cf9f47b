// The board's intake over the program's own journal reader: one reader of one hostile
// format, with the board's stricter terms (a smaller size, a whole session) on top.
#include "apps/board/intake.h"

#include <string_view>

#include "session/reader.h"

namespace board {

namespace {

namespace journal = session::journal;
static_assert(JOURNAL_FORMAT == journal::FORMAT_VERSION, "the board reads the program's journals");

// The reader's words for the answer that already says "bad journal: ".
std::string board_words(const std::string& problem, const journal::Journal& j) {
    if (j.header.format != JOURNAL_FORMAT) {
        return "format version " + std::to_string(j.header.format) + ", but this board reads version " +
               std::to_string(JOURNAL_FORMAT);
    }
    const std::string_view prefix = "the journal is ";
    return problem.compare(0, prefix.size(), prefix) == 0 ? problem.substr(prefix.size()) : problem;
}

// FNV-1a over the header's bytes, never 0 (which marks runs stored before sessions
// were named).
std::int64_t session_of(const std::uint8_t* bytes, std::size_t length) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;
    return static_cast<std::int64_t>(hash == 0 ? 1 : hash);
}

void take_facts(const journal::Journal& j, JournalFacts& facts) {
    facts.format = j.header.format;
    facts.program = j.header.program;
    facts.seed = j.header.seed;
    facts.score_table = j.header.score_table;
    facts.ended = j.ended;
    facts.session = session_of(j.bytes.data(), j.records_at);
    journal::Cursor cursor = journal::first_record(j);
    journal::Record r;
    while (journal::next_record(cursor, r)) {
        if (r.kind == journal::Kind::fetch) facts.duration_ms = r.at;
        if (r.kind != journal::Kind::check) continue;
        facts.games.push_back({r.check.game, r.check.score, r.check.wave, r.check.lives, r.check.frame});
    }
}

}  // namespace

std::string read_journal(const std::string& bytes, JournalFacts& facts) {
    facts = JournalFacts{};
    if (bytes.size() > MAX_JOURNAL) return "larger than " + std::to_string(MAX_JOURNAL) + " bytes";
    journal::Journal j;
    const std::string problem = journal::check_journal(bytes, j);
    if (!problem.empty()) return board_words(problem, j);
    // The reader leaves out a last block cut off by a crash. A game sends its session
    // while it goes on, as written so far: whole blocks, with or without the session's
    // end; a journal that stops inside a block was cut on its way.
    if (j.records_end != j.bytes.size()) {
        return "cut off at byte " + std::to_string(j.records_end) + ", inside a block";
    }
    take_facts(j, facts);
    return {};
}

const GameCheck& best_game(const JournalFacts& facts) {
    const GameCheck* best = &facts.games.front();
    for (const GameCheck& g : facts.games) {
        if (g.score > best->score) best = &g;
    }
    return *best;
}

}  // namespace board
