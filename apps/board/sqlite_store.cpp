// The board kept in one SQLite file (board.sqlite in the data folder). Several
// processes may share it: SQLite lets one writer in at a time, so taking a run off the
// queue is a single UPDATE ... RETURNING, which no other process can interleave.
#include <poll.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>

#include "apps/board/store.h"

namespace board {

namespace {

// Passed to sqlite3_busy_timeout, so a call blocked by another process's write retries for up to
// ten seconds before SQLITE_BUSY surfaces as a runtime_error from Statement.
constexpr int BUSY_WAIT_MS = 10000;

// Runs on every open, so each step must be harmless on an existing board. WAL lets readers go on
// while one writer commits. runs_queue serves claim's pick by state and id, runs_address serves
// submissions_since, and runs_board serves board's ordering.
constexpr const char* SCHEMA = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  state TEXT NOT NULL DEFAULT 'queued',
  address TEXT NOT NULL,
  program TEXT NOT NULL,
  seed INTEGER NOT NULL,
  journal BLOB NOT NULL,
  submitted_ms INTEGER NOT NULL,
  claim_token INTEGER NOT NULL DEFAULT 0,
  lease_ms INTEGER NOT NULL DEFAULT 0,
  verifications INTEGER NOT NULL DEFAULT 0,
  finished_ms INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0,
  wave INTEGER NOT NULL DEFAULT 0,
  name TEXT NOT NULL DEFAULT '',
  duration_ms INTEGER NOT NULL DEFAULT 0,
  reason TEXT NOT NULL DEFAULT '',
  session INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS runs_queue ON runs (state, id);
CREATE INDEX IF NOT EXISTS runs_address ON runs (address, submitted_ms);
CREATE INDEX IF NOT EXISTS runs_board ON runs (state, score DESC, id);
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
)";

// A board made before sessions were named gains the column (its runs keep 0).
constexpr const char* SESSION_COLUMN = "ALTER TABLE runs ADD COLUMN session INTEGER NOT NULL DEFAULT 0";
// Runs only after add_session_column, because an older runs table lacks the column until then; the
// index serves the session lookup in NOT_CONTINUED.
constexpr const char* SESSION_INDEX = "CREATE INDEX IF NOT EXISTS runs_session ON runs (session)";

// Leaves out a run that a later verified run of its session continues.
constexpr const char* NOT_CONTINUED =
    " AND NOT (session <> 0 AND EXISTS (SELECT 1 FROM runs later WHERE later.session = runs.session"
    " AND later.state = 'verified' AND length(later.journal) > length(runs.journal)"
    " AND substr(later.journal, 1, length(runs.journal)) = runs.journal))";

// The order fixes the column indexes that read_run uses (0 to 10); change both together.
constexpr const char* RUN_COLUMNS =
    "id, state, program, seed, submitted_ms, finished_ms, score, wave, name, duration_ms, reason";

// A prepared statement, finalized when it goes out of scope.
struct Statement {
    // Owned by this object and finalized exactly once, which is why copying is deleted.
    sqlite3_stmt* s = nullptr;
    // A length of -1 reads sql up to its NUL; a prepare error throws with the connection's
    // message.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1; returning *this lets binds and step chain.
    Statement& bind(int i, std::int64_t v) {
        sqlite3_bind_int64(s, i, v);
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so v may be a temporary. Journals must go in
    // as blobs so that length and substr in NOT_CONTINUED count bytes rather than characters.
    Statement& bind(int i, const std::string& v, bool blob = false) {
        if (blob) {
            sqlite3_bind_blob64(s, i, v.data(), v.size(), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_text64(s, i, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        return *this;
    }
    // Steps once: true while a row is there.
    bool step() {
        // Any result but a row or done throws, including SQLITE_BUSY once the busy wait runs out.
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(sqlite3_db_handle(s)));
    }
    std::int64_t integer(int i) { return sqlite3_column_int64(s, i); }
    // Reads through the blob accessor so bytes come back unchanged for both text and blob columns;
    // NULL or an empty blob gives an empty string.
    std::string text(int i) {
        const void* p = sqlite3_column_blob(s, i);
        return p ? std::string(static_cast<const char*>(p), sqlite3_column_bytes(s, i)) : std::string();
    }
};

// Expects a row selected with RUN_COLUMNS. The verdict's state copies the run's, so a queued run
// reads as "queued". The seed is stored as a signed 64-bit value, and the cast restores its
// unsigned bit pattern.
Run read_run(Statement& st) {
    Run r;
    r.id = st.integer(0);
    r.state = st.text(1);
    r.program = st.text(2);
    r.seed = static_cast<std::uint64_t>(st.integer(3));
    r.submitted_ms = st.integer(4);
    r.finished_ms = st.integer(5);
    r.verdict.state = r.state;
    r.verdict.score = static_cast<std::int32_t>(st.integer(6));
    r.verdict.wave = static_cast<std::int32_t>(st.integer(7));
    r.verdict.name = st.text(8);
    r.verdict.duration_ms = st.integer(9);
    r.verdict.reason = st.text(10);
    return r;
}

class SqliteStore final : public Store {
public:
    // folder_ is the board file's folder, which wait_for_work watches. When the open fails, db_
    // may still be null (allocation failed); closing a null handle does nothing.
    explicit SqliteStore(const std::string& path) : folder_(std::filesystem::path(path).parent_path()) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            const std::string problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + path + ": " + problem);
        }
        // Set before the schema runs, so a process opening the board while another writes waits
        // instead of failing.
        sqlite3_busy_timeout(db_, BUSY_WAIT_MS);
        char* error = nullptr;
        // The || chain keeps the order schema, column, index, since the index needs the column.
        // error is allocated by SQLite and must be released with sqlite3_free.
        if (sqlite3_exec(db_, SCHEMA, nullptr, nullptr, &error) != SQLITE_OK || !add_session_column(error) ||
            sqlite3_exec(db_, SESSION_INDEX, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string problem = error ? error : "unknown error";
            sqlite3_free(error);
            sqlite3_close(db_);
            throw std::runtime_error("cannot set up " + path + ": " + problem);
        }
    }
    ~SqliteStore() override {
        sqlite3_close(db_);
        if (changes_ >= 0) close(changes_);
    }

private:
    bool has_session_column() {
        Statement st(db_, "SELECT count(*) FROM pragma_table_info('runs') WHERE name = 'session'");
        st.step();
        return st.integer(0) > 0;
    }

    // Another process opening the same old board may add it first.
    bool add_session_column(char*& error) {
        // When the ALTER fails, the column is checked again: if it now exists, the failure came
        // from a concurrent add and its error is discarded; otherwise error is left for the
        // constructor to report.
        if (has_session_column() || sqlite3_exec(db_, SESSION_COLUMN, nullptr, nullptr, &error) == SQLITE_OK) return true;
        if (!has_session_column()) return false;
        sqlite3_free(error);
        error = nullptr;
        return true;
    }

public:

    // The window includes since_ms itself; the runs_address index covers both conditions.
    std::int64_t submissions_since(const std::string& address, std::int64_t since_ms) override {
        Statement st(db_, "SELECT count(*) FROM runs WHERE address = ? AND submitted_ms >= ?");
        st.bind(1, address).bind(2, since_ms).step();
        return st.integer(0);
    }

    // All other columns take their defaults, so a new run starts as 'queued' with token 0. A
    // session of 0 is never grouped by NOT_CONTINUED.
    std::int64_t add(const NewRun& run) override {
        Statement st(db_,
                     "INSERT INTO runs (address, program, seed, journal, submitted_ms, session) "
                     "VALUES (?, ?, ?, ?, ?, ?) RETURNING id");
        st.bind(1, run.address).bind(2, run.program).bind(3, static_cast<std::int64_t>(run.seed));
        st.bind(4, run.journal, true).bind(5, run.now_ms).bind(6, run.session).step();
        return st.integer(0);
    }

    // Choosing and updating happen in one statement, so two verifiers never get the same row.
    // lease_ms is an absolute deadline. A run leased until 66000 can be taken at now_ms 66001 but
    // not at 66000, and the new token makes the old holder's finish fail. Verified and rejected
    // runs are never picked.
    std::optional<Claim> claim(std::int64_t token, std::int64_t now_ms, std::int64_t lease_ms) override {
        Statement st(db_,
                     "UPDATE runs SET state = 'verifying', claim_token = ?, lease_ms = ? "
                     "WHERE id = (SELECT id FROM runs WHERE state = 'queued' "
                     "OR (state = 'verifying' AND lease_ms < ?) ORDER BY id LIMIT 1) "
                     "RETURNING id, journal");
        st.bind(1, token).bind(2, lease_ms).bind(3, now_ms);
        if (!st.step()) return std::nullopt;
        return Claim{st.integer(0), token, st.text(1)};
    }

    // A run taken over carries another token, so no row matches and sqlite3_changes, which counts
    // rows from this connection's last update, reports 0.
    bool finish(const Claim& claim, const Verdict& v, std::int64_t now_ms) override {
        Statement st(db_,
                     "UPDATE runs SET state = ?, score = ?, wave = ?, name = ?, duration_ms = ?, "
                     "reason = ?, finished_ms = ?, verifications = verifications + 1 "
                     "WHERE id = ? AND claim_token = ? AND state = 'verifying'");
        st.bind(1, v.state).bind(2, v.score).bind(3, v.wave).bind(4, v.name);
        st.bind(5, v.duration_ms).bind(6, v.reason).bind(7, now_ms).bind(8, claim.id).bind(9, claim.token);
        st.step();
        return sqlite3_changes(db_) == 1;
    }

    std::optional<Run> run(std::int64_t id) override {
        Statement st(db_, (std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE id = ?").c_str());
        st.bind(1, id);
        if (!st.step()) return std::nullopt;
        return read_run(st);
    }

    std::optional<std::string> journal(std::int64_t id) override {
        Statement st(db_, "SELECT journal FROM runs WHERE id = ?");
        st.bind(1, id);
        if (!st.step()) return std::nullopt;
        return st.text(0);
    }

    // Numbered parameters let limit stay ?1 whether or not the seed clause adds ?2. Ties in score
    // go to the lower id, so the earlier submission comes first. A negative limit means no bound
    // in SQLite.
    std::vector<Run> board(std::optional<std::uint64_t> seed, int limit) override {
        std::string sql = std::string("SELECT ") + RUN_COLUMNS + " FROM runs WHERE state = 'verified'";
        if (seed) sql += " AND seed = ?2";
        sql += NOT_CONTINUED;
        sql += " ORDER BY score DESC, id LIMIT ?1";
        Statement st(db_, sql.c_str());
        st.bind(1, limit);
        if (seed) st.bind(2, static_cast<std::int64_t>(*seed));
        std::vector<Run> runs;
        while (st.step()) runs.push_back(read_run(st));
        return runs;
    }

    // Cached after the first read. INSERT OR IGNORE keeps only the first value stored, and each
    // process reads that one back, so all share the same secret. The two draws are combined into
    // 64 bits and kept signed, with the same bit pattern.
    std::uint64_t board_secret() override {
        if (secret_) return *secret_;
        std::random_device device;
        const std::int64_t fresh = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(device()) << 32) | device());
        Statement(db_, "INSERT OR IGNORE INTO settings (key, value) VALUES ('secret', ?)")
            .bind(1, fresh)
            .step();
        Statement st(db_, "SELECT value FROM settings WHERE key = 'secret'");
        st.step();
        secret_ = static_cast<std::uint64_t>(st.integer(0));
        return *secret_;
    }

    // Every commit writes to the folder's write-ahead log, whichever process makes it,
    // so a change in the folder is the sign of a new run. The watch is made on the
    // first wait: only verifiers wait, and a change made before it is caught by the
    // claim that follows the first, immediate, return.
    void wait_for_work(std::chrono::milliseconds at_most) override {
        // watching_ is set even when the watch cannot be made, so it is not retried and later
        // waits just sleep.
        if (!watching_) {
            watching_ = true;
            changes_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (changes_ >= 0 && inotify_add_watch(changes_, folder_.c_str(), IN_MODIFY) < 0) {
                close(changes_);
                changes_ = -1;
            }
            return;
        }
        // Without a watch the wait is a plain sleep.
        pollfd changed{changes_, POLLIN, 0};
        // With nfds 0, poll only waits out the timeout. IN_MODIFY on the folder fires for writes
        // to any file in it, such as the -wal file.
        poll(&changed, changes_ >= 0 ? 1 : 0, static_cast<int>(at_most.count()));
        char events[4096];
        // Drains the queued events so the next poll does not return at once; on the non-blocking
        // descriptor, read fails once the queue is empty.
        while (changes_ >= 0 && read(changes_, events, sizeof events) > 0) {
        }
    }

private:
    // One connection per store, closed in the destructor.
    sqlite3* db_ = nullptr;
    std::string folder_;
    bool watching_ = false;
    int changes_ = -1;  // the folder's inotify watch, made on the first wait
    std::optional<std::uint64_t> secret_;  // never changes once made
};

}  // namespace

// create_directories succeeds when the folder already exists; the file name is always
// board.sqlite.
std::unique_ptr<Store> open_sqlite(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot make the data folder " + folder + ": " + error.message());
    return std::make_unique<SqliteStore>((std::filesystem::path(folder) / "board.sqlite").string());
}

}  // namespace board
