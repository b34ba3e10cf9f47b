// Gamepad buttons and the left stick turned into key strokes. A stick direction is
// pressed past half its travel and released below a quarter, so that a stick resting
// near the threshold does not chatter.
#include "platform/sdl/sdl_gamepad.h"

#include <map>

namespace platform::sdl_gamepad {

namespace {

constexpr std::uint32_t VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32, VK_LEFT = 37, VK_UP = 38,
                        VK_RIGHT = 39, VK_DOWN = 40;
constexpr int PRESS_AT = 16384, RELEASE_BELOW = 8192;

struct Pad {
    SDL_GameController* controller = nullptr;
    std::map<std::uint32_t, bool> held;  // keys this pad holds down, by virtual key
};
std::map<SDL_JoystickID, Pad> pads;

std::uint32_t button_key(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return VK_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return VK_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return VK_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return VK_DOWN;
        case SDL_CONTROLLER_BUTTON_A: return VK_SPACE;
        case SDL_CONTROLLER_BUTTON_START: return VK_RETURN;
        case SDL_CONTROLLER_BUTTON_BACK: return VK_ESCAPE;
        default: return 0;
    }
}

void set_key(Pad& pad, std::uint32_t vk, bool down, std::vector<Stroke>& out) {
    bool& held = pad.held[vk];
    if (held == down) return;
    held = down;
    out.push_back({vk, down});
}

// One stick axis: its two directions as two keys.
void stick(Pad& pad, int value, std::uint32_t negative, std::uint32_t positive,
           std::vector<Stroke>& out) {
    for (const auto& [vk, sign] : {std::pair{negative, -1}, std::pair{positive, 1}}) {
        const int travel = value * sign;
        if (travel >= PRESS_AT) set_key(pad, vk, true, out);
        if (travel < RELEASE_BELOW) set_key(pad, vk, false, out);
    }
}

void plugged_in(int device_index) {
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (pads.count(id) != 0) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the opens
        return;
    }
    pads[id].controller = controller;
}

void pulled_out(SDL_JoystickID id, std::vector<Stroke>& out) {
    const auto pad = pads.find(id);
    if (pad == pads.end()) return;
    for (const auto& [vk, held] : pad->second.held) {
        if (held) out.push_back({vk, false});
    }
    SDL_GameControllerClose(pad->second.controller);
    pads.erase(pad);
}

}  // namespace

bool start() { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

std::vector<Stroke> strokes(const SDL_Event& event) {
    std::vector<Stroke> out;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            plugged_in(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            pulled_out(event.cdevice.which, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto pad = pads.find(event.cbutton.which);
            const std::uint32_t vk = button_key(event.cbutton.button);
            if (pad != pads.end() && vk != 0) {
                set_key(pad->second, vk, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads.find(event.caxis.which);
            if (pad == pads.end()) break;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick(pad->second, event.caxis.value, VK_LEFT, VK_RIGHT, out);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick(pad->second, event.caxis.value, VK_UP, VK_DOWN, out);
            }
            break;
        }
        default:
            break;
    }
    return out;
}

std::size_t open_pads() { return pads.size(); }

}  // namespace platform::sdl_gamepad
