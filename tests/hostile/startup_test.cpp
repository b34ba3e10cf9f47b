// Hostile asset and score files through the real start-up: each case copies the
// game's own files into a fresh folder, spoils one of them by a recipe, runs the
// program there and checks its exit status and what it printed. Sizes are checked
// before anything is allocated, so every case ends at once whatever its header claims.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "hostile_files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
    long peak_kb = 0;      // the program's peak resident memory
    double seconds = 0;    // real time from start to end
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Starts program in dir with args and exactly the environment env; stdout is dropped,
// stderr goes to the descriptor err. A file size limit of 0 (no_writes) makes every
// write of the program to a file fail as on a full disk.
pid_t start(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
            const std::vector<std::string>& env, int err, bool no_writes = false) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (no_writes) {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit none{0, 0};
            setrlimit(RLIMIT_FSIZE, &none);
        }
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || chdir(dir.c_str()) != 0) _exit(127);
        dup2(null, 1);
        dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

int wait_status(pid_t pid) {
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Runs program in dir with args and exactly the environment env; stdout is dropped,
// stderr is read through a pipe.
Outcome run(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
            const std::vector<std::string>& env, bool no_writes = false) {
    int ends[2];
    if (pipe(ends) != 0) return {};
    const auto began = std::chrono::steady_clock::now();
    const pid_t pid = start(program, args, dir, env, ends[1], no_writes);
    close(ends[1]);
    Outcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) outcome.err.append(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    close(ends[0]);
    int wstatus = 0;
    rusage usage{};
    wait4(pid, &wstatus, 0, &usage);
    outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
    outcome.peak_kb = usage.ru_maxrss;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return outcome;
}

// The sanitizers' settings pass through, so that the sanitized build checks the runs.
std::vector<std::string> sanitizer_env() {
    std::vector<std::string> env;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    return env;
}

// A folder holding the game's own images and sounds and a key script that presses
// Escape on the menu; removed with its contents.
struct GameFolder {
    fs::path path;
    GameFolder() {
        char pattern[] = "/tmp/quorvax_hostile_XXXXXX";
        path = mkdtemp(pattern);
        for (const char* sub : {"image", "audio"})
            fs::copy(fs::path(QUORVAX_DATA_DIR) / sub, path / sub, fs::copy_options::recursive);
        std::ofstream(path / "keys.txt") << "500 down 27\n";
    }
    ~GameFolder() { fs::remove_all(path); }
    Outcome run_headless() const {
        return run(QUORVAX_HEADLESS, {"--keys", "keys.txt", "--until", "20000"}, path, sanitizer_env());
    }
};

struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    int status;
    std::string message;  // the whole of stderr
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

std::function<void(const fs::path&)> put(const char* file, hostile::Bytes bytes) {
    return [file, bytes](const fs::path& dir) { hostile::write((dir / file).string(), bytes); };
}

hostile::Bytes cut(hostile::Bytes bytes, std::size_t keep) {
    bytes.resize(keep);
    return bytes;
}

const std::string BLANK_ERR = "quorvax: image/blank.bmp: ";
const std::string SHEET_ERR = "quorvax: image/quorvax.bmp: ";

const Case CASES[] = {
    {"the game's own files", [](const fs::path&) {}, 0, ""},
    {"frame image missing", [](const fs::path& d) { fs::remove(d / "image/blank.bmp"); }, 1,
     BLANK_ERR + "cannot open: No such file or directory\n"},
    {"frame image shorter than a header", put("image/blank.bmp", cut(hostile::bmp({}), 20)), 1,
     BLANK_ERR + "file too short for a BMP header\n"},
    {"frame image with its pixels cut off",
     put("image/blank.bmp", cut(hostile::bmp({.width = 192, .height = 192}), 5000)), 1,
     BLANK_ERR + "the file is too short for the 192 by 192 pixels its header gives\n"},
    {"54-byte sheet declaring 2048 by 2048",
     put("image/quorvax.bmp", hostile::bmp({.width = 2048, .height = 2048, .pixel_bytes = 0})), 1,
     SHEET_ERR + "the file is too short for the 2048 by 2048 pixels its header gives\n"},
    {"RLE8 sheet declaring 4096 by 4096", put("image/quorvax.bmp", hostile::rle8_end_only(4096, 4096)), 1,
     SHEET_ERR + "the header's 4096 by 4096 pixels are beyond the limit (a side of at most 4096, "
                 "4194304 pixels in all)\n"},
    {"RLE8 sheet of 1024 by 1024", put("image/quorvax.bmp", hostile::rle8_end_only(1024, 1024)), 1,
     SHEET_ERR + "the pixels cannot be decoded: RLE-compressed BMP images are not supported\n"},
    {"sheet of 1024 by 1024", put("image/quorvax.bmp", hostile::bmp({.width = 1024, .height = 1024, .bits = 1})), 1,
     SHEET_ERR + "a sprite sheet of 1024 by 1024 pixels is beyond the limit of 256 by 256\n"},
    {"frame image 100000 pixels wide", put("image/blank.bmp", hostile::bmp({.width = 100000, .pixel_bytes = 0})), 1,
     BLANK_ERR + "the header's 100000 by 8 pixels are beyond the limit (a side of at most 4096, "
                 "4194304 pixels in all)\n"},
    {"5 by 3 sheet", put("image/quorvax.bmp", hostile::bmp({.width = 5, .height = 3})), 1,
     SHEET_ERR + "a sprite sheet of 5 by 3 pixels is smaller than the 128 by 64 that the sprites are cut from\n"},
    {"sheet one row short", put("image/quorvax.bmp", hostile::bmp({.width = 128, .height = 63})), 1,
     SHEET_ERR + "a sprite sheet of 128 by 63 pixels is smaller than the 128 by 64 that the sprites are cut from\n"},
    {"sheet of an unknown depth", put("image/quorvax.bmp", hostile::bmp({.width = 128, .height = 64, .bits = 7})), 1,
     SHEET_ERR + "the pixels cannot be decoded: 7-bpp BMP images are not supported\n"},
    {"sheet with the OS/2 core header",
     put("image/quorvax.bmp", hostile::bmp({.info_size = 12, .width = 128, .height = 64})), 0, ""},
    {"sound at 1 Hz", put("audio/fire.wav", hostile::wav({.rate = 1, .data_bytes = 4000})), 0, ""},
    {"sound at 2 GHz", put("audio/hit.wav", hostile::wav({.rate = 2000000000, .data_bytes = 200})), 0, ""},
    {"data chunk declaring 4 GB in a small file",
     put("audio/ufo.wav", hostile::wav({.data_bytes = 186, .declared = 0xFFFFFFF0})), 0, ""},
    {"sound of 31 seconds", put("audio/lose.wav", hostile::wav({.rate = 8000, .data_bytes = 248000})), 0, ""},
    {"sound of nine channels", put("audio/1.wav", hostile::wav({.channels = 9, .data_bytes = 900})), 0, ""},
    {"sound file that is empty", put("audio/2.wav", {}), 0, ""},
    {"score file left as a folder of the old temporary name",
     [](const fs::path& d) { fs::create_directory(d / "quorvax_score.dat.tmp"); }, 0, ""},
    {"score file that is a folder", [](const fs::path& d) { fs::create_directory(d / "quorvax_score.dat"); }, 1,
     "quorvax: quorvax_score.dat: cannot read: Is a directory\n"},
};

class Startup : public ::testing::TestWithParam<Case> {};

TEST_P(Startup, StatusAndMessage) {
    const Case& c = GetParam();
    const GameFolder folder;
    c.spoil(folder.path);
    const Outcome outcome = folder.run_headless();
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.err, c.message);
    std::printf("%s: peak %ld KB, %.3f s\n", c.what, outcome.peak_kb, outcome.seconds);
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, Startup, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A key script for one short game: started from the menu, ended with Escape in play,
// name typed and confirmed, then the high-score screen and the menu left with Escape.
std::string short_game(const std::string& name) {
    std::string script = "100 down 13\n120 up 13\n1605 down 27\n1625 up 27\n";
    int at = 1905;
    for (const char c : name) {
        script += std::to_string(at) + " down " + std::to_string(c) + "\n" + std::to_string(at + 20) + " up " +
                  std::to_string(c) + "\n";
        at += 50;
    }
    at += 100;
    for (const int key : {13, 27, 27}) {
        script += std::to_string(at) + " down " + std::to_string(key) + "\n" + std::to_string(at + 20) + " up " +
                  std::to_string(key) + "\n";
        at += 200;
    }
    return script;
}

// How many requests wait for the flock on the file with this inode (the kernel lists
// them in /proc/locks with an arrow).
int lock_waiters(ino_t inode) {
    std::ifstream locks("/proc/locks");
    const std::string file = ":" + std::to_string(inode) + " ";
    int waiters = 0;
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(file) != std::string::npos) ++waiters;
    }
    return waiters;
}

