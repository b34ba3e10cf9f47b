// The settings in effect, the window's place, the volume, full screen and screenshots.
#include "platform/desktop/comforts.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/desktop/placement.h"
#include "platform/mixer.h"
#include "platform/new_file.h"
#include "platform/paths.h"
#include "platform/png_write.h"
#include "platform/quit.h"
#include "platform/window.h"

namespace platform::desktop {

namespace {

struct State {
    Settings settings;
    SaveChange save;
    // The command line's whole multiple of the game's size for this run (0: none).
    int scale = 0;
    // The window's place as a window: where it opened, and where full screen leaves it.
    Rect opened, windowed;
    // A change of the volume or of mute not yet shown on the window.
    bool volume_unshown = false;
};
State state;

// Keeps one change the player made; a save that fails says why on stderr, and the game
// goes on.
void write_back_change(const std::function<void(Settings&)>& change) {
    if (state.save) state.save(change);
}

bool same_size(const Rect& a, const Rect& b) {
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// At the end the window's place is kept for the next start, unless it is where it
// was already kept or, for a run the command line sized, the player left its size.
// Where windows have no place (the browser's page) there is none to keep.
int remember_place(int status) {
    if (backend::monitor_areas().empty()) return status;
    const Rect now = state.settings.fullscreen ? state.windowed : backend::window_place();
    const Settings::Place place{now.left, now.top, now.right - now.left, now.bottom - now.top};
    const bool asked_for = state.scale > 0 && same_size(now, state.opened);
    if (place.known() && !asked_for && !(place == state.settings.window)) {
        state.settings.window = place;
        write_back_change([place](Settings& s) { s.window = place; });
    }
    return status;
}

// Where the window opens: the command line's size, or the remembered place while it
// still fits a monitor, or where the game asks.
Rect opening_place(const Rect& asked) {
    const std::vector<Rect> monitors = backend::monitor_areas();
    if (state.scale > 0) {
        const backend::Metrics m = backend::metrics();
        return scaled(asked, state.scale, Point{2 * m.frame_width, 2 * m.frame_height + m.caption_height}, monitors);
    }
    const Settings::Place& kept = state.settings.window;
    const Rect remembered{kept.x, kept.y, kept.x + kept.width, kept.y + kept.height};
    return kept.known() && fits(remembered, monitors) ? remembered : asked;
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

void use(const Settings& settings, SaveChange save) {
    state = State{};
    state.settings = settings;
    state.save = std::move(save);
    window::set_placement(opening_place);
}

void override_for_run(std::optional<bool> fullscreen, int scale) {
    if (fullscreen) state.settings.fullscreen = *fullscreen;
    state.scale = scale;
}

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
    state.opened = state.windowed = backend::window_place();
    if (state.settings.fullscreen) backend::set_fullscreen(true);
    if (state.settings.gamepad) backend::use_gamepads();
    static bool remembering = false;
    if (!remembering) on_quit(QuitStage::outputs, remember_place);
    remembering = true;
}

const Settings& current() { return state.settings; }

void toggle_fullscreen() {
    if (!state.settings.fullscreen) state.windowed = backend::window_place();
    state.settings.fullscreen = !state.settings.fullscreen;
    backend::set_fullscreen(state.settings.fullscreen);
    write_back_change([on = state.settings.fullscreen](Settings& s) { s.fullscreen = on; });
}

void toggle_mute(bool write_back) {
    state.settings.mute = !state.settings.mute;
    apply_volume();
    if (write_back) write_back_change([on = state.settings.mute](Settings& s) { s.mute = on; });
    state.volume_unshown = true;
}

void change_volume(int step) {
    Settings& s = state.settings;
    s.volume = std::clamp(s.volume + step, 0, 100);
    s.mute = false;
    apply_volume();
    write_back_change([volume = s.volume](Settings& saved) {
        saved.volume = volume;
        saved.mute = false;
    });
    state.volume_unshown = true;
}

bool volume_change_to_show(int& volume, bool& muted) {
    if (!state.volume_unshown) return false;
    state.volume_unshown = false;
    volume = state.settings.volume;
    muted = state.settings.mute;
    return true;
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
