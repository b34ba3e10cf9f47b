// The settings file: what reads, what is reported and left at its default, the text
// written, and a save that is complete or leaves the old file alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/settings.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

using platform::desktop::Settings;

// Where the player's settings folder comes from.
#ifdef _WIN32
constexpr char CONFIG_HOME[] = "APPDATA";
#else
constexpr char CONFIG_HOME[] = "XDG_CONFIG_HOME";
#endif

std::string read_file(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool same(const Settings& a, const Settings& b) {
    return a.fullscreen == b.fullscreen && a.whole_number_scaling == b.whole_number_scaling &&
           a.volume == b.volume && a.mute == b.mute && a.left == b.left && a.right == b.right &&
           a.fire == b.fire && a.enter == b.enter && a.escape == b.escape && a.gamepad == b.gamepad &&
           a.window == b.window && a.board_url == b.board_url;
}

TEST(Settings, EveryValueReadsAndTheWrittenTextReadsBackTheSame) {
    const auto read = platform::desktop::parse_settings(
        "[display]\nfullscreen = true\nwhole_number_scaling = true\n"
        "# a comment\n[sound]\nvolume = 35\nmute = true\n"
        "[keys]\nleft = \"a\"\nright = \"D\"\nfire = \"Up\"\nenter = \"f5\"\nescape = \"Backspace\"\n"
        "[gamepad]\nenabled = false\n[board]\nurl = \"https://board.example:8090/scores?x=1\"\n"
        "[window]\nx = -1200\ny = 40\nwidth = 768\nheight = 700\n");
    EXPECT_TRUE(read.problems.empty());
    Settings expected;
    expected.fullscreen = expected.whole_number_scaling = expected.mute = true;
    expected.volume = 35;
    expected.left = 'A';
    expected.right = 'D';
    expected.fire = 38;
    expected.enter = 116;
    expected.escape = 8;
    expected.gamepad = false;
    expected.window = {-1200, 40, 768, 700};
    expected.board_url = "https://board.example:8090/scores?x=1";
    EXPECT_TRUE(same(read.settings, expected));

    const auto again = platform::desktop::parse_settings(platform::desktop::format_settings(expected));
    EXPECT_TRUE(again.problems.empty());
    EXPECT_TRUE(same(again.settings, expected));
}

TEST(Settings, WhatCannotBeReadIsReportedAndKeepsItsDefault) {
    struct Case {
        const char* text;
        const char* named;  // the report names it
    };
    const Case cases[] = {
        {"[sound]\nvolume = 101\n", "[sound] volume = 101"},
        {"[sound]\nvolume = -1\n", "volume = -1"},
        {"[sound]\nvolume = \"loud\"\n", "volume = 'loud'"},
        {"[sound]\nvolume = 50.5\n", "volume = 50.5"},
        {"[display]\nfullscreen = \"yes\"\n", "fullscreen = 'yes'"},
        {"[window]\nwidth = 0\n", "[window] width = 0"},
        {"[window]\nx = 1000001\n", "[window] x = 1000001"},
        {"[window]\nheight = 1.5\n", "[window] height = 1.5"},
        {"[keys]\nfire = \"Space Bar\"\n", "fire = 'Space Bar'"},
        {"[keys]\nleft = \"F13\"\n", "left = 'F13'"},
        {"[keys]\nleft = 37\n", "left = 37"},
        {"[display]\nbrightness = 3\n", "[display] brightness"},
        {"fullscreen = true\n", "fullscreen"},  // outside its table
        {"[display\nfullscreen = true\n", "line 1"},
        {"[sound]\nvolume = loud\n", "line 2"},  // not TOML: no value reads
        {"[sound]\nvolume = 1\nvolume = 2\n", "line 3"},
        // Only a web address is sent anything, and only one written back as it was read.
        {"[board]\nurl = \"ftp://board.example\"\n", "url = 'ftp://board.example'"},
        {"[board]\nurl = \"board.example\"\n", "url = 'board.example'"},
        {"[board]\nurl = \"http://a b\"\n", "url = 'http://a b'"},
        {"[board]\nurl = \"http://a\\\"b\"\n", "[board] url"},
        {"[board]\nurl = \"http://a\\nb\"\n", "[board] url"},
        {"[board]\nurl = 8090\n", "url = 8090"},
    };
    for (const Case& c : cases) {
        const auto read = platform::desktop::parse_settings(c.text);
        std::string said;
        for (const std::string& problem : read.problems) said += problem + "\n";
        EXPECT_NE(said.find(c.named), std::string::npos) << c.text << " gave " << said;
        EXPECT_TRUE(same(read.settings, Settings{})) << c.text;
    }
}

TEST(Settings, SavedWholeAndLoadedBackAMissingFileGivesDefaults) {
    test_support::TempFolder folder("quorvax-settings");
    const std::string path = (folder.path() / "config" / "quorvax" / "settings.toml").string();
    auto missing = platform::desktop::load_settings(path);
    EXPECT_TRUE(missing.problems.empty());
    EXPECT_TRUE(same(missing.settings, Settings{}));

    Settings changed;
    changed.mute = true;
    changed.volume = 60;
    ASSERT_TRUE(platform::desktop::save_settings(path, changed));
    const auto loaded = platform::desktop::load_settings(path);
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_TRUE(same(loaded.settings, changed));
    // Nothing but the file is left in its folder (the temporary was renamed).
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path() / "config" / "quorvax")) ++entries;
    EXPECT_EQ(entries, 1);
}

