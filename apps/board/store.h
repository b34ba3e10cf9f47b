// Where the board keeps its runs: one interface, kept by SQLite in a folder or by a
// PostgreSQL server. Every process (servers and verifiers alike) works through its
// own Store; nothing one process needs lives in another's memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board {

// What a verification found; state is "verified" or "rejected".
struct Verdict {
    std::string state;
    std::int32_t score = 0;
    std::int32_t wave = 0;
    std::string name;
    std::int64_t duration_ms = 0;
    std::string reason;
};

// A run as it is read back.
struct Run {
    std::int64_t id = 0;
    std::string state;  // queued, verifying, verified, rejected
    std::string program;
    std::uint64_t seed = 0;
    std::int64_t submitted_ms = 0;  // Unix time in milliseconds
    std::int64_t finished_ms = 0;
    Verdict verdict;
};

// A verifier's hold on a run until lease_ms (Unix ms); token marks the holder, so that
// the verdict of a hold that was taken over is not written.
struct Claim {
    std::int64_t id = 0;
    std::int64_t token = 0;
    std::string journal;
};

struct NewRun {
    std::string journal;
    std::string address;
    std::string program;
    std::uint64_t seed = 0;
    std::int64_t now_ms = 0;
    std::int64_t session = 0;  // JournalFacts::session
};

class Store {
public:
    virtual ~Store() = default;
    // Submissions from address since since_ms.
    virtual std::int64_t submissions_since(const std::string& address, std::int64_t since_ms) = 0;
    virtual std::int64_t add(const NewRun& run) = 0;
    // The oldest queued run, or one whose verifier's lease ran out before now_ms.
    virtual std::optional<Claim> claim(std::int64_t token, std::int64_t now_ms,
                                       std::int64_t lease_ms) = 0;
    // Writes the verdict when the claim is still the holder's; false when it was not.
    virtual bool finish(const Claim& claim, const Verdict& verdict, std::int64_t now_ms) = 0;
    virtual std::optional<Run> run(std::int64_t id) = 0;
    virtual std::optional<std::string> journal(std::int64_t id) = 0;
    // Verified runs, best score first (then earliest); only those of seed when given. A
    // run that a later verified run of its session continues (that run's journal
    // begins with all of this one's) is left out: the later one holds its games.
    virtual std::vector<Run> board(std::optional<std::uint64_t> seed, int limit) = 0;
    // A random value made once for the whole board and kept with it.
    virtual std::uint64_t board_secret() = 0;
    // Returns when a run may have been added by any process sharing the store, or after
    // at_most; it may return early for other writes. The first call returns at once.
    virtual void wait_for_work(std::chrono::milliseconds at_most) = 0;
};

// Opens (creating when new) the SQLite board in folder; throws std::runtime_error.
std::unique_ptr<Store> open_sqlite(const std::string& folder);
// Connects to PostgreSQL at url, making the tables when missing; throws on failure.
std::unique_ptr<Store> open_postgres(const std::string& url);

}  // namespace board
