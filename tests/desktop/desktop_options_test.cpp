// The desktop game's command line: what each form gives, and the problem that refuses
// each wrong one (the program then says it with its usage and ends with status 2).
#include <gtest/gtest.h>

#include "apps/desktop_options.h"

namespace {

using desktop_options::Options;
using desktop_options::parse;

// Each case lists every Options field it expects. An empty problem means parse accepted the line.
TEST(DesktopOptions, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        bool help, version;
        std::string replay;
        // Stays nullopt unless --fullscreen or --windowed is given, so "no choice" is kept apart
        // from an explicit --windowed.
        std::optional<bool> fullscreen;
        // 0 means no --scale was given. The "02" case shows that leading zeros are read as the
        // number they spell.
        int scale;
    };
    // The last case shows that the word after --replay is taken whole even when it looks like an
    // option, so "--scale" becomes the journal name there.
    const Case cases[] = {
        {{}, false, false, "", std::nullopt, 0},
        {{"--help"}, true, false, "", std::nullopt, 0},
        {{"--version"}, false, true, "", std::nullopt, 0},
        {{"--fullscreen"}, false, false, "", true, 0},
        {{"--windowed"}, false, false, "", false, 0},
        {{"--scale", "1"}, false, false, "", std::nullopt, 1},
        {{"--scale", "16"}, false, false, "", std::nullopt, 16},
        {{"--scale", "02"}, false, false, "", std::nullopt, 2},
        {{"--replay", "a.qjl", "--windowed", "--scale", "3"}, false, false, "a.qjl", false, 3},
        {{"--scale", "2", "--fullscreen", "--replay", "--scale"}, false, false, "--scale", true, 2},
    };
    for (const Case& c : cases) {
        const Options got = parse(c.args);
        // A failure names only the first argument, or "(none)" for an empty command line.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0] + " ...";
        EXPECT_EQ(got.problem, "") << shown;
        EXPECT_EQ(got.help, c.help) << shown;
        EXPECT_EQ(got.version, c.version) << shown;
        EXPECT_EQ(got.replay, c.replay) << shown;
        EXPECT_EQ(got.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(got.scale, c.scale) << shown;
    }
}

// Each refused line must give exactly this message. A --scale with no following word says it
// "needs" a value, while an empty word is quoted as not a number; --replay treats a missing and an
// empty file the same.
TEST(DesktopOptions, WrongCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    // A sign, a fraction, a leading space, an empty value and a 20-digit value that overflows an
    // int all give the same range message as 0 and 17.
    const Case cases[] = {
        {{"--scale"}, "--scale needs a whole number from 1 to 16"},
        {{"--scale", "0"}, "--scale '0' is not a whole number from 1 to 16"},
        {{"--scale", "17"}, "--scale '17' is not a whole number from 1 to 16"},
        {{"--scale", "-2"}, "--scale '-2' is not a whole number from 1 to 16"},
        {{"--scale", "2.5"}, "--scale '2.5' is not a whole number from 1 to 16"},
        {{"--scale", " 2"}, "--scale ' 2' is not a whole number from 1 to 16"},
        {{"--scale", ""}, "--scale '' is not a whole number from 1 to 16"},
        {{"--scale", "99999999999999999999"}, "--scale '99999999999999999999' is not a whole number from 1 to 16"},
        {{"--scale", "2", "--scale", "3"}, "--scale is given twice"},
        {{"--fullscreen", "--windowed"}, "--fullscreen and --windowed are given together or twice"},
        {{"--windowed", "--windowed"}, "--fullscreen and --windowed are given together or twice"},
        {{"--replay"}, "--replay needs a journal file"},
        {{"--replay", ""}, "--replay needs a journal file"},
        {{"--replay", "a", "--replay", "b"}, "--replay is given twice"},
        {{"--help", "--fullscreen"}, "--help takes no other option"},
        {{"--windowed", "--version"}, "--version takes no other option"},
        {{"--full"}, "unknown option '--full'"},
        {{"-f"}, "unknown option '-f'"},
        {{"game.qjl"}, "unknown option 'game.qjl'"},
    };
    // Every case here has at least one argument, so args[0] always exists.
    for (const Case& c : cases) EXPECT_EQ(parse(c.args).problem, c.problem) << c.args[0];
}

}  // namespace
