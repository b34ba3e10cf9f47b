// Hostile asset and score files through the real start-up: each case copies the
// game's own files into a fresh folder, spoils one of them by a recipe, runs the
// program there and checks its exit status and what it printed. Sizes are checked
// before anything is allocated, so every case ends at once whatever its header claims.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "hostile_files.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string err;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs program in dir with args and exactly the environment env; stdout is dropped.
Outcome run(const std::string& program, const std::vector<std::string>& args, const fs::path& dir,
            const std::vector<std::string>& env) {
    const fs::path err_path = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (null < 0 || err < 0 || chdir(dir.c_str()) != 0) _exit(127);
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
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus), read_text(err_path)};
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
    {"RLE8 sheet of 1024 by 1024 that decodes", put("image/quorvax.bmp", hostile::rle8_end_only(1024, 1024)), 1,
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
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, Startup, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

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
