// Fuzzes what the score board takes in over HTTP before anything runs it: a journal
// body is refused with a reason or accepted as whole blocks (a whole session, or one
// sent while it went on), and the same body cut short or with bytes after its last
// block is never accepted; the names and texts a journal carries come out of the
// filters fit to show.
#include <cstdint>
#include <string>

#include "apps/board/intake.h"
#include "apps/board/page.h"
#include "apps/board/names.h"
#include "fuzz/scratch.h"

namespace {

void check_shown_texts(const std::string& text) {
    const std::string name = board::filter_name(text);
    fuzz::require(name.size() <= 12, "a filtered name is at most 12 characters");
    for (const char c : name) fuzz::require(c >= 32 && c <= 95, "a filtered name is in the font");
    fuzz::require(board::filter_name(name) == name, "filtering a filtered name keeps it");
    for (const char c : board::printable(text)) fuzz::require(c >= 32 && c < 127, "a shown text is printable");
    const std::string html = board::html_escaped(text);
    fuzz::require(html.find_first_of("<>\"'") == std::string::npos, "escaped HTML has no markup");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    board::JournalFacts facts;
    const std::string problem = board::read_journal(body, facts);
    if (!problem.empty()) {
        check_shown_texts(body.substr(0, 64));
        return 0;
    }
    fuzz::require(facts.format == board::JOURNAL_FORMAT, "an accepted journal is of the known format");
    board::JournalFacts cut;
    fuzz::require(!board::read_journal(body.substr(0, size - 1), cut).empty(),
                  "a journal cut short is refused");
    fuzz::require(!board::read_journal(body + '\0', cut).empty(), "a journal with a byte after its last block is refused");
    if (!facts.games.empty()) {
        const board::GameCheck& best = board::best_game(facts);
        for (const board::GameCheck& g : facts.games) fuzz::require(g.score <= best.score, "the best game is best");
    }
    check_shown_texts(facts.program);
    check_shown_texts(facts.score_table);
    return 0;
}
