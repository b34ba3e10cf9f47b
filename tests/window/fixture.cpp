// Resetting the headless desktop and the display unit between tests.
#include "fixture.h"

#include "display/detail.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"

namespace window_test {

// The headless desktop is reset and its clock set first. PMAIN's surface and context are released
// and the record deleted before the pointers are cleared, so the next CREATEWIN starts from
// nothing without leaking. The ring and message indices restart at 1, not 0.
void reset_all(std::uint32_t start) {
    using namespace display::detail;
    using namespace display::live;
    platform::headless::reset();
    platform::headless::set_virtual_now(start);
    if (PMAIN != nullptr) {
        platform::release_surface(PMAIN->IMAGE);
        platform::release_context(PMAIN->DC);
        delete PMAIN;
    }
    PMAIN = nullptr;
    PMSCR = nullptr;
    DC = nullptr;
    MSCR = display::BITMAPREC{};
    HW = 0;
    W = H = X = Y = 0;
    CFG = CBG = 0;
    TBEGIN = 0;
    MS = display::MSG{};
    for (display::MSG& slot : MSUSR) slot = display::MSG{};
    MSUSRI = 1;
    MSI = 1;
}

// catch_up runs first so pending drawing reaches the surface. The index is row-major, y × width +
// x, with y widened to size_t before the multiply. There is no bounds check.
display::COLOR pixel(display::PBITMAP bitmap, int x, int y) {
    display::detail::catch_up();
    const platform::Surface* s = bitmap->IMAGE;
    return s->pixels[static_cast<std::size_t>(y) * s->width + x];
}

}  // namespace window_test
