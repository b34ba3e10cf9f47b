// A verifier's loop: take the oldest queued run (or one whose verifier went quiet past
// its lease), verify it, write the verdict; wait for a new run when the queue is empty.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "apps/board/store.h"
#include "apps/board/verify.h"

namespace board {

// Runs until stop is set. A store that fails is opened again after a pause.
void verify_queue(const std::function<std::unique_ptr<Store>()>& open_store, const Verifier& verifier,
                  const std::atomic<bool>& stop);

// How long a claim holds: the child's wall-clock bound and a margin for the rest.
std::int64_t lease_ms(const Verifier& verifier);

}  // namespace board
