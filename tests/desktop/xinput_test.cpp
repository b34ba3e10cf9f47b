// Gamepads on Windows, read from fake XInput devices: buttons, d-pad and left stick as
// the same keys as on Linux, the stick's hysteresis, a key held by two controls, and
// pads plugged in and pulled out while the game runs.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/win32/win32_gamepad.h"

namespace {

using platform::win32_gamepad::Stroke;
using Strokes = std::vector<Stroke>;

// The fake devices: what XInputGetState reports for each of the four slots.
std::array<bool, XUSER_MAX_COUNT> plugged{};
std::array<XINPUT_STATE, XUSER_MAX_COUNT> states{};

DWORD WINAPI fake_get_state(DWORD user, XINPUT_STATE* state) {
    if (user >= XUSER_MAX_COUNT || !plugged[user]) return ERROR_DEVICE_NOT_CONNECTED;
    *state = states[user];
    return ERROR_SUCCESS;
}

class XInput : public ::testing::Test {
protected:
    void SetUp() override {
        plugged = {};
        states = {};
        plugged[0] = true;
        platform::win32_gamepad::start_with(fake_get_state);
        EXPECT_EQ(poll(), Strokes{});  // the first look finds pad 0, holding nothing
    }
    // One poll, each a little later than the one before.
    Strokes poll(std::uint32_t after_ms = 10) {
        now_ += after_ms;
        return platform::win32_gamepad::poll(now_);
    }
    Strokes buttons(WORD held) {
        states[0].Gamepad.wButtons = held;
        return poll();
    }
    Strokes stick(SHORT x, SHORT y) {
        states[0].Gamepad.sThumbLX = x;
        states[0].Gamepad.sThumbLY = y;
        return poll();
    }
    std::uint32_t now_ = 5000;
};

TEST_F(XInput, ButtonsAreTheSameKeysAsOnLinux) {
    struct Case {
        WORD button;
        std::uint32_t vk;  // 0: stands for no key
    };
    const Case cases[] = {
        {XINPUT_GAMEPAD_DPAD_LEFT, 37}, {XINPUT_GAMEPAD_DPAD_RIGHT, 39}, {XINPUT_GAMEPAD_DPAD_UP, 38},
        {XINPUT_GAMEPAD_DPAD_DOWN, 40}, {XINPUT_GAMEPAD_A, 32},          {XINPUT_GAMEPAD_START, 13},
        {XINPUT_GAMEPAD_BACK, 27},      {XINPUT_GAMEPAD_B, 0},           {XINPUT_GAMEPAD_X, 0},
        {XINPUT_GAMEPAD_LEFT_SHOULDER, 109}, {XINPUT_GAMEPAD_RIGHT_SHOULDER, 107},
    };
    for (const Case& c : cases) {
        auto expected = [&](bool down) { return c.vk == 0 ? Strokes{} : Strokes{Stroke{c.vk, down}}; };
        EXPECT_EQ(buttons(c.button), expected(true)) << "button " << c.button;
        EXPECT_EQ(poll(), Strokes{}) << "button " << c.button << " still held";
        EXPECT_EQ(buttons(0), expected(false)) << "button " << c.button;
    }
}

TEST_F(XInput, LeftStickPressesPastHalfAndReleasesBelowAQuarter) {
    // XInput's Y axis points up, SDL's down: up on the stick is the Up key on both.
    EXPECT_EQ(stick(-10000, 0), Strokes{});
    EXPECT_EQ(stick(-20000, 0), (Strokes{{37, true}}));
    EXPECT_EQ(stick(-12000, 0), Strokes{});  // still held
    EXPECT_EQ(stick(30000, 0), (Strokes{{37, false}, {39, true}}));
    EXPECT_EQ(stick(0, 0), (Strokes{{39, false}}));
    EXPECT_EQ(stick(0, -32768), (Strokes{{40, true}}));
    EXPECT_EQ(stick(0, 32767), (Strokes{{38, true}, {40, false}}));
    states[0].Gamepad.sThumbRX = 32767;  // the right stick stands for nothing
    EXPECT_EQ(stick(0, 0), (Strokes{{38, false}}));
}

TEST_F(XInput, AKeyHeldByTheDpadAndTheStickIsReleasedWhenBothLetGo) {
    EXPECT_EQ(buttons(XINPUT_GAMEPAD_DPAD_LEFT), (Strokes{{37, true}}));
    EXPECT_EQ(stick(-30000, 0), Strokes{});
    EXPECT_EQ(buttons(0), Strokes{});
    EXPECT_EQ(stick(0, 0), (Strokes{{37, false}}));
}

TEST_F(XInput, PadsPluggedInAndPulledOutWhileRunning) {
    // A pad plugged into slot 2 with A held is found at the next look at empty slots,
    // within a second; pad 0 stays read at every poll meanwhile.
    plugged[2] = true;
    states[2].Gamepad.wButtons = XINPUT_GAMEPAD_A;
    EXPECT_EQ(poll(), Strokes{});
    EXPECT_LE(platform::win32_gamepad::until_poll(now_), 10);  // a pad is plugged in: soon
    EXPECT_EQ(buttons(XINPUT_GAMEPAD_START), (Strokes{{13, true}}));
    EXPECT_EQ(poll(1000), (Strokes{{32, true}}));
    // Pulled out with keys held: they are released at the next poll.
    plugged[2] = false;
    plugged[0] = false;
    EXPECT_EQ(poll(), (Strokes{{13, false}, {32, false}}));
    EXPECT_GT(platform::win32_gamepad::until_poll(now_), 100);  // none left: slow looks
}

}  // namespace
