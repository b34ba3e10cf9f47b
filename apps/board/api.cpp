// Routes of the board's HTTP API. Every request works through the store of its own
// serving thread, so that any number of server processes can share one database.
#include "apps/board/api.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "apps/board/daily.h"
#include "apps/board/intake.h"
#include "apps/board/page.h"
#include "apps/board/names.h"

namespace board {

namespace {

using nlohmann::json;

// DEFAULT_LIMIT serves both the API's default board length and each of the HTML page's two tables;
// MAX_LIMIT is the largest limit a request may ask for.
constexpr int DEFAULT_LIMIT = 10, MAX_LIMIT = 100;
// The rate window is one minute, counted back from the submission's own time; Retry-After tells
// the client the same 60 seconds.
constexpr std::int64_t RATE_WINDOW_MS = 60000;
constexpr const char* JOURNAL_TYPE = "application/octet-stream";

// Set once by add_routes and read by every handler, so the options given there must outlive the
// server.
const ApiOptions* api = nullptr;

// The serving thread's own store; dropped after a failure, so that the next request
// connects again.
thread_local std::unique_ptr<Store> own_store;

// The store is opened lazily on a thread's first request; if open_store throws, own_store stays
// empty, the exception handler answers, and the thread's next request tries again.
Store& store() {
    if (!own_store) own_store = api->open_store();
    return *own_store;
}

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

// Every error body has the shape {"error": text}.
void problem(httplib::Response& res, int status, const std::string& text) {
    answer(res, status, json{{"error", text}});
}

// Queued and verifying runs carry only the common fields. The seed goes out as a string so that
// readers parsing numbers as doubles keep all 64 bits.
json run_json(const Run& run) {
    json j{{"id", run.id},
           {"state", run.state},
           {"program", run.program},
           {"seed", std::to_string(run.seed)},
           {"submitted_ms", run.submitted_ms}};
    if (run.state == "verified") {
        j["score"] = run.verdict.score;
        j["wave"] = run.verdict.wave;
        j["name"] = run.verdict.name;
        j["duration_ms"] = run.verdict.duration_ms;
        j["verified_ms"] = run.finished_ms;
    }
    if (run.state == "rejected") j["reason"] = run.verdict.reason;
    return j;
}

// A run's id from the path; false when it is not a plain positive number.
bool run_id(const httplib::Request& req, std::int64_t& id) {
    const std::string text = req.matches[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    return error == std::errc() && end == text.data() + text.size() && id > 0;
}

// Limits are checked cheapest first: rate, then the journal's structure, then its program version.
// Only a journal that passes all three is stored, so refused ones never count towards the rate.
void submit(const httplib::Request& req, httplib::Response& res) {
    const std::int64_t now = now_ms();
    if (api->submissions_per_minute > 0 &&
        store().submissions_since(req.remote_addr, now - RATE_WINDOW_MS) >= api->submissions_per_minute) {
        res.set_header("Retry-After", "60");
        return problem(res, 429, "too many submissions from this address; try again in a minute");
    }
    JournalFacts facts;
    const std::string trouble = read_journal(req.body, facts);
    if (!trouble.empty()) return answer(res, 400, {{"state", "rejected"}, {"reason", "bad journal: " + trouble}});
    if (std::find(api->programs.begin(), api->programs.end(), facts.program) == api->programs.end()) {
        return answer(res, 400, {{"state", "rejected"},
                                 {"reason", "unknown program version \"" + printable(facts.program) + "\""}});
    }
    // The full body is stored, not just the facts, because verifiers replay the journal itself.
    const std::int64_t id = store().add({req.body, req.remote_addr, facts.program, facts.seed, now, facts.session});
    res.set_header("Location", "/api/runs/" + std::to_string(id));
    // 202 because verification happens later; the client polls the Location URL for the verdict.
    answer(res, 202, {{"id", id}, {"state", "queued"}});
}

// Looks at a submission's headers before its body is read: a body too large, or one
// not sent as bytes (which the HTTP library caps at a few kilobytes as a form), is
// refused with a reason at once.
httplib::Server::HandlerResponse before_body(const httplib::Request& req, httplib::Response& res) {
    // Runs before routing for every request, so all other paths pass through untouched.
    if (req.method != "POST" || req.path != "/api/runs") return httplib::Server::HandlerResponse::Unhandled;
    const std::string type = req.get_header_value("Content-Type");
    // A missing Content-Type is accepted; only a different one is refused.
    if (!type.empty() && type != JOURNAL_TYPE) {
        problem(res, 415, std::string("send the journal as ") + JOURNAL_TYPE);
        return httplib::Server::HandlerResponse::Handled;
    }
    const std::string length = req.get_header_value("Content-Length");
    std::uint64_t bytes = 0;
    // A missing or unreadable length leaves bytes at 0 and lets the request through to the
    // library, whose payload cap from add_routes still applies.
    std::from_chars(length.data(), length.data() + length.size(), bytes);
    if (bytes > MAX_JOURNAL) {
        answer(res, 413, {{"state", "rejected"},
                          {"reason", "limit exceeded: a journal is at most " + std::to_string(MAX_JOURNAL) + " bytes"}});
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

void get_run(const httplib::Request& req, httplib::Response& res) {
    std::int64_t id = 0;
    // A malformed id, such as "abc", "12x", "-3" or "0", is answered the same as an id with no
    // row: 404.
    const std::optional<Run> run = run_id(req, id) ? store().run(id) : std::nullopt;
    if (!run) return problem(res, 404, "no such run");
    answer(res, 200, run_json(*run));
}

void get_journal(const httplib::Request& req, httplib::Response& res) {
    std::int64_t id = 0;
    const std::optional<std::string> journal = run_id(req, id) ? store().journal(id) : std::nullopt;
    if (!journal) return problem(res, 404, "no such run");
    // The attachment disposition makes browsers save the file as run-<id>.qvj instead of showing
    // bytes.
    res.set_header("Content-Disposition", "attachment; filename=\"run-" + std::to_string(id) + ".qvj\"");
    res.set_content(*journal, "application/octet-stream");
}

json challenge_json() {
    const std::int64_t day = day_of(now_ms());
    // Every process derives the same day's seed from the shared secret, so any server answers
    // alike.
    return {{"day", day_text(day)}, {"seed", daily_seed(store().board_secret(), day)}};
}

void get_board(const httplib::Request& req, httplib::Response& res) {
    // With no board parameter, the open board is returned.
    const std::string which = req.has_param("board") ? req.get_param_value("board") : "open";
    if (which != "open" && which != "daily") return problem(res, 400, "board is open or daily");
    int limit = DEFAULT_LIMIT;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        // from_chars writes limit only on success, so the range check sees either the default or
        // the parsed number.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (error != std::errc() || end != text.data() + text.size() || limit < 1 || limit > MAX_LIMIT) {
            return problem(res, 400, "limit is a whole number from 1 to " + std::to_string(MAX_LIMIT));
        }
    }
    json body{{"board", which}};
    std::optional<std::uint64_t> seed;
    if (which == "daily") {
        body.update(challenge_json());
        // The daily board filters by the seed just placed in the body; the open board leaves seed
        // empty, meaning all seeds.
        seed = body["seed"].get<std::uint64_t>();
    }
    json entries = json::array();
    for (const Run& run : store().board(seed, limit)) {
        json entry = run_json(run);
        // Ranks count from 1 in the store's order, highest score first.
        entry["rank"] = entries.size() + 1;
        entries.push_back(entry);
    }
    body["entries"] = entries;
    answer(res, 200, body);
}

void get_page(const httplib::Request&, httplib::Response& res) {
    const std::int64_t day = day_of(now_ms());
    const std::uint64_t seed = daily_seed(store().board_secret(), day);
    // Links go to the browser game only when a web folder is being served under /play.
    res.set_content(page_html(store().board(std::nullopt, DEFAULT_LIMIT), store().board(seed, DEFAULT_LIMIT),
                              day_text(day), !api->web_folder.empty()),
                    "text/html; charset=utf-8");
}

}  // namespace

void add_routes(httplib::Server& server, const ApiOptions& options) {
    // The payload cap matches MAX_JOURNAL, so a body with no declared length still cannot exceed
    // what read_journal would take.
    api = &options;
    server.set_payload_max_length(MAX_JOURNAL);
    server.set_pre_routing_handler(before_body);
    server.Post("/api/runs", submit);
    server.Get(R"(/api/runs/([^/]+))", get_run);
    server.Get(R"(/api/runs/([^/]+)/journal)", get_journal);
    server.Get("/api/board", get_board);
    server.Get("/api/challenge", [](const httplib::Request&, httplib::Response& res) {
        answer(res, 200, challenge_json());
    });
    server.Get("/", get_page);
    if (!options.web_folder.empty()) server.set_mount_point("/play", options.web_folder);
    // Any exception thrown in a handler lands here on that handler's thread. The error is logged,
    // only that thread's store is dropped, and the client gets a 503.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            what = error.what();
        } catch (...) {
        }
        std::fprintf(stderr, "quorvax-board: %s\n", what.c_str());
        own_store.reset();
        problem(res, 503, "the board's storage is not answering; try again later");
    });
}

}  // namespace board
