// One refresh between presentations, so that a game drawing faster than the display
// costs no more than the display can show.
#include "platform/desktop/pacing.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/window.h"

namespace platform::pacing {

namespace {

constexpr int FALLBACK_REFRESH_HZ = 60;

using Clock = std::chrono::steady_clock;

struct Pacer {
    bool pending = false;
    bool measured = false;
    Clock::duration refresh = std::chrono::nanoseconds(1'000'000'000 / FALLBACK_REFRESH_HZ);
    Clock::time_point next_present{};
};
Pacer pacer;

}  // namespace

void mark_changed() {
    pacer.pending = true;
    if (pacer.measured) return;
    pacer.measured = true;
    const int hz = backend::refresh_hz();
    pacer.refresh = std::chrono::nanoseconds(1'000'000'000 / (hz > 0 ? hz : FALLBACK_REFRESH_HZ));
}

namespace {

// A notice over the window comes and goes on its own clock: while one is up, and once
// after it went, the window is shown again as if its pixels had changed.
void follow_overlay() {
    if (!pacer.pending && window::overlay_changed()) pacer.pending = true;
}

}  // namespace

void present_if_due() {
    follow_overlay();
    if (!pacer.pending || Clock::now() < pacer.next_present) return;
    pacer.next_present = Clock::now() + pacer.refresh;
    if (backend::present()) pacer.pending = false;
}

std::chrono::nanoseconds until_due() {
    follow_overlay();
    if (!pacer.pending) return std::chrono::nanoseconds(-1);
    return std::max<std::chrono::nanoseconds>(std::chrono::nanoseconds::zero(),
                                              pacer.next_present - Clock::now());
}

}  // namespace platform::pacing
