// The board kept in PostgreSQL, for a board that several server and verifier
// processes on several machines share. The queue is the runs table itself: a verifier
// takes the oldest free row with FOR UPDATE SKIP LOCKED, so verifiers never wait on
// each other and never take the same run.
#include <pqxx/pqxx>

#include <memory>
#include <random>

#include "apps/board/store.h"

namespace board {

namespace {

// Every statement is IF NOT EXISTS, so each store open can run the schema again. The ALTER gives
// older tables the session column, with 0 for existing rows. runs_session comes after it because
// the column must exist first.
constexpr const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS runs (
  id BIGSERIAL PRIMARY KEY,
  state TEXT NOT NULL DEFAULT 'queued',
  address TEXT NOT NULL,
  program TEXT NOT NULL,
  seed BIGINT NOT NULL,
  journal BYTEA NOT NULL,
  submitted_ms BIGINT NOT NULL,
  claim_token BIGINT NOT NULL DEFAULT 0,
  lease_ms BIGINT NOT NULL DEFAULT 0,
  verifications INTEGER NOT NULL DEFAULT 0,
  finished_ms BIGINT NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  wave INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  duration_ms BIGINT NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  session BIGINT NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS runs_queue ON runs (state, id);
CREATE INDEX IF NOT EXISTS runs_address ON runs (address, submitted_ms);
CREATE INDEX IF NOT EXISTS runs_board ON runs (state, score DESC, id);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value BIGINT NOT NULL);
ALTER TABLE runs ADD COLUMN IF NOT EXISTS session BIGINT NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS runs_session ON runs (session);
)";

// Two processes starting at once may both make the tables; this lock lets one at a time.
constexpr long long SCHEMA_LOCK = 0x51564a42;

// Each new run is announced on this channel, so verifiers wake at once.
constexpr const char* NEW_RUN_CHANNEL = "quorvax_new_run";

// Listening on the channel; the notification itself carries nothing.
struct NewRunListener final : pqxx::notification_receiver {
    // Registers the connection for the channel; notifications arrive through the connection's
    // await.
    explicit NewRunListener(pqxx::connection_base& c) : notification_receiver(c, NEW_RUN_CHANNEL) {}
    // Nothing is done with the payload; waking the waiting verifier is enough.
    void operator()(const std::string&, int) override {}
};

// The order must match the indices 0 to 10 read in read_run.
constexpr const char* RUN_COLUMNS =
    "id, state, program, seed, submitted_ms, finished_ms, score, wave, name, duration_ms, reason";

Run read_run(const pqxx::row& row) {
    Run r;
    r.id = row[0].as<std::int64_t>();
    r.state = row[1].as<std::string>();
    r.program = row[2].as<std::string>();
    // Seeds are kept as signed BIGINT; casting back restores the same 64 bits, so 2^63 is stored
    // as -2^63 and read back as 2^63.
    r.seed = static_cast<std::uint64_t>(row[3].as<std::int64_t>());
    r.submitted_ms = row[4].as<std::int64_t>();
    r.finished_ms = row[5].as<std::int64_t>();
    r.verdict.state = r.state;
    r.verdict.score = row[6].as<std::int32_t>();
    r.verdict.wave = row[7].as<std::int32_t>();
    r.verdict.name = row[8].as<std::string>();
    r.verdict.duration_ms = row[9].as<std::int64_t>();
    r.verdict.reason = row[10].as<std::string>();
    return r;
}

class PostgresStore final : public Store {
public:
    // The advisory lock is held until commit, so concurrent starters run the schema one after
    // another. A failed connection throws from db_'s constructor.
    explicit PostgresStore(const std::string& url) : db_(url) {
        pqxx::work w(db_);
        w.exec_params("SELECT pg_advisory_xact_lock($1)", SCHEMA_LOCK);
        w.exec(SCHEMA);
        w.commit();
    }

    std::int64_t submissions_since(const std::string& address, std::int64_t since_ms) override {
        pqxx::work w(db_);
        // Counts every stored run from the address, whatever its state.
        const pqxx::result r =
            w.exec_params("SELECT count(*) FROM runs WHERE address = $1 AND submitted_ms >= $2", address, since_ms);
        w.commit();
        return r[0][0].as<std::int64_t>();
    }

    std::int64_t add(const NewRun& run) override {
        pqxx::work w(db_);
        const pqxx::result r = w.exec_params(
            "INSERT INTO runs (address, program, seed, journal, submitted_ms, session) "
            "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
            run.address, run.program, static_cast<std::int64_t>(run.seed),
            pqxx::binarystring(run.journal.data(), run.journal.size()), run.now_ms, run.session);
        // PostgreSQL delivers a NOTIFY only when its transaction commits, so a woken verifier
        // already sees the new row.
        w.exec(std::string("NOTIFY ") + NEW_RUN_CHANNEL);
        w.commit();
        return r[0][0].as<std::int64_t>();
    }

