// Running copies of the game sharing the player's files: an exclusive lock held on a
// lock file beside a player's file ("NAME.lock") for the length of a read-merge-write,
// so that two copies saving at once each see the other's result; and whether the copy
// that left a temporary file still runs.
#pragma once

#include <string>

namespace platform {

// Waits for and takes the lock that guards path; returns its handle, or -1 when the
// lock file cannot be made (a read-only folder: the save that follows fails anyway).
int lock_beside(const std::string& path);
// Releases a lock taken by lock_beside; -1 is ignored.
void unlock(int handle);
// Whether a process of this id runs (one that cannot be asked about counts as running).
bool process_runs(long id);

}  // namespace platform
