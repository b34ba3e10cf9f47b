// The SDL desktop's video: which drivers are tried in which order, and the wait that
// wakes on the driver's own events where there is no X connection to poll (here on
// the offscreen driver, named as a player would name it; the X path is the one every
// test under Xvfb runs).
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/sdl_video.h"
#include "scoped_env.h"

namespace {

struct DriverCase {
    const char *asked, *display, *wayland;
    std::vector<std::string> tried;
};

TEST(VideoDriver, XComesBeforeWaylandAndANamedDriverStandsAlone) {
    const DriverCase cases[] = {
        {nullptr, ":0", "wayland-0", {"x11", "wayland"}},
        {nullptr, "", "wayland-0", {"wayland"}},
        {nullptr, ":1", nullptr, {"x11"}},
        {"", nullptr, "", {""}},
        {"wayland", ":0", "wayland-0", {"wayland"}},
        {"offscreen", nullptr, nullptr, {"offscreen"}},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(std::string(c.asked ? c.asked : "-") + " " + (c.display ? c.display : "-") +
                     " " + (c.wayland ? c.wayland : "-"));
        EXPECT_EQ(platform::sdl_video::drivers_to_try(c.asked, c.display, c.wayland), c.tried);
    }
}

TEST(VideoDriver, TheWaitWakesOnTheDriversOwnEventsAndEndsOnItsTimeout) {
    const test_support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    using namespace std::chrono_literals;
    EXPECT_FALSE(platform::backend::wait_for_events(20ms));
    std::thread pusher([] {
        std::this_thread::sleep_for(50ms);
        SDL_Event event{};
        event.type = SDL_USEREVENT;
        SDL_PushEvent(&event);
    });
    EXPECT_TRUE(platform::backend::wait_for_events(std::chrono::nanoseconds(-1)));
    pusher.join();
    EXPECT_TRUE(platform::backend::events_waiting(false));
}

}  // namespace