    std::optional<Claim> claim(std::int64_t token, std::int64_t now_ms, std::int64_t lease_ms) override {
        pqxx::work w(db_);
        // Takes the lowest-id run that is queued, or still verifying but past its lease deadline.
        // lease_ms is an absolute time. SKIP LOCKED passes over rows another transaction is
        // claiming.
        const pqxx::result r = w.exec_params(
            "UPDATE runs SET state = 'verifying', claim_token = $1, lease_ms = $2 "
            "WHERE id = (SELECT id FROM runs WHERE state = 'queued' "
            "OR (state = 'verifying' AND lease_ms < $3) ORDER BY id LIMIT 1 FOR UPDATE SKIP LOCKED) "
            "RETURNING id, journal",
            token, lease_ms, now_ms);
        w.commit();
        if (r.empty()) return std::nullopt;
        // The token lets finish tell whether this claim still holds. If verifier A's lease lapses
        // and B reclaims the run with a new token, A's later finish changes nothing.
        return Claim{r[0][0].as<std::int64_t>(), token, pqxx::binarystring(r[0][1]).str()};
    }

    // Returns false when the run was reclaimed or is no longer verifying; only the current claim's
    // verdict is written.
    bool finish(const Claim& claim, const Verdict& v, std::int64_t now_ms) override {
        pqxx::work w(db_);
        const pqxx::result r = w.exec_params(
            "UPDATE runs SET state = $1, score = $2, wave = $3, name = $4, duration_ms = $5, reason = $6, "
            "finished_ms = $7, verifications = verifications + 1 "
            "WHERE id = $8 AND claim_token = $9 AND state = 'verifying'",
            v.state, v.score, v.wave, v.name, v.duration_ms, v.reason, now_ms, claim.id, claim.token);
        w.commit();
        return r.affected_rows() == 1;
    }

    std::optional<Run> run(std::int64_t id) override {
        pqxx::work w(db_);
        const pqxx::result r =
            w.exec_params(std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE id = $1", id);
        w.commit();
        if (r.empty()) return std::nullopt;
        return read_run(r[0]);
    }

    std::optional<std::string> journal(std::int64_t id) override {
        pqxx::work w(db_);
        const pqxx::result r = w.exec_params("SELECT journal FROM runs WHERE id = $1", id);
        w.commit();
        if (r.empty()) return std::nullopt;
        return pqxx::binarystring(r[0][0]).str();
    }

    std::vector<Run> board(std::optional<std::uint64_t> seed, int limit) override {
        // $2 is NULL for the open board, meaning all seeds; $1 is the limit.
        const std::string sql = std::string("SELECT ") + RUN_COLUMNS +
                                " FROM runs WHERE state = 'verified' AND ($2::BIGINT IS NULL OR seed = $2) "
                                // Leaves out a run that a later verified run of its session continues.
                                "AND NOT (session <> 0 AND EXISTS (SELECT 1 FROM runs later "
                                "WHERE later.session = runs.session AND later.state = 'verified' "
                                "AND length(later.journal) > length(runs.journal) "
                                "AND substring(later.journal FROM 1 FOR length(runs.journal)) = runs.journal)) "
                                "ORDER BY score DESC, id LIMIT $1";
        pqxx::work w(db_);
        const pqxx::result r =
            seed ? w.exec_params(sql, limit, static_cast<std::int64_t>(*seed)) : w.exec_params(sql, limit, nullptr);
        w.commit();
        std::vector<Run> runs;
        for (const pqxx::row& row : r) runs.push_back(read_run(row));
        return runs;
    }

    // Cached per store once read.
    std::uint64_t board_secret() override {
        if (secret_) return *secret_;
        std::random_device device;
        const std::int64_t fresh =
            static_cast<std::int64_t>((static_cast<std::uint64_t>(device()) << 32) | device());
        pqxx::work w(db_);
        // ON CONFLICT DO NOTHING keeps the first value ever inserted, so every process reads back
        // the same secret whichever wrote it.
        w.exec_params("INSERT INTO settings (key, value) VALUES ('secret', $1) ON CONFLICT DO NOTHING", fresh);
        const pqxx::result r = w.exec("SELECT value FROM settings WHERE key = 'secret'");
        w.commit();
        // Stored signed; the cast restores the original 64 bits.
        secret_ = static_cast<std::uint64_t>(r[0][0].as<std::int64_t>());
        return *secret_;
    }

    // The listener is made on the first wait: only verifiers wait, and a run added
    // before it is caught by the claim that follows the first, immediate, return.
    void wait_for_work(std::chrono::milliseconds at_most) override {
        if (!listener_) {
            listener_ = std::make_unique<NewRunListener>(db_);
            return;
        }
        const long ms = static_cast<long>(at_most.count());
        // Splits into seconds and microseconds: 1500 ms gives 1 s and 500000 µs. A notification
        // ends the wait early.
        db_.await_notification(ms / 1000, (ms % 1000) * 1000);
    }

private:
    pqxx::connection db_;
    std::unique_ptr<NewRunListener> listener_;
    std::optional<std::uint64_t> secret_;  // never changes once made
};

}  // namespace

// Throws if the connection or schema setup fails.
std::unique_ptr<Store> open_postgres(const std::string& url) {
    return std::make_unique<PostgresStore>(url);
}

}  // namespace board
