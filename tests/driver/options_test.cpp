// Command-line parsing of quorvax-headless: accepted forms and every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/headless/options.h"

namespace {

using Args = std::vector<std::string>;

TEST(Options, DefaultsWithoutArguments) {
    driver::Options options;
    // parse_options reports a problem as text, and an empty string means the arguments were
    // accepted.
    EXPECT_EQ(driver::parse_options({}, options), "");
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_FALSE(options.until_ms.has_value());
    EXPECT_TRUE(options.keys_path.empty());
    EXPECT_TRUE(options.shots.empty());
    // With no --screen, the size defaults to 1920 by 1080.
    EXPECT_EQ(options.screen_width, 1920);
    EXPECT_EQ(options.screen_height, 1080);
}

// Each option takes the argument after it as its value. --seed is given 2^64-1 and --until 2^32-1,
// the largest values each accepts.
TEST(Options, EveryOptionTakesItsValue) {
    driver::Options options;
    Args args = {"--seed", "18446744073709551615", "--keys", "k.txt", "--until", "4294967295",
                 "--shot", "10:a.png", "--shot", "0:dir/b:c.png", "--sound-log", "s.log",
                 "--state", "st.json", "--screen", "1366x768", "--scores", "t.dat",
                 "--record", "j.qvj"};
    ASSERT_EQ(driver::parse_options(args, options), "");
    EXPECT_EQ(options.seed, 18446744073709551615ULL);
    EXPECT_EQ(options.keys_path, "k.txt");
    EXPECT_EQ(options.until_ms, 4294967295U);
    ASSERT_EQ(options.shots.size(), 2U);
    EXPECT_EQ(options.shots[0].ms, 10U);
    EXPECT_EQ(options.shots[0].path, "a.png");
    EXPECT_EQ(options.shots[1].ms, 0U);
    EXPECT_EQ(options.shots[1].path, "dir/b:c.png");  // the time ends at the first colon
    EXPECT_EQ(options.sound_log_path, "s.log");
    EXPECT_EQ(options.state_path, "st.json");
    EXPECT_EQ(options.screen_width, 1366);
    EXPECT_EQ(options.screen_height, 768);
    EXPECT_EQ(options.scores_path, "t.dat");
    EXPECT_EQ(options.record_path, "j.qvj");
}

// The long and short help forms both set help and still report no problem.
TEST(Options, HelpIsNoted) {
    for (const char* flag : {"--help", "-h"}) {
        driver::Options options;
        EXPECT_EQ(driver::parse_options({flag}, options), "");
        EXPECT_TRUE(options.help) << flag;
    }
}

// Pairs an argument list with the exact message parse_options must return for it.
struct Refusal {
    Args args;
    std::string problem;
};

TEST(Options, BadArgumentsAreRefusedWithTheirProblem) {
    // Each number is refused one past its limit: 2^64 for --seed, 2^32 for --until and 16385 for a
    // screen side. Zero is also refused for a side. "--keys --seed 1" shows that an argument
    // starting with "--" is not taken as a value. The --replay conflicts are refused whichever
    // option comes first.
    const Refusal cases[] = {
        {{"--speed", "3"}, "unknown option \"--speed\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"keys.txt"}, "unexpected argument \"keys.txt\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--keys", "--seed", "1"}, "--keys needs a value"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed: \"18446744073709551616\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "12x"}, "--seed: \"12x\" is not a whole number from 0 to 18446744073709551615"},
        {{"--until", "4294967296"},
         "--until: \"4294967296\" is not a time in milliseconds from 0 to 4294967295"},
        {{"--until", ""}, "--until: \"\" is not a time in milliseconds from 0 to 4294967295"},
        {{"--shot", "a.png"},
         "--shot: \"a.png\" is not MS:PATH (a time in milliseconds, a colon, a file name)"},
        {{"--shot", "10:"}, "--shot: \"10:\" is not MS:PATH (a time in milliseconds, a colon, a file name)"},
        {{"--shot", ":a.png"},
         "--shot: \":a.png\" is not MS:PATH (a time in milliseconds, a colon, a file name)"},
        {{"--shot", "1s:a.png"},
         "--shot: \"1s:a.png\" is not MS:PATH (a time in milliseconds, a colon, a file name)"},
        {{"--screen", "1920"}, "--screen: \"1920\" is not WxH (each side from 1 to 16384)"},
        {{"--screen", "0x100"}, "--screen: \"0x100\" is not WxH (each side from 1 to 16384)"},
        {{"--screen", "100x16385"}, "--screen: \"100x16385\" is not WxH (each side from 1 to 16384)"},
        {{"--screen", "10x10x10"}, "--screen: \"10x10x10\" is not WxH (each side from 1 to 16384)"},
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        {{"--state", "a", "--state", "b"}, "--state is given twice"},
        {{"--replay", "j.qvj", "--seed", "1"}, "--replay and --seed do not go together"},
        {{"--keys", "k.txt", "--replay", "j.qvj"}, "--replay and --keys do not go together"},
        {{"--replay", "j.qvj", "--record", "k.qvj"}, "--replay and --record do not go together"},
    };
    // Each case parses into a fresh Options, so repeated options can only come from its own
    // argument list.
    for (const Refusal& c : cases) {
        driver::Options options;
        // Every case has at least one argument, so c.args[0] is valid and names the failing case.
        EXPECT_EQ(driver::parse_options(c.args, options), c.problem) << c.args[0];
    }
}

// Both ends of the side range are inclusive: 16384 is accepted for the width and 1 for the height.
TEST(Options, LargestScreenIsAccepted) {
    driver::Options options;
    ASSERT_EQ(driver::parse_options({"--screen", "16384x1"}, options), "");
    EXPECT_EQ(options.screen_width, driver::MAX_SCREEN_SIDE);
    EXPECT_EQ(options.screen_height, 1);
}

}  // namespace
