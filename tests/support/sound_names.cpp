// Naming the game's sounds and recording them through the sound hook.
#include "sound_names.h"

#include <utility>

#include "game/sounds/sounds.h"

namespace test_support {

namespace {

// The switch names all three actions. An enum value outside them falls through to "?".
const char* action_name(game::SoundAction action) {
    switch (action) {
        case game::SoundAction::PLAYWAV: return "PLAYWAV";
        case game::SoundAction::RESUME: return "RESUME";
        case game::SoundAction::STOP: return "STOP";
    }
    return "?";
}

}  // namespace

// The four invader notes are checked first, then the six named sounds. A handle that matches none
// comes out as "s" plus its number, for example 42 gives "s42".
std::string sound_name(std::uint32_t handle) {
    using namespace game;
    for (int i = 1; i <= 4; ++i) {
        if (handle == WAVINVADER[i]) return "note" + std::to_string(i);
    }
    const std::pair<std::uint32_t, const char*> named[] = {
        {WAVFIRE, "fire"}, {WAVHIT, "hit"},       {WAVLOSE, "lose"},
        {WAVUFO, "ufo"},   {WAVUFOHIT, "ufohit"}, {WAVLIFEUP, "lifeup"}};
    for (const auto& [h, name] : named) {
        if (handle == h) return name;
    }
    return "s" + std::to_string(handle);
}

SoundRecorder::SoundRecorder() {
    // The hook captures this, which is why the class cannot be copied, and why the destructor
    // removes the hook before the object goes away.
    game::set_sound_hook([this](game::SoundAction action, std::uint32_t handle) {
        actions_.push_back(std::string(action_name(action)) + " " + sound_name(handle));
    });
}

SoundRecorder::~SoundRecorder() { game::set_sound_hook({}); }

std::vector<std::string> SoundRecorder::plays() const {
    std::vector<std::string> names;
    for (const std::string& action : actions_) {
        // rfind with position 0 tests for the prefix "STOP ", so only STOP entries are dropped.
        // The text after the first space is kept, so "RESUME ufo" gives "ufo".
        if (action.rfind("STOP ", 0) != 0) names.push_back(action.substr(action.find(' ') + 1));
    }
    return names;
}

}  // namespace test_support
