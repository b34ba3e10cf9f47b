// Gamepad buttons and the left stick turned into key strokes, by the desktops' shared
// meaning of the controls.
#include "platform/sdl/sdl_gamepad.h"

#include <map>

#include "platform/gamepad_keys.h"
#include "platform/keys.h"

namespace platform::sdl_gamepad {

namespace {

using gamepad_keys::Button;

// One open controller and the keys it holds down now; set and release_all keep held in step with
// the strokes they emit.
struct Pad {
    SDL_GameController* controller = nullptr;
    gamepad_keys::Held held;
};
// Open controllers by joystick instance id, the id that button, axis and removal events carry;
// events from ids not in the map are dropped.
std::map<SDL_JoystickID, Pad> pads;

// Only the nine listed buttons stand for keys; any other gives 0, which strokes() drops.
std::uint32_t button_key(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return gamepad_keys::key(Button::dpad_left);
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return gamepad_keys::key(Button::dpad_right);
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return gamepad_keys::key(Button::dpad_up);
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return gamepad_keys::key(Button::dpad_down);
        case SDL_CONTROLLER_BUTTON_A: return gamepad_keys::key(Button::south);
        case SDL_CONTROLLER_BUTTON_START: return gamepad_keys::key(Button::start);
        case SDL_CONTROLLER_BUTTON_BACK: return gamepad_keys::key(Button::back);
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return gamepad_keys::key(Button::left_shoulder);
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return gamepad_keys::key(Button::right_shoulder);
        default: return 0;
    }
}

// One stick axis: its two directions as two keys.
void stick(Pad& pad, int value, std::uint32_t negative, std::uint32_t positive,
           std::vector<Stroke>& out) {
    // Each direction is judged alone with the signed value: -20000 gives the negative key 20000
    // and the positive key -20000, and stick_pressed also gets whether that key is held now.
    for (const auto& [vk, sign] : {std::pair{negative, -1}, std::pair{positive, 1}}) {
        gamepad_keys::set(pad.held, vk, gamepad_keys::stick_pressed(value * sign, pad.held[vk]), out);
    }
}

void plugged_in(int device_index) {
    // A device-added event carries a device index, not an instance id, so the id is read from the
    // opened controller.
    SDL_GameController* controller = SDL_GameControllerOpen(device_index);
    if (controller == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // A second added event for a controller already open must not replace its entry, which would
    // lose its held keys.
    if (pads.count(id) != 0) {
        SDL_GameControllerClose(controller);  // already open: SDL counts the opens
        return;
    }
    pads[id].controller = controller;
}

void pulled_out(SDL_JoystickID id, std::vector<Stroke>& out) {
    const auto pad = pads.find(id);
    if (pad == pads.end()) return;
    // Held keys are released before the entry goes, so the game gets their key-ups rather than
    // keys stuck down.
    gamepad_keys::release_all(pad->second.held, out);
    SDL_GameControllerClose(pad->second.controller);
    pads.erase(pad);
}

}  // namespace

bool start() { return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

// Plugging in yields no stroke; pulling out can yield several key-ups.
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
                gamepad_keys::set(pad->second.held, vk, event.type == SDL_CONTROLLERBUTTONDOWN, out);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = pads.find(event.caxis.which);
            if (pad == pads.end()) break;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                stick(pad->second, event.caxis.value, keys::left, keys::right, out);
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                stick(pad->second, event.caxis.value, keys::up, keys::down, out);
            }
            break;
        }
        default:
            break;
    }
    return out;
}

// The backend pumps on every wait while this is above zero.
std::size_t open_pads() { return pads.size(); }

}  // namespace platform::sdl_gamepad
