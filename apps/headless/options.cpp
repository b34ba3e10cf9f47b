// Command-line parsing for quorvax-headless. Every value is checked before the run
// starts, so a bad option never leaves a half-made run behind.
#include "apps/headless/options.h"

#include <limits>

#include "apps/headless/numbers.h"

namespace driver {

namespace {

// This is the largest 32-bit value, held as 64-bit so parse_decimal can bound against it. The cast
// back to uint32_t in parse_ms therefore never loses bits.
constexpr std::uint64_t MAX_MS = std::numeric_limits<std::uint32_t>::max();

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// ms is written only on success, so a refused text leaves the caller's value untouched.
bool parse_ms(const std::string& text, std::uint32_t& ms) {
    std::uint64_t value = 0;
    if (!parse_decimal(text, MAX_MS, value)) return false;
    ms = static_cast<std::uint32_t>(value);
    return true;
}

// "MS:PATH"; the time ends at the first colon, the path may hold more of them.
bool parse_shot(const std::string& text, ShotRequest& shot) {
    // Splitting at the first colon turns "1500:shots/a:b.png" into 1500 and "shots/a:b.png".
    // "1500:" is refused because its path would be empty. A failed time still leaves shot.path
    // set, but apply then discards the shot.
    std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon + 1 == text.size()) return false;
    shot.path = text.substr(colon + 1);
    return parse_ms(text.substr(0, colon), shot.ms);
}

// "WxH" with both sides from 1 to MAX_SCREEN_SIDE.
bool parse_size(const std::string& text, int& width, int& height) {
    // The first 'x' splits the two sides, so "640x480" gives 640 and 480. parse_decimal only
    // bounds from above, so the zero test is what refuses "0x480". Neither output is written
    // unless both sides pass.
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    std::uint64_t w = 0, h = 0;
    if (!parse_decimal(text.substr(0, x), MAX_SCREEN_SIDE, w) ||
        !parse_decimal(text.substr(x + 1), MAX_SCREEN_SIDE, h) || w == 0 || h == 0) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Applies one option with its value; returns the problem, or an empty text.
std::string apply(const std::string& name, const std::string& value, Options& options) {
    // apply is reached only for names that takes_value accepts, so its branches and that list must
    // stay in step. A listed name with no branch here would be accepted and silently ignored.
    if (name == "--seed") {
        std::uint64_t seed = 0;
        // The bound is the whole 64-bit range, so any text parse_decimal accepts fits the seed.
        // The message prints that bound in full.
        if (!parse_decimal(value, std::numeric_limits<std::uint64_t>::max(), seed)) {
            return "--seed: " + quoted(value) + " is not a whole number from 0 to " +
                   std::to_string(std::numeric_limits<std::uint64_t>::max());
        }
        options.seed = seed;
    } else if (name == "--keys") {
        options.keys_path = value;
    } else if (name == "--until") {
        std::uint32_t ms = 0;
        if (!parse_ms(value, ms)) {
            return "--until: " + quoted(value) + " is not a time in milliseconds from 0 to " +
                   std::to_string(MAX_MS);
        }
        options.until_ms = ms;
    } else if (name == "--shot") {
        ShotRequest shot;
        if (!parse_shot(value, shot)) {
            return "--shot: " + quoted(value) +
                   " is not MS:PATH (a time in milliseconds, a colon, a file name)";
        }
        // Shots accumulate in command-line order. parse_options exempts --shot from its
        // given-twice check.
        options.shots.push_back(shot);
    } else if (name == "--sound-log") {
        options.sound_log_path = value;
    } else if (name == "--state") {
        options.state_path = value;
    } else if (name == "--scores") {
        options.scores_path = value;
    } else if (name == "--record") {
        options.record_path = value;
    } else if (name == "--replay") {
        options.replay_path = value;
    } else if (name == "--board") {
        if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
            return "--board: " + quoted(value) + " is not an http:// or https:// address";
        }
        options.board_url = value;
    } else if (name == "--screen") {
        // parse_size writes the fields only when both sides are valid. A refused --screen
        // therefore leaves the earlier width and height in place.
        if (!parse_size(value, options.screen_width, options.screen_height)) {
            return "--screen: " + quoted(value) + " is not WxH (each side from 1 to " +
                   std::to_string(MAX_SCREEN_SIDE) + ")";
        }
    }
    return {};
}

// These are the option names that consume the next argument. Every other name except --help and -h
// is refused by parse_options.
bool takes_value(const std::string& name) {
    for (const char* known :
         {"--seed", "--keys", "--until", "--shot", "--sound-log", "--state", "--screen",
          "--scores", "--record", "--replay", "--board"}) {
        if (name == known) return true;
    }
    return false;
}

}  // namespace

