// Check values of each game for the journal, and the session's best score.
#include "session/games.h"

#include <algorithm>
#include <string>

#include "game/score/score_table.h"
#include "game/sim/state.h"
#include "platform/crc32.h"

namespace session {

namespace {

struct Games {
    std::int32_t ended = 0;
    std::int32_t best = 0;
    bool entered = false;
    bool last_in_table = false;
    journal::Check last;
};
Games games;

// Name entry has put this game into the table when an entry of the table is this
// game's (an equal older entry counts too, which only keeps a journal that could go).
bool in_table() {
    for (std::uint32_t i = 1; i <= game::SCORENUM && i <= 10; ++i) {
        const game::SCOREREC& entry = game::SCOREA[i];
        if (entry.points == game::SCORE && entry.wave == game::LEVEL &&
            entry.name == game::PLAYERNAME) {
            return true;
        }
    }
    return false;
}

template <typename T>
std::uint32_t add(std::uint32_t crc, const T& value) {
    return platform::crc32(crc, &value, sizeof value);
}

// Every actor and counter of the playfield, so that a replay that went another way
// shows at the end of the game even when the score and lives agree.
std::uint32_t playfield_digest() {
    using namespace game;
    std::uint32_t crc = 0;
    crc = add(crc, INVADER);
    crc = add(crc, BULLET);
    crc = add(crc, WALL);
    for (const ACTOR* actor : {&SHIP, &BULLETSHIP, &UFO1, &UFO2}) crc = add(crc, *actor);
    for (const std::uint32_t counter : {INVADERNUM, STEPNUM, MOVENUM, DOWNNUM, STARTNUM, ENDNUM}) {
        crc = add(crc, counter);
    }
    return crc;
}

journal::Check now(std::int32_t game_number) {
    return {game_number,
            game::SCORE,
            game::LEVEL,
            game::LIFE,
            static_cast<std::int32_t>(game::FRAMENUM),
            playfield_digest()};
}

}  // namespace

journal::Check check_values() { return now(games.ended + 1); }

void count_game(const journal::Check& values) {
    games.ended = values.game;
    games.last = values;
    if (game::SCORE > games.best) games.best = game::SCORE;
    games.last_in_table = in_table();
    if (games.last_in_table) games.entered = true;
}

namespace {

std::string place(const journal::Check& c) {
    return "wave " + std::to_string(c.wave) + ", frame " + std::to_string(c.frame);
}

}  // namespace

std::string position() {
    const journal::Check c = now(games.ended + 1);
    if (game::LEVEL == 0) return "before the first game";
    if (!game::GAMEOVER) return "in game " + std::to_string(c.game) + ", " + place(c);
    const bool checked = games.ended > 0 && games.last.score == c.score &&
                         games.last.wave == c.wave && games.last.frame == c.frame;
    if (checked) return "after game " + std::to_string(games.ended);
    return "at the end of game " + std::to_string(c.game) + ", " + place(c);
}

// A session that ends in a game (the close button, say) counts that game's score too.
std::int32_t best_score() { return std::max(games.best, game::SCORE); }

bool entered_table() { return games.entered; }

bool last_game_in_table() { return games.last_in_table; }

}  // namespace session
