// The high-score table of the ten best games and its file, the high-score screen,
// and name entry.
#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"

namespace game {

struct SCOREREC {
    std::int32_t wave = 0;
    std::string name;
    std::int32_t points = 0;
};

extern SCOREREC SCOREA[11];        // [1..10], best first
extern std::uint32_t SCORENUM;     // valid entries, 0..10
extern const std::string SCOREFILE;  // "quorvax_score.dat", the file's name

// Reads the table at start-up; a missing file is made, one that is there is only read.
void LOADHIGHSCORE();
// Writes the table's file, merged with what other running copies saved meanwhile. A
// failure is said once on stderr and ends nothing; the next save tries again.
void SAVEHIGHSCORE();
// Puts a finished game into the table by its rules and remembers it for the next save.
void add_score(const SCOREREC& entry);
// The score file's bytes for the table now: the count, then wave, name and points of
// each entry, CR LF after every line.
std::string score_file_text();

extern const display::COLOR SCOREC[11];  // [rank 1..10]
void HIGHSCORE();
void DRAWHIGHSCORE();

extern std::string PLAYERNAME;
void GETHIGHSCORE();
void DRAWGETHIGHSCORE();

}  // namespace game
