// The high-score table in memory and its file "quorvax_score.dat": a forgiving reader
// (three kinds of line ends, Ctrl-Z as end of text, a short file reads as zeros and
// empty names) that is strict about numbers, and a writer that replaces the file in
// one step (the display unit's replace_file) so that a crash or a full disk never leaves
// the table half written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

// The score file's path, bound once by LOADHIGHSCORE: in the working directory, or in
// the player's data folder when the game runs from its installed data.
std::string score_path = SCOREFILE;

// The score file's bytes, one byte looked ahead, and the line that byte is on.
struct Reader {
    std::string_view text;
    int next;
    std::uint32_t line;
};

[[noreturn]] void fail(const std::string& problem) {
    throw display::IoError(score_path + ": " + problem);
}

void advance(Reader& r) {
    if (r.next == END) return;
    int c = EOF;
    if (!r.text.empty()) {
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

// Reads the whole table; nothing is stored before it has been read without error.
void read_table(std::string_view text) {
    Reader r{text, 0, 1};
    advance(r);

    pass_blanks(r);
    const std::uint32_t count_line = r.line;
    const std::int64_t count = read_number(r);
    const std::string where = "line " + std::to_string(count_line) + ": the count " +
                              std::to_string(count);
    if (count < 0) fail(where + " is negative");
    if (count > TABLE_SIZE) fail(where + " is more than the " + std::to_string(TABLE_SIZE) +
                                 " entries the table holds");

    SCOREREC table[TABLE_SIZE + 1];
    for (std::int64_t i = 1; i <= count; ++i) {
        table[i].wave = static_cast<std::int32_t>(read_number(r));
        table[i].name = read_name(r);
        table[i].points = static_cast<std::int32_t>(read_number(r));
    }
    for (std::int64_t i = 1; i <= count; ++i) SCOREA[i] = table[i];
    SCORENUM = static_cast<std::uint32_t>(count);
}

}  // namespace

std::string score_file_text() {
    std::string text = std::to_string(SCORENUM) + "\r\n";
    for (std::uint32_t i = 1; i <= SCORENUM && i <= TABLE_SIZE; ++i) {
        text += std::to_string(SCOREA[i].wave) + "\r\n";
        text += SCOREA[i].name + "\r\n";
        text += std::to_string(SCOREA[i].points) + "\r\n";
    }
    return text;
}


void LOADHIGHSCORE() {
    std::string bytes;
    const bool found = display::read_player_file(SCOREFILE, bytes, score_path);
    if (found) {
        read_table(bytes);
        // A file already in canonical form is left as it is, so that a game whose
        // folder cannot be written still starts with a good table.
        if (bytes == score_file_text()) return;
    }
    SAVEHIGHSCORE();
}

void SAVEHIGHSCORE() {
    const std::string problem = display::save_player_file(score_path, score_file_text());
    if (!problem.empty()) fail(problem);
}

}  // namespace game
