// An exclusive lock shared by every running copy of the game, held on a lock file
// beside a player's file ("NAME.lock") for the length of a read-merge-write, so that
// two copies saving at once each see the other's result.
#pragma once

#include <string>

namespace platform {

// Waits for and takes the lock that guards path; returns its handle, or -1 when the
// lock file cannot be made (a read-only folder: the save that follows fails anyway).
int lock_beside(const std::string& path);
// Releases a lock taken by lock_beside; -1 is ignored.
void unlock(int handle);

}  // namespace platform
