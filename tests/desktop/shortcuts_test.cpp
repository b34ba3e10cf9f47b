// The desktop's shortcuts on a headless window, taken from the queue as after a
// pump: Alt+Enter and F11 switch full screen and never reach the program, F12 asks for
// the window's picture, chosen keys stand for the game's keys, and mute silences the
// mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/desktop/desktop.h"
#include "platform/desktop/shortcuts.h"
#include "platform/headless/headless.h"
#include "platform/headless/virtual_clock.h"
#include "platform/input.h"
#include "platform/mixer.h"
#include "platform/window.h"
#include "platform/paths.h"
#include "scoped_env.h"
#include "temp_folder.h"

namespace {

namespace pw = platform::window;
namespace hl = platform::headless;

std::int32_t quiet_proc(std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t) { return 0; }

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        hl::reset();
        hl::set_virtual_now(0);
        hl::set_screen_size(800, 600);
        ASSERT_NE(pw::register_class({3, quiet_proc, "Test"}), 0);
        ASSERT_EQ(pw::create_window("Test", "caption", 0, 10, 20, 392, 415), pw::MAIN_WINDOW);
        platform::desktop::use_settings(chosen, "", false);
        // The mix's volume as these settings give it, whatever an earlier test left.
        platform::desktop::apply_volume();
    }
    void TearDown() override { hl::reset(); }

    // Reports keys as a desktop backend's pump would, takes the shortcuts as the
    // desktop's wait does after it, and returns the keys that became messages.
    static std::vector<std::uint32_t> keys(const std::vector<std::pair<std::uint32_t, bool>>& strokes) {
        const std::size_t from = pw::queued_messages();
        for (const auto& [vk, down] : strokes) platform::input::key(vk, 0, down, false);
        platform::desktop::take_shortcuts(from);
        std::vector<std::uint32_t> got;
        for (;;) {
            platform::Msg msg;
            pw::get_message(msg);
            if (msg.message != platform::WM_KEYDOWN && msg.message != platform::WM_KEYUP) break;
            got.push_back(msg.message == platform::WM_KEYDOWN ? msg.wParam : 1000 + msg.wParam);
        }
        return got;
    }
    static int client_width() { return pw::client_surface()->width; }

    platform::desktop::Settings chosen;
};

constexpr std::uint32_t ALT = 18, ENTER = 13, F11 = 122, F12 = 123, UP = 1000;

TEST_F(Shortcuts, AltEnterAndF11SwitchFullScreenAndNeverReachTheProgram) {
    pw::set_timer(pw::MAIN_WINDOW, 1, 10);
    EXPECT_EQ(keys({{ALT, true}, {ENTER, true}, {ENTER, false}, {ALT, false}}),
              (std::vector<std::uint32_t>{ALT, UP + ALT}));
    EXPECT_TRUE(platform::desktop::current().fullscreen);
    EXPECT_EQ(client_width(), 800);
    EXPECT_EQ(keys({{F11, true}, {F11, false}}), std::vector<std::uint32_t>{});
    EXPECT_FALSE(platform::desktop::current().fullscreen);
    EXPECT_EQ(client_width(), 384);
    // Enter without Alt is the game's Enter.
    EXPECT_EQ(keys({{ENTER, true}, {ENTER, false}}), (std::vector<std::uint32_t>{ENTER, UP + ENTER}));
}

// The screenshots of the pictures folder (on Linux one of the test's own; Windows
// takes the player's Pictures folder from the system).
std::vector<std::filesystem::path> screenshots(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("quorvax_", 0) == 0 && entry.path().extension() == ".png") found.push_back(entry.path());
    }
    return found;
}

// F12 asks; the picture is written when the frame is shown (by the display unit), not
// from inside the pump.
TEST_F(Shortcuts, F12AsksForThePictureWrittenToThePicturesFolder) {
    pw::set_timer(pw::MAIN_WINDOW, 1, 10);
    test_support::TempFolder folder("quorvax-pictures");
    const test_support::ScopedEnv pictures("XDG_PICTURES_DIR", folder.path().string());
    const std::filesystem::path shots = platform::player_pictures_folder();
    const std::vector<std::filesystem::path> before = screenshots(shots);
    EXPECT_EQ(keys({{F12, true}, {F12, false}}), std::vector<std::uint32_t>{});
    EXPECT_EQ(screenshots(shots).size(), before.size());
    ASSERT_TRUE(platform::desktop::screenshot_asked());
    EXPECT_FALSE(platform::desktop::screenshot(pw::client_surface()).empty());
    EXPECT_FALSE(platform::desktop::screenshot_asked());
    std::vector<std::filesystem::path> taken;
    for (const auto& shot : screenshots(shots)) {
        if (std::find(before.begin(), before.end(), shot) == before.end()) taken.push_back(shot);
    }
    ASSERT_EQ(taken.size(), 1u);
    std::filesystem::remove(taken[0]);
}