// A folder stands where the file should: the save fails and leaves nothing behind.
TEST(Settings, ASaveThatCannotBeMadeLeavesNoTemporary) {
    test_support::TempFolder folder("quorvax-settings");
    const std::string path = (folder.path() / "settings.toml").string();
    std::filesystem::create_directories(folder.path() / "settings.toml" / "inside");
    EXPECT_FALSE(platform::desktop::save_settings(path, Settings{}));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "settings.toml" / "inside"));
}

// The player's file at start: a clean file is written back when the game changes a
// setting; a file with a bad line is reported and never overwritten.
TEST(Settings, StartWritesBackOnlyAFileThatReadCleanly) {
    test_support::TempFolder folder("quorvax-settings");
    const test_support::ScopedEnv config(CONFIG_HOME, folder.path().string());
    const std::string path = (folder.path() / "quorvax" / "settings.toml").string();
    std::filesystem::create_directories(folder.path() / "quorvax");

    const std::string broken = "[sound]\nvolume = 11.5\nmute = false\n";
    std::ofstream(path) << broken;
    testing::internal::CaptureStderr();
    platform::desktop::start();
    platform::desktop::toggle_mute();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("volume = 11.5"), std::string::npos) << said;
    EXPECT_NE(said.find("left as it is"), std::string::npos) << said;
    EXPECT_EQ(read_file(path), broken);
    EXPECT_TRUE(platform::desktop::current().mute);  // the game still mutes

    std::ofstream(path) << "[sound]\nvolume = 80\n";
    platform::desktop::start();
    platform::desktop::toggle_mute();
    const auto written = platform::desktop::load_settings(path);
    EXPECT_TRUE(written.problems.empty());
    EXPECT_TRUE(written.settings.mute);
    EXPECT_EQ(written.settings.volume, 80);
    // A replayed session's mute is not the player's choice: the file stays.
    platform::desktop::toggle_mute(false);
    EXPECT_FALSE(platform::desktop::current().mute);
    EXPECT_TRUE(platform::desktop::load_settings(path).settings.mute);
}

