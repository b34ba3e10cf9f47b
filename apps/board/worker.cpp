// The verifier loop over the shared queue.
#include "apps/board/worker.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "apps/board/daily.h"

namespace board {

namespace {

// The store wakes an idle verifier when a run comes in; this bound only matters for a
// lease that runs out and for stopping.
constexpr auto IDLE_WAIT = std::chrono::milliseconds(250);
constexpr auto FAILURE_PAUSE = std::chrono::seconds(1);
constexpr std::int64_t LEASE_MARGIN_MS = 5000;

std::int64_t new_token() {
    thread_local std::mt19937_64 draw{std::random_device{}()};
    return static_cast<std::int64_t>(draw() >> 1);
}

// One turn of the loop; false when the queue was empty.
bool verify_one(Store& store, const Verifier& verifier) {
    const std::int64_t now = now_ms();
    const std::optional<Claim> claim = store.claim(new_token(), now, now + lease_ms(verifier));
    if (!claim) return false;
    const Verdict verdict = verify(claim->journal, verifier);
    if (!store.finish(*claim, verdict, now_ms())) {
        std::fprintf(stderr, "quorvax-board: run %lld was taken over before its verdict was written\n",
                     static_cast<long long>(claim->id));
    }
    return true;
}

}  // namespace

std::int64_t lease_ms(const Verifier& verifier) {
    return static_cast<std::int64_t>(verifier.limits.wall_seconds) * 1000 + LEASE_MARGIN_MS;
}

void verify_queue(const std::function<std::unique_ptr<Store>()>& open_store, const Verifier& verifier,
                  const std::atomic<bool>& stop) {
    std::unique_ptr<Store> store;
    while (!stop) {
        try {
            if (!store) store = open_store();
            if (!verify_one(*store, verifier)) store->wait_for_work(IDLE_WAIT);
        } catch (const std::exception& error) {
            std::fprintf(stderr, "quorvax-board: verifier: %s\n", error.what());
            store.reset();
            std::this_thread::sleep_for(FAILURE_PAUSE);
        }
    }
}

}  // namespace board