// The chosen keys stand for the game's controls; while text is typed (name entry)
// every key is the layout's own, and a key held across the change repeats and goes
// up as it first went down.
TEST_F(Shortcuts, ChosenKeysStandForTheGameKeysExceptInTypedText) {
    chosen.left = 'A';
    chosen.right = 'D';
    chosen.fire = 'W';
    platform::desktop::use_settings(chosen, "", false);
    platform::desktop::apply_keys();
    pw::set_timer(pw::MAIN_WINDOW, 1, 10);
    EXPECT_EQ(keys({{'A', true}, {'D', true}, {'W', true}, {'W', false}, {'B', true}}),
              (std::vector<std::uint32_t>{37, 39, 32, UP + 32, 'B'}));
    pw::set_typing(true);
    EXPECT_EQ(keys({{'A', true}, {'A', false}, {'D', false}, {'W', true}, {'W', false}, {'D', true}}),
              (std::vector<std::uint32_t>{37, UP + 37, UP + 39, 'W', UP + 'W', 'D'}));
    pw::set_typing(false);
    EXPECT_EQ(keys({{'D', false}, {'D', true}}), (std::vector<std::uint32_t>{UP + 'D', 39}));
}

TEST_F(Shortcuts, MuteSilencesTheMixAndUnmuteBringsItBack) {
    platform::mixer::remove_all();
    ASSERT_TRUE(platform::mixer::add("tone", std::vector<std::int16_t>(200, 1000)));
    auto mixed = [] {
        platform::mixer::Channel* tone = platform::mixer::find("tone");
        platform::mixer::play(*tone, 0, std::nullopt);
        std::int16_t out[2] = {};
        platform::mixer::mix(out, 1);
        return out[0];
    };
    EXPECT_EQ(mixed(), 1000);
    platform::desktop::toggle_mute();
    EXPECT_EQ(mixed(), 0);
    platform::desktop::toggle_mute();
    EXPECT_EQ(mixed(), 1000);
    chosen.volume = 25;
    platform::desktop::use_settings(chosen, "", false);
    platform::desktop::apply_volume();
    EXPECT_EQ(mixed(), 250);
    platform::mixer::remove_all();
}

// - and + step the volume by 10 within 0 to 100 and unmute, on the main keys and the
// keypad (the gamepad's shoulder buttons come as the keypad's), each change written to
// the settings file and announced; while the game reads typed text the main keys'
// - and = are the game's (a name may hold them), the keypad's still the volume's.
TEST_F(Shortcuts, MinusAndPlusStepTheVolumeButTypeInText) {
    constexpr std::uint32_t MINUS = 189, EQUALS = 187, PAD_MINUS = 109, PAD_PLUS = 107;
    // What the window would show after each frame.
    std::vector<std::pair<int, bool>> announced;
    const auto shown = [&announced] {
        int volume = 0;
        bool muted = false;
        if (platform::desktop::volume_change_to_show(volume, muted)) announced.emplace_back(volume, muted);
    };
    test_support::TempFolder folder("quorvax-volume");
    const std::string path = (folder.path() / "settings.toml").string();
    chosen.volume = 80;
    chosen.mute = true;
    platform::desktop::use_settings(chosen, path, true);
    pw::set_timer(pw::MAIN_WINDOW, 1, 10);
    struct Case {
        std::vector<std::pair<std::uint32_t, bool>> strokes;
        bool typing;
        std::vector<std::uint32_t> delivered;
        int volume;
    };
    const Case cases[] = {
        {{{EQUALS, true}, {EQUALS, false}}, false, {}, 90},
        {{{PAD_PLUS, true}, {PAD_PLUS, true}, {PAD_PLUS, false}}, false, {}, 100},  // held: stays at 100
        {{{MINUS, true}, {MINUS, true}, {MINUS, true}, {MINUS, false}}, false, {}, 70},
        {{{PAD_MINUS, true}, {PAD_MINUS, false}}, false, {}, 60},
        {{{MINUS, true}, {MINUS, false}, {EQUALS, true}, {EQUALS, false}}, true,
         {MINUS, UP + MINUS, EQUALS, UP + EQUALS}, 60},
        {{{PAD_MINUS, true}, {PAD_MINUS, false}}, true, {}, 50},
    };
    for (const Case& c : cases) {
        pw::set_typing(c.typing);
        EXPECT_EQ(keys(c.strokes), c.delivered) << "to volume " << c.volume;
        EXPECT_EQ(platform::desktop::current().volume, c.volume);
        EXPECT_FALSE(platform::desktop::current().mute);
        shown();
    }
    pw::set_typing(false);
    for (int i = 0; i < 6; ++i) {
        keys({{MINUS, true}, {MINUS, false}});
        shown();
    }
    EXPECT_EQ(platform::desktop::current().volume, 0);
    EXPECT_EQ(announced.front(), std::make_pair(90, false));
    EXPECT_EQ(announced.back(), std::make_pair(0, false));
    const auto saved = platform::desktop::load_settings(path);
    EXPECT_EQ(saved.settings.volume, 0);
    EXPECT_FALSE(saved.settings.mute);
    platform::desktop::toggle_mute();
    shown();
    EXPECT_EQ(announced.back(), std::make_pair(0, true));
}

}  // namespace
