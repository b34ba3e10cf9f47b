// Where the player's files go: on Linux by the XDG rules (a variable unset, empty or
// relative means its default; the Pictures folder from user-dirs.dirs), on Windows in
// %APPDATA%\quorvax unless portable.txt stands beside the executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
// One way XDG_DATA_HOME and XDG_CONFIG_HOME can stand, and whether the folders should then fall
// back to their defaults under HOME.
struct XdgCase {
    const char* what;
    std::optional<std::string> value;  // nullopt: unset
    bool default_used;
};

const XdgCase XDG_CASES[] = {
    {"unset", std::nullopt, true},
    {"empty", "", true},
    {"relative", "share", true},
    {"absolute", "/ABSOLUTE", false},
};

// HOME points at a temporary folder, so both the defaults and the created folders land there.
TEST(Folders, XdgVariablesUnsetEmptyOrRelativeMeanTheDefault) {
    test_support::TempFolder home("quorvax-folders");
    const test_support::ScopedEnv home_env("HOME", home.path().string());
    for (const XdgCase& c : XDG_CASES) {
        // Only the absolute case sets the variables to real folders inside the temporary home;
        // "/ABSOLUTE" itself is never used. The other cases pass their literal value: "" or
        // "share".
        const std::string data = c.value && !c.default_used ? (home.path() / "data").string() : c.value.value_or("");
        const std::string config = c.value && !c.default_used ? (home.path() / "config").string() : c.value.value_or("");
        const test_support::ScopedEnv data_env("XDG_DATA_HOME", data);
        const test_support::ScopedEnv config_env("XDG_CONFIG_HOME", config);
        // ScopedEnv takes a string, so the unset case first sets "" and then removes both
        // variables.
        if (!c.value) {
            unsetenv("XDG_DATA_HOME");
            unsetenv("XDG_CONFIG_HOME");
        }
        std::string problem;
        // The returned folder ends in a slash and must exist after the call, so player_data_folder
        // creates it; trouble would show in problem.
        const std::string player = platform::player_data_folder(problem);
        EXPECT_EQ(problem, "") << c.what;
        EXPECT_EQ(player, c.default_used ? home.path().string() + "/.local/share/quorvax/" : data + "/quorvax/") << c.what;
        EXPECT_TRUE(fs::is_directory(player)) << c.what;
        // For the config folder only the path is checked, not whether it exists.
        EXPECT_EQ(platform::player_config_folder(),
                  c.default_used ? home.path().string() + "/.config/quorvax/" : config + "/quorvax/")
            << c.what;
    }
}

// The empty XDG_CONFIG_HOME makes user-dirs.dirs come from HOME/.config. XDG_PICTURES_DIR is set
// only so that it can be unset.
TEST(Folders, PicturesFromUserDirsWhenTheVariableIsUnset) {
    test_support::TempFolder home("quorvax-folders");
    const std::string h = home.path().string();
    const test_support::ScopedEnv home_env("HOME", h);
    const test_support::ScopedEnv config_env("XDG_CONFIG_HOME", "");
    const test_support::ScopedEnv data_env("XDG_DATA_HOME", "");
    const test_support::ScopedEnv pictures_env("XDG_PICTURES_DIR", "");
    unsetenv("XDG_PICTURES_DIR");
    // The loop's ofstream does not create folders, so .config has to exist first.
    fs::create_directories(home.path() / ".config");
    struct Case {
        const char* what;
        std::string line;
        std::string folder;
    } cases[] = {
        {"under $HOME", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", h + "/Bilder/"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures/"},
        {"unquoted, not as the tools write it", "XDG_PICTURES_DIR=$HOME/Bilder", h + "/.local/share/quorvax/"},
        {"relative", "XDG_PICTURES_DIR=\"Bilder\"", h + "/.local/share/quorvax/"},
        {"another folder only", "XDG_MUSIC_DIR=\"$HOME/Musik\"", h + "/.local/share/quorvax/"},
    };
    // Only a quoted value that starts with $HOME/ or / is taken. An unquoted, relative or absent
    // entry falls back to the player's data folder.
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                                 << c.line << "\n";
        EXPECT_EQ(platform::player_pictures_folder(), c.folder) << c.what;
    }
    // A set variable wins over the file, and its value gets a trailing slash.
    const test_support::ScopedEnv set_env("XDG_PICTURES_DIR", "/from/the/variable");
    EXPECT_EQ(platform::player_pictures_folder(), "/from/the/variable/");
}
#else
// A copy on a stick keeps its player's files beside the executable; any other copy,
// wherever it was started from, in %APPDATA%\quorvax.
TEST(Folders, PortableTxtBesideTheExecutableKeepsThePlayersFilesThere) {
    test_support::TempFolder appdata("quorvax-folders");
    const test_support::ScopedEnv appdata_env("APPDATA", appdata.path().string());
    const std::string executable = platform::executable_folder();
    ASSERT_FALSE(executable.empty());
    std::string problem;
    EXPECT_EQ(platform::player_data_folder(problem), appdata.path().string() + "\\quorvax\\");

    const fs::path marker = fs::path(executable) / "portable.txt";
    // An empty portable.txt is enough. The test writes into the executable's own folder and
    // removes the marker at the end, so later tests see a non-portable copy.
    std::ofstream(marker) << "";
    EXPECT_EQ(platform::player_data_folder(problem), executable);
    EXPECT_EQ(platform::player_config_folder(), executable);
    fs::remove(marker);
}
#endif

}  // namespace
