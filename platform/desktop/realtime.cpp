// The real-time desktops' waits, presentation and sound clock over the backend's
// system calls: one wait with its deadline for every desktop, woken by the system's
// own events, by the deadline or by pixels due for the next refresh.
#include <algorithm>
#include <chrono>

#include "platform/backend.h"
#include "platform/desktop/owed_clock.h"
#include "platform/desktop/pacing.h"
#include "platform/desktop/shortcuts.h"
#include "platform/sound_clock.h"
#include "platform/window.h"

namespace platform::backend {

namespace {

// Input is taken from the system only once an owed sleep has passed, as it would
// have been after a sleep taken at once. With nothing to take, the debt is left to
// the wait that follows, which pays it for nothing. The desktop's shortcuts run once
// the pump is over, never from inside it.
bool take(bool woken) {
    if (!events_waiting(woken)) return false;
    owed_clock::pay();
    const std::size_t from = window::queued_messages();
    const bool delivered = take_events(woken);
    desktop::take_shortcuts(from);
    return delivered;
}

}  // namespace

void wait_events(bool has_deadline, std::uint32_t deadline) {
    bool delivered = take(false);
    for (;;) {
        pacing::present_if_due();
        if (delivered) return;
        std::chrono::nanoseconds timeout(-1);
        if (has_deadline) {
            timeout = owed_clock::until_reading(deadline);
            if (timeout.count() == 0) return;
        }
        const std::chrono::nanoseconds until_present = pacing::until_due();
        if (until_present.count() >= 0) {
            timeout = timeout.count() < 0 ? until_present : std::min(timeout, until_present);
        }
        if (wait_for_events(timeout)) delivered = take(true);
    }
}

void show_pixels(const Surface&) {
    pacing::mark_changed();
    pacing::present_if_due();
}

// A command reads or moves channels that play on in time, so an owed sleep ends first;
// a device mixing in real time keeps their positions itself.
void audio_sync() {
    owed_clock::pay();
    if (!audio_running()) sound_clock::follow(now_ms());
}

}  // namespace platform::backend
