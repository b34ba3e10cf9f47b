// The settings in effect, mute, full screen and screenshots.
#include "platform/desktop/comforts.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/backend.h"
#include "platform/mixer.h"
#include "platform/new_file.h"
#include "platform/paths.h"
#include "platform/png_write.h"
#include "platform/window.h"

namespace platform::desktop {

namespace {

struct State {
    Settings settings;
    SaveChange save;
};
State state;

// Keeps one change the player made; a save that fails says why on stderr, and the game
// goes on.
void write_back_change(const std::function<void(Settings&)>& change) {
    if (state.save) state.save(change);
}

std::string time_stamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
    char with_millis[40];
    std::snprintf(with_millis, sizeof with_millis, "%s.%03d", text, static_cast<int>(millis));
    return with_millis;
}

}  // namespace

void use(const Settings& settings, SaveChange save) { state = State{settings, std::move(save)}; }

void apply_keys() {
    const Settings& s = state.settings;
    window::choose_keys({{s.left, 37}, {s.right, 39}, {s.fire, 32}, {s.enter, 13}, {s.escape, 27}});
}

void apply_volume() {
    backend::audio_lock();
    mixer::set_volume(state.settings.mute ? 0 : state.settings.volume);
    backend::audio_unlock();
}

void window_opened() {
    if (state.settings.fullscreen) backend::set_fullscreen(true);
    if (state.settings.gamepad) backend::use_gamepads();
}

const Settings& current() { return state.settings; }

void toggle_fullscreen() {
    state.settings.fullscreen = !state.settings.fullscreen;
    backend::set_fullscreen(state.settings.fullscreen);
    write_back_change([on = state.settings.fullscreen](Settings& s) { s.fullscreen = on; });
}

void toggle_mute(bool write_back) {
    state.settings.mute = !state.settings.mute;
    apply_volume();
    if (write_back) write_back_change([on = state.settings.mute](Settings& s) { s.mute = on; });
}

namespace {

bool screenshot_wanted = false;

// The picture's writing, with what is shown over the window left out.
std::string write_screenshot(const Surface* picture) {
    if (picture == nullptr) return "";
    const std::string folder = player_pictures_folder();
    if (folder.empty()) {
        std::fprintf(stderr, "quorvax: screenshot: no folder to write it to\n");
        return "";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Made new, numbered when the name is taken, never through a link planted there.
    std::string path, problem;
    std::FILE* file =
        create_numbered_file(folder, "quorvax_" + time_stamp(), ".png", path, problem);
    if (file != nullptr) {
        problem = write_png(file, path, *picture);
        if (std::fclose(file) != 0 && problem.empty())
            problem = "cannot write " + path + ": " + std::strerror(errno);
        if (!problem.empty()) std::remove(path.c_str());
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvax: screenshot: %s\n", problem.c_str());
        return "";
    }
    return path;
}

}  // namespace

void ask_screenshot() { screenshot_wanted = true; }

bool screenshot_asked() { return screenshot_wanted; }

std::string screenshot(const Surface* picture) {
    screenshot_wanted = false;
    return write_screenshot(picture);
}

}  // namespace platform::desktop