// Two copies of the game on one score file, each entering a name after both have read
// the table: the lock is held here until both wait for it at their save, so the saves
// come one after the other on a table neither started from. Both names stay.
TEST(SharedScoreFile, TwoGamesEnteringNamesKeepBoth) {
    const GameFolder folder;
    std::ofstream(folder.path / "quorvax_score.dat", std::ios::binary) << "0\r\n";
    std::ofstream(folder.path / "a.txt") << short_game("AAA");
    std::ofstream(folder.path / "b.txt") << short_game("BBB");
    const int lock = open((folder.path / "quorvax_score.dat.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    struct stat lock_file {};
    ASSERT_EQ(fstat(lock, &lock_file), 0);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);

    std::vector<pid_t> games;
    for (const char* keys : {"a.txt", "b.txt"})
        games.push_back(start(QUORVAX_HEADLESS, {"--keys", keys, "--until", "20000"}, folder.path, sanitizer_env(), null));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lock_waiters(lock_file.st_ino) < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(lock_waiters(lock_file.st_ino), 2) << "both games wait for the lock at their save";
    close(lock);
    for (const pid_t game : games) EXPECT_EQ(wait_status(game), 0);
    close(null);

    const std::string table = read_text(folder.path / "quorvax_score.dat");
    EXPECT_EQ(table.rfind("2\r\n", 0), 0u) << table;
    EXPECT_NE(table.find("\r\nAAA\r\n"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\nBBB\r\n"), std::string::npos) << table;
}

// A score file that cannot be written: play goes on past the high-score screen to the
// menu, the reason is said once, and the file is left as it was.
TEST(UnwritableScoreFile, PlayGoesOnAndTheReasonIsSaidOnce) {
    struct Case {
        const char* what;
        bool no_writes;
        bool read_only_folder;
        const char* reason;
    };
    const Case cases[] = {
        {"full disk", true, false, "File too large"},
        {"read-only folder", false, true, "Permission denied"},
    };
    for (const Case& c : cases) {
        if (c.read_only_folder && geteuid() == 0) continue;  // root writes into read-only folders
        const GameFolder folder;
        std::ofstream(folder.path / "quorvax_score.dat", std::ios::binary) << "1\n2\nOLD\n50\n";
        std::ofstream(folder.path / "keys.txt") << short_game("NEW");
        if (c.read_only_folder) fs::permissions(folder.path, fs::perms::owner_read | fs::perms::owner_exec);

        const Outcome outcome =
            run(QUORVAX_HEADLESS, {"--keys", "keys.txt", "--until", "20000"}, folder.path, sanitizer_env(), c.no_writes);

        fs::permissions(folder.path, fs::perms::owner_all);
        EXPECT_EQ(outcome.status, 0) << c.what;
        EXPECT_EQ(outcome.err.rfind("quorvax: scores cannot be saved, play goes on: quorvax_score.dat: ", 0), 0u)
            << c.what << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << c.what << ": " << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << c.what << ": " << outcome.err;
        EXPECT_EQ(read_text(folder.path / "quorvax_score.dat"), "1\n2\nOLD\n50\n") << c.what;
    }
}

// Temporaries left by a copy killed between its write and its rename are cleared at
// the next start; one of a copy that still runs (this test) stays, and so does a file
// whose name only looks like one.
TEST(StaleTemporaries, ClearedAtStartWhenTheirProcessHasEnded) {
    const GameFolder folder;
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string stem = "quorvax_score.dat.";
    const std::vector<std::string> gone{stem + std::to_string(ended) + ".tmp", stem + std::to_string(ended) + "-3.tmp"};
    const std::vector<std::string> kept{stem + std::to_string(getpid()) + ".tmp", stem + "backup.tmp", "other.dat.1.tmp"};
    for (const std::string& name : gone) std::ofstream(folder.path / name) << "1\r\n";
    for (const std::string& name : kept) std::ofstream(folder.path / name) << "1\r\n";

    EXPECT_EQ(folder.run_headless().status, 0);

    for (const std::string& name : gone) EXPECT_FALSE(fs::exists(folder.path / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder.path / name)) << name;
}

// A journal asked for at a name where a link stands is refused, not written through.
TEST(JournalLink, ALinkAtTheJournalsNameIsRefused) {
    const GameFolder folder;
    fs::create_symlink(folder.path / "elsewhere.qvj", folder.path / "session.qvj");

    const Outcome outcome = run(QUORVAX_HEADLESS, {"--keys", "keys.txt", "--record", "session.qvj"}, folder.path,
                                sanitizer_env());

    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.err.find("session.qvj"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(folder.path / "elsewhere.qvj"));
}

struct SettingsCase {
    const char* what;
    std::function<void(const fs::path&)> write;  // writes the settings file at this path
    std::string problem;                         // what the game says of it
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.what; }

std::function<void(const fs::path&)> settings_text(std::string text) {
    return [text](const fs::path& path) { std::ofstream(path, std::ios::binary) << text; };
}

// A file of this size whose first bytes are text and the rest zeros (sparse, so that
// a test of a large file costs no disk).
std::function<void(const fs::path&)> settings_of_size(std::string text, std::uintmax_t size) {
    return [text, size](const fs::path& path) {
        std::ofstream(path, std::ios::binary) << text;
        fs::resize_file(path, size);
    };
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

const SettingsCase SETTINGS_CASES[] = {
    {"a comment of 200 KB", settings_text("# " + std::string(200 * 1024, 'x') + "\n"),
     "the file is larger than 64 KB"},
    {"a value of 100 MB", settings_of_size("[keys]\nleft = \"", 100u << 20), "the file is larger than 64 KB"},
    {"arrays 30,000 deep", settings_text("a = " + repeated("[", 30000) + repeated("]", 30000) + "\n"),
     "line 1 nests deeper than 8 levels"},
    {"inline tables 12,000 deep", settings_text("a = " + repeated("{b=", 12000) + "1" + repeated("}", 12000) + "\n"),
     "line 1 nests deeper than 8 levels"},
    {"a dotted key 30,000 deep", settings_text("[sound]\n" + repeated("a.", 30000) + "b = 1\n"),
     "line 2 nests deeper than 8 levels"},
    {"a byte that is not UTF-8", settings_text("[sound]\n# caf\xE9\nvolume = 50\n"), "line 2 is not UTF-8 text"},
    {"a non-ASCII character after a number", settings_text("a = 1\xC2\xA1"),
     "line 1 is not TOML: Error while parsing decimal integer: expected digit, saw '\xC2\xA1'"},
    {"a NUL in a table header", settings_text(std::string("[a\0b]\n", 6)),
     "line 1 is not TOML: Error while parsing table header: expected ']', saw '\\u0000'"},
    {"a value quoted short", settings_text("[keys]\nleft = \"" + std::string(60000, 'L') + "\"\n"),
     "[keys] left = '" + std::string(39, 'L') + "...: not a setting"},
};

class HostileSettings : public ::testing::TestWithParam<SettingsCase> {};

// The desktop game reads its settings before it looks for a display: with none, it
// stops after saying what it made of the file. Every hostile file is refused by name,
// at once and in little memory, and the file is left as it was.
TEST_P(HostileSettings, RefusedByNameAndLeftAlone) {
    const SettingsCase& c = GetParam();
    const GameFolder folder;
    const fs::path file = folder.path / "config" / "quorvax" / "settings.toml";
    fs::create_directories(file.parent_path());
    c.write(file);
    const auto size = fs::file_size(file);
    std::vector<std::string> env = sanitizer_env();
    env.push_back("XDG_RUNTIME_DIR=" + folder.path.string());
    env.push_back("XDG_CONFIG_HOME=" + (folder.path / "config").string());

    const Outcome outcome = run(QUORVAX_DESKTOP, {}, folder.path, env);

    EXPECT_EQ(outcome.status, 1);
    const std::string named = "quorvax: " + file.string() + ": " + c.problem;
    EXPECT_EQ(outcome.err.find(named), 0u) << outcome.err;
    EXPECT_LT(outcome.err.size(), 1000u) << "a short excerpt at most";
    EXPECT_EQ(fs::file_size(file), size);
    std::printf("%s: peak %ld KB, %.3f s\n", c.what, outcome.peak_kb, outcome.seconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSettings, ::testing::ValuesIn(SETTINGS_CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// --help names every key the game takes, Pause among them.
TEST(DesktopHelp, ListsThePauseKey) {
    std::FILE* help = popen((std::string(QUORVAX_DESKTOP) + " --help").c_str(), "r");
    ASSERT_NE(help, nullptr);
    std::string text;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, help)) > 0;) text.append(buffer, n);
    EXPECT_EQ(pclose(help), 0);
    EXPECT_NE(text.find("P or Pause pauses"), std::string::npos) << text;
}

// The desktop game with no display server: it says so and stops, and the failed
// search for a sound device on the way prints nothing.
TEST(DesktopStartup, NoDisplayStopsWithOneLine) {
    const GameFolder folder;
    std::vector<std::string> env = sanitizer_env();
    env.push_back("XDG_RUNTIME_DIR=" + folder.path.string());
    const Outcome outcome = run(QUORVAX_DESKTOP, {}, folder.path, env);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "quorvax: cannot open the display: no display server found (DISPLAY and WAYLAND_DISPLAY "
              "name none that answers)\n");
}

}  // namespace
