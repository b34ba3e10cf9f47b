// The high-score table in memory and its file "quorvax_score.dat": a forgiving reader
// (three kinds of line ends, Ctrl-Z as end of text, a short file reads as zeros and
// empty names) that is strict about numbers, and a writer that replaces the file in
// one step (the display unit's replace_file) so that a crash or a full disk never leaves
// the table half written. A save merges: under a lock shared by every running copy it
// reads the file again and inserts this run's new entries, so that two copies of the
// game never wipe each other's scores. A save that fails ends nothing: the table stays
// in memory, the reason is said once, and the next save tries again.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/score/score_table.h"

namespace game {

SCOREREC SCOREA[11];
std::uint32_t SCORENUM = 0;
const std::string SCOREFILE = "quorvax_score.dat";

namespace {

constexpr std::uint32_t TABLE_SIZE = 10;
constexpr std::size_t NAME_KEEP = 255;   // characters of a name line that are kept
constexpr std::size_t TOKEN_SHOWN = 40;  // characters of a bad number quoted in an error
constexpr int END = -1;                  // end of the file or a Ctrl-Z
constexpr int CTRL_Z = 26;

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The score file's path, bound once by LOADHIGHSCORE: in the working directory, or in
// the player's data folder when the game runs from its installed data.
std::string score_path = SCOREFILE;

struct Table {
    SCOREREC entries[TABLE_SIZE + 1];  // [1..10]
    std::uint32_t count = 0;
};

// This run's entries that no save has written yet, in the order they were made.
std::vector<SCOREREC> unsaved;
// Whether the player has been told that scores cannot be saved (told once a run).
bool told_unsaved = false;

// A score file opened for reading, or the bytes the session took in (file null), one
// byte looked ahead, and the line that byte is on.
struct Reader {
    std::FILE* file;
    std::string_view text;
    int next;
    std::uint32_t line;
};

[[noreturn]] void fail(const std::string& problem) {
    throw display::IoError(score_path + ": " + problem);
}

[[noreturn]] void fail_errno(const std::string& what, int error) {
    fail(what + ": " + std::strerror(error));
}

void advance(Reader& r) {
    if (r.next == END) return;
    int c = EOF;
    if (r.file) {
        c = std::getc(r.file);
        if (c == EOF && std::ferror(r.file)) fail_errno("cannot read", errno);
    } else if (!r.text.empty()) {
        c = static_cast<unsigned char>(r.text.front());
        r.text.remove_prefix(1);
    }
    r.next = (c == EOF || c == CTRL_Z) ? END : c;
}

bool at_line_end(const Reader& r) { return r.next == '\r' || r.next == '\n'; }

// Passes one line end: CR LF, LF alone or CR alone.
void pass_line_end(Reader& r) {
    if (r.next == '\r') {
        advance(r);
        if (r.next == '\n') advance(r);
        ++r.line;
    } else if (r.next == '\n') {
        advance(r);
        ++r.line;
    }
}

void pass_rest_of_line(Reader& r) {
    while (r.next != END && !at_line_end(r)) advance(r);
    pass_line_end(r);
}

bool is_blank(int c) { return c != END && c <= 32; }

// Bytes that would upset a terminal are shown as \xNN when a bad number is quoted.
std::string shown_byte(int c) {
    if (c >= 33 && c <= 126 && c != '"' && c != '\\') return std::string(1, static_cast<char>(c));
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
    return hex;
}

// A number: blanks and line ends before it are passed over, the number runs to the
// next blank, and the rest of its line is dropped. The end of the file gives 0.
void pass_blanks(Reader& r) {
    while (is_blank(r.next)) {
        if (at_line_end(r)) {
            pass_line_end(r);
        } else {
            advance(r);
        }
    }
}

std::int64_t read_number(Reader& r) {
    pass_blanks(r);
    if (r.next == END) return 0;

    const std::uint32_t line = r.line;
    std::string shown;
    std::size_t length = 0;
    bool negative = false, digits = false, valid = true, too_big = false;
    std::int64_t magnitude = 0;
    for (; r.next != END && !is_blank(r.next); advance(r), ++length) {
        const int c = r.next;
        if (length < TOKEN_SHOWN) shown += shown_byte(c);
        if (length == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
        } else if (c >= '0' && c <= '9') {
            digits = true;
            magnitude = magnitude * 10 + (c - '0');
            if (magnitude > INT32_MAX + std::int64_t{1}) {
                too_big = true;
                magnitude = 0;
            }
        } else {
            valid = false;
        }
    }
    if (length > TOKEN_SHOWN) shown += "...";
    pass_rest_of_line(r);

    const std::string where = "line " + std::to_string(line) + ": \"" + shown + "\"";
    if (!valid || !digits) fail(where + " is not a whole number");
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (too_big || value > INT32_MAX) fail(where + " is out of range");
    return value;
}

// A name: the rest of the current line, of which the first 255 characters are kept.
std::string read_name(Reader& r) {
    std::string name;
    for (; r.next != END && !at_line_end(r); advance(r)) {
        if (name.size() < NAME_KEEP) name += static_cast<char>(r.next);
    }
    pass_line_end(r);
    return name;
}

// Reads the whole table, from a file or from text; nothing is kept unless it was read
// without error.
Table read_table(std::FILE* file, std::string_view text = {}) {
    Reader r{file, text, 0, 1};
    advance(r);

    pass_blanks(r);
    const std::uint32_t count_line = r.line;
    const std::int64_t count = read_number(r);
    const std::string where = "line " + std::to_string(count_line) + ": the count " +
                              std::to_string(count);
    if (count < 0) fail(where + " is negative");
    if (count > TABLE_SIZE) fail(where + " is more than the " + std::to_string(TABLE_SIZE) +
                                 " entries the table holds");

    Table table;
    for (std::int64_t i = 1; i <= count; ++i) {
        table.entries[i].wave = static_cast<std::int32_t>(read_number(r));
        table.entries[i].name = read_name(r);
        table.entries[i].points = static_cast<std::int32_t>(read_number(r));
    }
    table.count = static_cast<std::uint32_t>(count);
    return table;
}

void keep(const Table& table) {
    for (std::uint32_t i = 1; i <= table.count; ++i) SCOREA[i] = table.entries[i];
    SCORENUM = table.count;
}

// Puts an entry below every entry with more points, so it stands above older entries
// with equal points; the last entry of a full table drops.
void insert_entry(SCOREREC* entries, std::uint32_t& count, const SCOREREC& entry) {
    std::uint32_t beaten_by = 0;
    for (std::uint32_t i = 1; i <= count && i <= TABLE_SIZE; ++i) {
        if (entries[i].points > entry.points) beaten_by = i;
    }
    count = count + 1 > TABLE_SIZE ? TABLE_SIZE : count + 1;
    for (std::uint32_t i = count; i > beaten_by; --i) {
        entries[i] = i == beaten_by + 1 ? entry : entries[i - 1];
    }
}

std::string table_text(const SCOREREC* entries, std::uint32_t count) {
    std::string text = std::to_string(count) + "\r\n";
    for (std::uint32_t i = 1; i <= count && i <= TABLE_SIZE; ++i) {
        text += std::to_string(entries[i].wave) + "\r\n";
        text += entries[i].name + "\r\n";
        text += std::to_string(entries[i].points) + "\r\n";
    }
    return text;
}

// The table on disk now, under the lock: a missing file is an empty table.
Table read_file_again() {
    FilePtr file(std::fopen(score_path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (errno == ENOENT) return {};
        fail_errno("cannot read", errno);
    }
    return read_table(file.get());
}

// Reads the file again, inserts this run's unsaved entries by the table's rules and
// writes the result. The table in memory is not changed: a recorded session replays
// the same screens whatever another copy saved meanwhile.
void merge_and_write() {
    const display::PlayerFileLock lock(score_path);
    Table table = read_file_again();
    for (const SCOREREC& entry : unsaved) insert_entry(table.entries, table.count, entry);
    const std::string problem = display::replace_file(score_path, table_text(table.entries, table.count));
    if (!problem.empty()) fail(problem);
}

}  // namespace

std::string score_file_text() { return table_text(SCOREA, SCORENUM); }

void add_score(const SCOREREC& entry) {
    insert_entry(SCOREA, SCORENUM, entry);
    if (display::saves_player_files()) unsaved.push_back(entry);
}

void LOADHIGHSCORE() {
    // The bytes come through the display unit: the file, or the table a replayed
    // session began with (which then names the journal in any message).
    std::string bytes;
    const bool found = display::read_player_file(SCOREFILE, bytes, score_path);
    unsaved.clear();
    told_unsaved = false;
    if (display::saves_player_files()) display::clear_stale_temporaries(score_path);
    if (found) {
        // A table that only needs reading is never rewritten here, so that a game whose
        // folder cannot be written still starts.
        keep(read_table(nullptr, bytes));
        return;
    }
    SAVEHIGHSCORE();
}

void SAVEHIGHSCORE() {
    if (!display::saves_player_files()) return;
    try {
        merge_and_write();
        unsaved.clear();
        told_unsaved = false;
    } catch (const display::IoError& error) {
        // On the window at every failed save, while it is shown; on stderr once.
        display::show_notice("SCORES CANNOT BE SAVED", 2000);
        if (told_unsaved) return;
        told_unsaved = true;
        display::report_problem(std::string("scores cannot be saved, play goes on: ") + error.what());
    }
}

}  // namespace game