// --help only sets a flag and parsing goes on. A later problem is still returned, and main checks
// the problem first, so "--help --bogus" is refused.
std::string parse_options(const std::vector<std::string>& args, Options& options) {
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (!takes_value(name)) {
            // Anything starting with a dash that is not known, such as "-x" or "--Help", is an
            // unknown option. Any other word is an unexpected argument.
            if (name.rfind("-", 0) == 0) return "unknown option " + quoted(name);
            return "unexpected argument " + quoted(name);
        }
        // A following argument that starts with "--" counts as a missing value, so "--keys --until
        // 5" reports that --keys needs a value. A single-dash value such as "-5" still passes
        // here.
        if (i + 1 == args.size() || args[i + 1].rfind("--", 0) == 0) {
            return name + " needs a value";
        }
        // The given-twice check runs before the value is parsed. A second --seed is therefore
        // refused even when its value would also be bad.
        if (name != "--shot") {
            for (const std::string& earlier : seen) {
                if (earlier == name) return name + " is given twice";
            }
            seen.push_back(name);
        }
        // Advancing i consumes the value, so the loop never treats it as an option name.
        std::string problem = apply(name, args[++i], options);
        if (!problem.empty()) return problem;
    }
    // Cross-checks run after the loop, so option order does not matter: "--board U --record F" and
    // "--record F --board U" are judged alike.
    if (!options.board_url.empty() && options.record_path.empty()) return "--board needs --record";
    if (!options.replay_path.empty()) {
        // A replay's seed and input are the journal's.
        for (const char* clash : {"--seed", "--keys", "--record"}) {
            for (const std::string& given : seen) {
                if (given == clash) return std::string("--replay and ") + clash + " do not go together";
            }
        }
    }
    return {};
}

const char* usage() {
    return "usage: quorvax-headless [options]\n"
           "Runs Quorvax on a virtual clock in the current folder (image/, audio/,\n"
           "quorvax_score.dat).\n"
           "  --seed N           random seed instead of the clock reading\n"
           "  --keys FILE        key script: 'MS down VK', 'MS up VK', 'MS close',\n"
           "                     'MS size W H'; blank lines and # comments ignored\n"
           "  --until MS         stop when the virtual clock reaches MS (exit status 3);\n"
           "                     without it a run ends only when the program does, and\n"
           "                     a program left waiting for keys runs for ever\n"
           "  --shot MS:PATH     write the window as shown at MS to a PNG (repeatable)\n"
           "  --sound-log PATH   every sound command, one a line: time, space, command\n"
           "  --state PATH       the game's state as JSON at the end of the run\n"
           "  --scores PATH      the high-score table at the end, as the score file\n"
           "                     would hold it (a replay writes no score file)\n"
           "  --screen WxH       screen size the window is centred on (1920x1080)\n"
           "  --record FILE      write the session's journal to FILE (a new file)\n"
           "  --replay FILE      run the journal FILE instead of a key script and seed;\n"
           "                     stops with status 5 where the replay and the journal\n"
           "                     disagree (a line names the game and frame)\n"
           "  --board URL        send the recorded session to the score board at URL\n"
           "                     after each game that enters the table (queued beside\n"
           "                     the journal in unsent/ until the board takes it)\n"
           "Exit status: the program's own (0, or 1 on an I/O error; 1 also when an\n"
           "output cannot be written), 2 for bad options or files (a bad journal too), 3\n"
           "when --until stopped the run, 5 when a replay disagrees with its journal.\n"
           "SIGTERM, SIGINT and SIGHUP end the run like the close button.\n";
}

}  // namespace driver