// Text refused whole before the parser sees it: one problem, every default kept. The
// UTF-8 cases are the forms a hand-made check gets wrong.
TEST(Settings, TextRefusedBeforeParsing) {
    struct Case {
        const char* what;
        std::string text;
        std::string problem;  // empty: the text is taken
    };
    const std::string volume = "[sound]\nvolume = 50\n";
    const Case cases[] = {
        {"64 KB exactly", volume + "#" + std::string(64 * 1024 - volume.size() - 2, 'x') + "\n", ""},
        {"a byte more than 64 KB", volume + "#" + std::string(64 * 1024 - volume.size() - 1, 'x') + "\n",
         "the file is larger than 64 KB"},
        {"two-, three- and four-byte characters", volume + "# \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE \xF4\x8F\xBF\xBF\n", ""},
        {"a stray continuation byte", volume + "# \x80\n", "line 3 is not UTF-8 text"},
        {"an overlong slash", volume + "# \xC0\xAF\n", "line 3 is not UTF-8 text"},
        {"an overlong three-byte form", volume + "# \xE0\x80\xAF\n", "line 3 is not UTF-8 text"},
        {"a surrogate", volume + "# \xED\xA0\x80\n", "line 3 is not UTF-8 text"},
        {"beyond U+10FFFF", volume + "# \xF4\x90\x80\x80\n", "line 3 is not UTF-8 text"},
        {"a character cut off at the end", volume + "# \xE2\x82", "line 3 is not UTF-8 text"},
        {"eight levels", "a = [[[[[[[[1]]]]]]]]\n", ""},
        {"nine levels", "a = [[[[[[[[[1]]]]]]]]]\n", "line 1 nests deeper than 8 levels"},
        {"brackets and dots in strings and comments do not count",
         "a = \"[[[[[[[[[.....\" # [[[[[[[[[.......\nb = '''\n[[[[[[[[[\n'''\nc = \"\\\"[[[[[[[[[\"\n", ""},
        {"the line of a deep dotted key", "\n\n[a.b.c.d]\ne.f.g.h.i.j.k.l.m.n = 1\n", "line 4 nests deeper than 8 levels"},
    };
    for (const Case& c : cases) {
        const auto read = platform::desktop::parse_settings(c.text);
        if (c.problem.empty()) {
            for (const std::string& problem : read.problems) {
                EXPECT_EQ(problem.find("UTF-8"), std::string::npos) << c.what << ": " << problem;
                EXPECT_EQ(problem.find("deeper"), std::string::npos) << c.what << ": " << problem;
                EXPECT_EQ(problem.find("larger"), std::string::npos) << c.what << ": " << problem;
            }
        } else {
            EXPECT_EQ(read.problems, std::vector<std::string>{c.problem}) << c.what;
            EXPECT_TRUE(same(read.settings, Settings{})) << c.what;
        }
    }
}

// Another copy of the game (or the player, by hand) changed the file after this copy
// read it: a change made here is written into the file as it is now, and nothing else
// in it changes.
TEST(Settings, AChangeIsMergedIntoTheFileAsItIsNow) {
    test_support::TempFolder folder("quorvax-settings");
    const test_support::ScopedEnv config(CONFIG_HOME, folder.path().string());
    const std::string path = (folder.path() / "quorvax" / "settings.toml").string();
    std::filesystem::create_directories(folder.path() / "quorvax");
    std::ofstream(path) << "[sound]\nvolume = 80\n";
    platform::desktop::start();

    std::ofstream(path) << "[sound]\nvolume = 30\n[display]\nfullscreen = true\n[keys]\nleft = \"A\"\n";
    platform::desktop::toggle_mute();

    const auto written = platform::desktop::load_settings(path);
    EXPECT_TRUE(written.problems.empty());
    EXPECT_TRUE(written.settings.mute);
    EXPECT_EQ(written.settings.volume, 30);
    EXPECT_TRUE(written.settings.fullscreen);
    EXPECT_EQ(written.settings.left, static_cast<std::uint32_t>('A'));

    // Spoiled meanwhile: left as it is, and said.
    std::ofstream(path) << "[sound]\nvolume = loud\n";
    testing::internal::CaptureStderr();
    platform::desktop::toggle_mute();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the change is not saved"), std::string::npos) << said;
    EXPECT_EQ(read_file(path), "[sound]\nvolume = loud\n");
}

// The gamepad setting is offered only where the backend takes gamepads: the headless
// backend has none, so its saves leave it out.
TEST(Settings, TheGamepadTableFollowsTheBackend) {
    EXPECT_NE(platform::desktop::format_settings(Settings{}, true).find("[gamepad]\nenabled = true\n"), std::string::npos);
    EXPECT_EQ(platform::desktop::format_settings(Settings{}, false).find("gamepad"), std::string::npos);

    test_support::TempFolder folder("quorvax-settings");
    const std::string path = (folder.path() / "settings.toml").string();
    ASSERT_TRUE(platform::desktop::save_settings(path, Settings{}));
    EXPECT_EQ(read_file(path).find("gamepad"), std::string::npos);
    EXPECT_TRUE(platform::desktop::load_settings(path).problems.empty());
}

}  // namespace
