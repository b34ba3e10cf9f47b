// SDL's video driver: X first where there is one, tried again when a connection fails
// by chance, then native Wayland; never a driver that shows nothing unless asked.
#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform::sdl_video {

namespace {

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

// With no display server SDL can fall back to a driver that shows nothing, and the
// game would run unseen for ever.
bool shows_nothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool try_driver(const std::string& driver, bool asked) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.empty() ? nullptr : driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    if (asked || !shows_nothing()) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetError("no display server found (DISPLAY and WAYLAND_DISPLAY name none that answers)");
    return false;
}

}  // namespace

std::vector<std::string> drivers_to_try(const char* asked, const char* display,
                                        const char* wayland) {
    if (set(asked)) return {asked};
    std::vector<std::string> drivers;
    if (set(display)) drivers.emplace_back("x11");
    if (set(wayland)) drivers.emplace_back("wayland");
    if (drivers.empty()) drivers.emplace_back();
    return drivers;
}

bool open() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string first_error;
    for (const std::string& driver :
         drivers_to_try(asked, std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
        const int attempts = driver == "x11" ? X_ATTEMPTS : 1;
        for (int attempt = 0; attempt < attempts; ++attempt) {
            if (attempt > 0) SDL_Delay(X_RETRY_MS);
            if (try_driver(driver, set(asked))) return true;
        }
        if (first_error.empty()) first_error = SDL_GetError();
    }
    SDL_SetError("%s", first_error.c_str());
    return false;
}

}  // namespace platform::sdl_video
