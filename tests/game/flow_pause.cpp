// Pausing play in the whole program on the headless backend: what pauses, that the
// game and its picture stand still, the saucer's sound, and pacing after the pause.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "display/display.h"
#include "flow_fixture.h"
#include "game/flow/flow.h"
#include "game/screen/screens.h"
#include "game/sim/state.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "platform/input.h"
#include "sound_names.h"

namespace {

using namespace flow_test;
using Lines = std::vector<std::string>;

constexpr std::uint32_t P = 'P', PAUSE = 19;

std::string picture_id() {
    const platform::Surface* pixels = platform::headless::window_pixels();
    return std::to_string(std::hash<std::string>{}(std::string(
        reinterpret_cast<const char*>(pixels->pixels.data()),
        pixels->pixels.size() * sizeof(platform::Colour))));
}

struct PauseCase {
    const char* name;
    std::function<void(std::uint32_t at)> pause;
    std::uint32_t resume_key;
    bool game_over_after;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class Pause : public ::testing::TestWithParam<PauseCase> {};

// The game starts at go; from go + 2000 a large saucer flies, play pauses at
// go + 2005 and the resume key comes a second later.
TEST_P(Pause, HoldsTheGameAndItsPictureAndPacingGoesOnWhereItStood) {
    const PauseCase& c = GetParam();
    const Outcome outcome = run_child([&] {
        seed_game(1);
        auto sounds = std::make_shared<test_support::SoundRecorder>();
        const std::uint32_t go = platform::headless::virtual_now() + 100;
        press(go, ENTER);
        platform::headless::at_time(go + 2000, [=] {
            note("before " + std::to_string(game::FRAMENUM));
            game::UFO2 = game::ACTOR{100, 8, 1};
            sounds->clear();
        });
        c.pause(go + 2005);
        for (std::uint32_t at : {go + 2500, go + 2990}) {
            platform::headless::at_time(at, [] {
                note("paused " + std::to_string(game::FRAMENUM) + " shows " +
                     std::to_string(game::play_paused) + " picture " + picture_id());
            });
        }
        press(go + 3005, c.resume_key);
        platform::headless::at_time(go + 3205, [=] {
            note("after " + std::to_string(game::FRAMENUM) + " over " +
                 std::to_string(game::GAMEOVER));
            for (const std::string& action : sounds->actions())
                if (action.find("ufo") != std::string::npos) note("saucer " + action);
        });
        press(go + 3500, ESCAPE);
        press(go + 3800, ENTER);   // name entry
        press(go + 4300, ESCAPE);  // high-score screen
        press(go + 4800, ESCAPE);  // menu
        return game::run_program();
    });
    ASSERT_EQ(outcome.status, 0);
    const Lines before = lines_with(outcome, "before ");
    const Lines paused = lines_with(outcome, "paused ");
    const Lines after = lines_with(outcome, "after ");
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(paused.size(), 2u);
    ASSERT_EQ(after.size(), 1u);
    const std::uint32_t frames_before = std::stoul(before[0].substr(7));
    const std::uint32_t frames_paused = std::stoul(paused[0].substr(7));
    // The picture does not change while paused, and the game stands still.
    EXPECT_EQ(paused[0], paused[1]);
    EXPECT_NE(paused[0].find(" shows 1 "), std::string::npos) << paused[0];
    EXPECT_LE(frames_paused - frames_before, 1u);
    // 200 ms after the resume the game is 20 frames on, not the paused second's 100
    // frames more simulated back to back.
    const std::uint32_t frames_after = std::stoul(after[0].substr(6));
    EXPECT_GE(frames_after - frames_paused, 19u);
    EXPECT_LE(frames_after - frames_paused, 21u);
    EXPECT_NE(after[0].find(c.game_over_after ? "over 1" : "over 0"), std::string::npos) << after[0];
    const Lines saucer = lines_with(outcome, "saucer ");
    ASSERT_GE(saucer.size(), 2u);
    EXPECT_EQ(saucer[0], "saucer STOP ufo");
    EXPECT_EQ(saucer[1], "saucer RESUME ufo");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Pause,
    ::testing::Values(PauseCase{"P", [](std::uint32_t at) { press(at, P); }, P, false},
                      PauseCase{"PauseKey", [](std::uint32_t at) { press(at, PAUSE); }, PAUSE, false},
                      PauseCase{"FocusLost",
                                [](std::uint32_t at) {
                                    platform::headless::at_time(at, [] { platform::input::focus_lost(); });
                                },
                                P, false},
                      PauseCase{"EscapeEndsTheGame", [](std::uint32_t at) { press(at, P); }, ESCAPE,
                                true}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

}  // namespace
