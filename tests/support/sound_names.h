// The game's sounds as tests name them: by handle ("fire", "note1", ...) and as a log
// of what the game did with them, taken from the sound hook.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

// The name of one of the game's ten sounds ("note1".."note4", "fire", "hit", "lose",
// "ufo", "ufohit", "lifeup"), or "sN" for any other handle.
std::string sound_name(std::uint32_t handle);

// Records every sound action of the game from its construction to its destruction,
// as "PLAYWAV fire", "RESUME ufo" or "STOP ufo".
class SoundRecorder {
public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const std::vector<std::string>& actions() const { return actions_; }
    // The names of the sounds started (PLAYWAV or RESUME), in order.
    std::vector<std::string> plays() const;
    void clear() { actions_.clear(); }

private:
    std::vector<std::string> actions_;
};

}  // namespace test_support
