// Gamepad mapping through SDL's virtual joystick: buttons, d-pad and left stick as the
// keys they stand for, and a pad pulled out with keys held releases them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/sdl_gamepad.h"

namespace {

using platform::sdl_gamepad::Stroke;

// Each test gets a virtual game controller that it drives through a joystick handle, then reads
// back the strokes that platform::sdl_gamepad makes of the resulting events.
class Gamepad : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps SDL from installing its own SIGINT and SIGTERM handlers inside the test runner.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_TRUE(platform::sdl_gamepad::start()) << SDL_GetError();
        // Using the controller enums' MAX values gives the device one axis and one button for
        // every enum value, so each value the tests pass exists; there are no hats.
        device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device_, 0) << SDL_GetError();
        ASSERT_TRUE(SDL_IsGameController(device_));
        joystick_ = SDL_JoystickOpen(device_);
        ASSERT_NE(joystick_, nullptr);
        pump();  // the device-added event opens the pad
    }
    // The joystick is closed first and may already be null after a test pulls the pad out. The
    // pump after detaching lets the removal event through strokes before the subsystem quits.
    void TearDown() override {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(device_);
        pump();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // The strokes of every event waiting now.
    static std::vector<Stroke> pump() {
        // Updates the controllers' state so that values just set become queued events before
        // polling.
        SDL_GameControllerUpdate();
        std::vector<Stroke> got;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // One event can give several strokes, for example a release and a press, and they are
            // kept in order.
            for (const Stroke& s : platform::sdl_gamepad::strokes(event)) got.push_back(s);
        }
        return got;
    }
    std::vector<Stroke> button(SDL_GameControllerButton b, bool down) {
        // pump drains the queue each time, so only the strokes caused by this change come back.
        SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
        return pump();
    }
    std::vector<Stroke> axis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
        return pump();
    }

    int device_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// A press and a release must each give exactly one stroke carrying the button's code, or nothing
// where vk is 0.
TEST_F(Gamepad, ButtonsAreTheKeysTheyStandFor) {
    struct Case {
        SDL_GameControllerButton button;
        std::uint32_t vk;  // 0: stands for no key
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 37}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 39},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 38},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 40},
        {SDL_CONTROLLER_BUTTON_A, 32},         {SDL_CONTROLLER_BUTTON_START, 13},
        {SDL_CONTROLLER_BUTTON_BACK, 27},      {SDL_CONTROLLER_BUTTON_B, 0},
        {SDL_CONTROLLER_BUTTON_X, 0},          {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 109},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 107},
    };
    for (const Case& c : cases) {
        auto expected = [&](bool down) {
            return c.vk == 0 ? std::vector<Stroke>{} : std::vector<Stroke>{Stroke{c.vk, down}};
        };
        EXPECT_EQ(button(c.button, true), expected(true)) << SDL_GameControllerGetStringForButton(c.button);
        EXPECT_EQ(button(c.button, false), expected(false)) << SDL_GameControllerGetStringForButton(c.button);
    }
}

// Press past half of the range (16384) and release below a quarter (8192). So -10000 does nothing,
// -20000 presses, and -12000 lies between the two and keeps the key held. Then 30000 releases one
// side and presses the other in one pump. The right stick gives nothing.
TEST_F(Gamepad, LeftStickPressesPastHalfAndReleasesBelowAQuarter) {
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -10000), std::vector<Stroke>{});
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -20000), (std::vector<Stroke>{{37, true}}));
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, -12000), std::vector<Stroke>{});  // still held
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 30000), (std::vector<Stroke>{{37, false}, {39, true}}));
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTX, 0), (std::vector<Stroke>{{39, false}}));
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, 32767), (std::vector<Stroke>{{40, true}}));
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_LEFTY, -32768), (std::vector<Stroke>{{38, true}, {40, false}}));
    EXPECT_EQ(axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767), std::vector<Stroke>{});
}

// joystick_ is nulled so that TearDown does not close it again. The removal event alone must
// release the held key.
TEST_F(Gamepad, PulledOutWithKeysHeldReleasesThem) {
    EXPECT_EQ(button(SDL_CONTROLLER_BUTTON_A, true), (std::vector<Stroke>{{32, true}}));
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    SDL_JoystickDetachVirtual(device_);
    EXPECT_EQ(pump(), (std::vector<Stroke>{{32, false}}));
}

}  // namespace
