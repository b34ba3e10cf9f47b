// The game's ten sounds: their files, their channel handles, PLAYWAV and the other
// ways the game starts, stops and asks about a sound. Every sound the game makes goes
// through here, so a test can watch them through one hook.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace game {

extern const std::string WAVINVADERS[5];  // [1..4]: the march notes' files
extern std::uint32_t WAVINVADER[5];       // [1..4]: the march notes
extern std::uint32_t WAVFIRE;
extern std::uint32_t WAVHIT;
extern std::uint32_t WAVLOSE;
extern std::uint32_t WAVUFO;
extern std::uint32_t WAVUFOHIT;
extern std::uint32_t WAVLIFEUP;

// Opens the ten files in order; they become channels 1 to 10.
void INITAUDIO();
// Restarts a sound from its beginning.
void PLAYWAV(std::uint32_t handle);
// Plays a sound on from where it stands.
void resume_sound(std::uint32_t handle);
// Stops a sound where it stands.
void stop_sound(std::uint32_t handle);
// Whether a sound stands at its end (its position, asked first, equals its length).
bool sound_at_end(std::uint32_t handle);

// What the game did with a sound, as the recording hook sees it.
enum class SoundAction { PLAYWAV, RESUME, STOP };
// Sees every PLAYWAV, resume_sound and stop_sound before it reaches the sound
// channels (tests). An empty function removes the hook.
void set_sound_hook(std::function<void(SoundAction action, std::uint32_t handle)> hook);

}  // namespace game
