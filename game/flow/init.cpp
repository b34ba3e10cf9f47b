// Start-up: seed the generator, load images, sounds and scores, then open the window.
#include "display/display.h"
#include "game/flow/flow.h"
#include "game/score/score_table.h"
#include "game/sounds/sounds.h"
#include "game/screen/sprites.h"
#include "game/sim/pacing.h"
#include "game/sim/random.h"

namespace game {

void INIT() {
    // Before the window exists the clock reads the raw system count.
    const std::optional<std::uint64_t> seed = display::given_seed();
    seed_random(seed ? *seed : display::GETTIME());
    INITIMAGE();
    INITAUDIO();
    LOADHIGHSCORE();
    display::CREATEWIN(INITIAL_CLIENT_W, INITIAL_CLIENT_H);
}

}  // namespace game
