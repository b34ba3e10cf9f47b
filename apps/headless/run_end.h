// The end of a headless run, however it comes (the program returns, --until, the
// close button, an end signal): the state file and the score table are written and
// the logs are closed, as a step of the program's way out.
#pragma once

#include <string>

namespace driver {

// Opens (empties) the state file to be written at the end; an empty path writes none.
// Returns the problem, or an empty text.
std::string open_state_file(const std::string& path);
// The same for the file that gets the high-score table at the end, as the score file
// would hold it.
std::string open_scores_file(const std::string& path);

// Writes the outputs; a quit step (platform/quit.h). A run that was ending with
// status 0 ends with OUTPUT_EXIT_CODE when an output could not be written (the
// problem is on stderr); any other status stands.
int finish_run(int status);

}  // namespace driver
