// The shared set-up of the rules' tests. The program runs in an empty folder, so every
// sound channel is silent with length 0: a PLAYWAV sends "status sN length" and then
// "play sN from 0 to 0".
#include "sim_fixture.h"

#include <deque>
#include <optional>

#include "display/display.h"
#include "game/sounds/sounds.h"
#include "platform/sound.h"
#include "sound_names.h"
#include "temp_folder.h"

namespace sim_test {

namespace {

// One queued answer: the value that the next draw asking for exactly this range returns.
struct Scripted {
    std::uint32_t range;
    std::uint32_t value;
};

// Pending scripted answers in the order they were queued. draw takes the earliest entry whose
// range matches, so two values for one range are used in turn while values for other ranges keep
// waiting. TearDown and next_case expect this to be empty.
std::deque<Scripted> script;
std::vector<std::uint32_t> ranges;
// Counter for the unscripted draws of range 11. fresh_wave sets it back to 0, so each wave's first
// such draw returns 0.
std::uint32_t next_column = 0;
std::vector<std::string> commands;
std::vector<std::uint32_t> handles;
std::vector<std::string> start_up;
// Held in an optional so that each test gets a new recorder through emplace, and TearDown can
// destroy it, which unhooks the sound hook.
std::optional<test_support::SoundRecorder> recorder;

// The game's random source while a test runs, installed by fresh_test. It logs every range it is
// asked for, then answers with the first scripted value for that range, or with a fixed default.
std::uint32_t draw(std::uint32_t range) {
    ranges.push_back(range);
    for (auto it = script.begin(); it != script.end(); ++it) {
        if (it->range == range) {
            const std::uint32_t value = it->value;
            script.erase(it);
            return value;
        }
    }
    // Unscripted range-11 draws go 0, 1, ..., 10, 0, and so on. For example, the fourth such draw
    // in a wave returns 3.
    if (range == 11) return next_column++ % 11;
    // Every other unscripted draw returns the top of its range, for example 99 for range 100.
    return range - 1;
}

// Runs the whole test program in a fresh empty folder and opens the game's sounds
// once, as start-up does: a second INITAUDIO would open ten more channels.
class SoundEnvironment : public ::testing::Environment {
public:
    // The observer is set just before INITAUDIO and cleared right after, so start_up holds exactly
    // the commands that opening the sounds sent.
    void SetUp() override {
        // Emplacing the TempFolder enters the new folder as the working directory before the
        // sounds are opened.
        folder.emplace("quorvax_sim");
        platform::sound::set_command_observer([](const std::string& c) { start_up.push_back(c); });
        game::INITAUDIO();
        platform::sound::set_command_observer({});
        handles = {game::WAVINVADER[1], game::WAVINVADER[2], game::WAVINVADER[3],
                   game::WAVINVADER[4], game::WAVFIRE,       game::WAVHIT,
                   game::WAVLOSE,       game::WAVUFO,        game::WAVUFOHIT,
                   game::WAVLIFEUP};
    }

    // Resetting the folder runs its destructor, which goes back to the previous directory and
    // deletes the folder.
    void TearDown() override { folder.reset(); }

private:
    std::optional<test_support::TempFolder> folder;
};

// gtest takes ownership of the environment. The pointer is kept in a namespace-scope constant only
// so that the registration runs during static initialisation, before the tests.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new SoundEnvironment);

}  // namespace

void script_draw(std::uint32_t range, std::uint32_t value) { script.push_back({range, value}); }

const std::vector<std::uint32_t>& draw_ranges() { return ranges; }

// Returns a copy. Outside a SimTest there is no recorder, and the list is empty.
std::vector<std::string> sounds() { return recorder ? recorder->actions() : std::vector<std::string>{}; }

const std::vector<std::string>& sound_commands() { return commands; }

// Clears both logs together, so sounds() and sound_commands() restart from the same point.
void clear_sounds() {
    commands.clear();
    if (recorder) recorder->clear();
}

const std::vector<std::uint32_t>& first_handles() { return handles; }

const std::vector<std::string>& start_up_commands() { return start_up; }

// The whole MSG is reset first, so fields of an earlier message (such as lParam) do not linger.
void message(std::uint32_t code, std::uint32_t key) {
    display::live::MS = display::MSG{};
    display::live::MS.message = code;
    display::live::MS.wParam = key;
}

// Sets state 0 on WALL entries [1..3][1..3][1..4], which is 36 pieces. Index 0 of each dimension
// is not touched.
void clear_shields() {
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            for (int k = 1; k <= 4; ++k) game::WALL[c][r][k].state = 0;
        }
    }
}

// GETINVADERNUM runs after the state change, so the game's count already leaves this invader out.
void remove_invader(std::int32_t column, std::int32_t row) {
    game::INVADER[column][row].state = 0;
    game::GETINVADERNUM();
}

namespace {

// Shots and saucers are emptied before INITPLAY and INITLEVEL run. Setting STARTNUM to WAITFRAME
// and SHIP.state to 1 leaves the cannon already in play.
void fresh_wave() {
    using namespace game;
    next_column = 0;
    BULLETSHIP = ACTOR{};
    for (ACTOR& shot : BULLET) shot = ACTOR{};
    UFO1 = ACTOR{};
    UFO2 = ACTOR{};
    // Clears any key left current by the previous test, so INITPLAY sees no message.
    message(0, 0);
    INITPLAY();
    INITLEVEL();
    STARTNUM = WAITFRAME;
    SHIP.state = 1;
}

// The order matters. The script is emptied and draw installed before fresh_wave, so the wave's own
// draws go through draw and appear in draw_ranges. The command observer and the recorder come
// last, so wave set-up leaves no sounds in the logs.
void fresh_test() {
    script.clear();
    ranges.clear();
    game::set_random_source(draw);
    fresh_wave();
    commands.clear();
    platform::sound::set_command_observer([](const std::string& c) { commands.push_back(c); });
    // emplace destroys any previous recorder first; its destructor clears the hook before the new
    // one sets it, which matters when next_case calls this mid-test.
    recorder.emplace();
}

}  // namespace

// Checking the script before fresh_test clears it reports the case that left scripted draws
// unused.
void next_case() {
    EXPECT_TRUE(script.empty()) << "scripted draws left unused";
    fresh_test();
}

void SimTest::SetUp() { fresh_test(); }

// The hooks are removed before the game's random source is reset. The script check comes last.
void SimTest::TearDown() {
    platform::sound::set_command_observer({});
    recorder.reset();
    game::set_random_source({});
    EXPECT_TRUE(script.empty()) << "scripted draws left unused";
}

}  // namespace sim_test
