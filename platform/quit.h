// One way out of the program. Every place the program ends calls quit(status): the
// end of main, the close button, a desktop without a display, the headless driver's
// stop time. quit runs the registered clean-up steps in a fixed order of stages,
// whatever order they were registered in, and then ends the process:
//   1. sound_device  the sound device stops mixing, before the channels it reads go
//   2. outputs       what the program writes at its end (the driver's state file and
//                    sound log); a step may turn a status of 0 into a failure
//   3. backend       the backend gives back what it took from the system (SDL shuts
//                    down, Win32 restores the timer resolution)
// Steps of one stage run in the order they were registered. Nothing depends on the
// order of static destructors or atexit handlers.
#pragma once

namespace platform {

enum class QuitStage { sound_device, outputs, backend };

// A clean-up step: gets the status the program is ending with, returns the status to
// end with.
using QuitStep = int (*)(int status);

void on_quit(QuitStage stage, QuitStep step);
[[noreturn]] void quit(int status);

}  // namespace platform
