// XInput pads as key strokes. Each poll turns a pad's state into the keys it holds:
// a key is down while any control standing for it is (the d-pad's left and the
// stick's left are both the Left key), and only changes become strokes.
#include "platform/win32/win32_gamepad.h"

#include <array>

#include "platform/keys.h"

namespace platform::win32_gamepad {

namespace {

using gamepad_keys::Button;

constexpr std::uint32_t POLL_MS = 8;      // pads plugged in: about two looks a frame
constexpr std::uint32_t SEARCH_MS = 1000;  // empty slots: XInput is slow to say so

constexpr std::pair<WORD, Button> BUTTONS[] = {
    {XINPUT_GAMEPAD_DPAD_LEFT, Button::dpad_left}, {XINPUT_GAMEPAD_DPAD_RIGHT, Button::dpad_right},
    {XINPUT_GAMEPAD_DPAD_UP, Button::dpad_up},     {XINPUT_GAMEPAD_DPAD_DOWN, Button::dpad_down},
    {XINPUT_GAMEPAD_A, Button::south},              {XINPUT_GAMEPAD_START, Button::start},
    {XINPUT_GAMEPAD_BACK, Button::back},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, Button::left_shoulder}, {XINPUT_GAMEPAD_RIGHT_SHOULDER, Button::right_shoulder}};

struct Pad {
    bool connected = false;
    gamepad_keys::Held held;
    std::map<std::uint32_t, bool> stick;  // stick directions pressed, by their key
};

GetState get_state = nullptr;
std::array<Pad, XUSER_MAX_COUNT> pads;
bool searched = false;
std::uint32_t last_search = 0;
std::uint32_t last_poll = 0;

void read_pad(Pad& pad, const XINPUT_GAMEPAD& state, std::vector<Stroke>& out) {
    std::map<std::uint32_t, bool> wanted;
    for (const auto& [mask, button] : BUTTONS) {
        wanted[gamepad_keys::key(button)] = wanted[gamepad_keys::key(button)] || (state.wButtons & mask) != 0;
    }
    // XInput's stick axes point right and up; the keys' down is the negative Y.
    const int x = state.sThumbLX, y = state.sThumbLY;
    const std::pair<std::uint32_t, int> travels[] = {{keys::left, -x},
                                                     {keys::right, x},
                                                     {keys::up, y},
                                                     {keys::down, -y}};
    for (const auto& [vk, travel] : travels) {
        bool& pressed = pad.stick[vk];
        pressed = gamepad_keys::stick_pressed(travel, pressed);
        wanted[vk] = wanted[vk] || pressed;
    }
    for (const auto& [vk, down] : wanted) gamepad_keys::set(pad.held, vk, down, out);
}

}  // namespace

bool start() {
    HMODULE dll = LoadLibraryW(L"xinput1_4.dll");
    if (dll == nullptr) dll = LoadLibraryW(L"xinput9_1_0.dll");
    if (dll == nullptr) return false;
    const auto function = reinterpret_cast<GetState>(reinterpret_cast<void*>(GetProcAddress(dll, "XInputGetState")));
    if (function == nullptr) return false;
    start_with(function);
    return true;
}

void start_with(GetState function) {
    get_state = function;
    pads = {};
    searched = false;
}

std::vector<Stroke> poll(std::uint32_t now_ms) {
    std::vector<Stroke> out;
    if (get_state == nullptr) return out;
    const bool search = !searched || now_ms - last_search >= SEARCH_MS;
    if (search) {
        searched = true;
        last_search = now_ms;
    }
    last_poll = now_ms;
    for (DWORD user = 0; user < pads.size(); ++user) {
        Pad& pad = pads[user];
        if (!pad.connected && !search) continue;
        XINPUT_STATE state{};
        if (get_state(user, &state) != ERROR_SUCCESS) {
            gamepad_keys::release_all(pad.held, out);
            pad = Pad{};
            continue;
        }
        pad.connected = true;
        read_pad(pad, state.Gamepad, out);
    }
    return out;
}

std::int64_t until_poll(std::uint32_t now_ms) {
    if (get_state == nullptr) return -1;
    bool any = false;
    for (const Pad& pad : pads) any = any || pad.connected;
    const std::uint32_t period = any ? POLL_MS : SEARCH_MS;
    const std::uint32_t since = now_ms - (any ? last_poll : last_search);
    return since >= period ? 0 : period - since;
}

}  // namespace platform::win32_gamepad
