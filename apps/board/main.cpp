// quorvax-board: the score board server and verifier. Journals come in over HTTP,
// wait in the store's queue, and verifier threads (here or in other processes) prove
// each by replaying it.
#include <httplib.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "apps/board/api.h"
#include "apps/board/options.h"
#include "apps/board/worker.h"

namespace {

// 2 marks a bad command line; 1 marks a store or port that could not be opened.
constexpr int USAGE_EXIT_CODE = 2, START_EXIT_CODE = 1;

// Set by the signal thread or after the server returns; verifier threads and serve read it.
std::atomic<bool> stopping{false};
// Non-null only while serve owns a live server, so the signal thread can stop it.
std::atomic<httplib::Server*> serving{nullptr};

// Interrupt and terminate are blocked in every thread and taken here, where stopping
// the server is safe.
void wait_for_stop_signal(sigset_t signals) {
    int taken = 0;
    sigwait(&signals, &taken);
    stopping = true;
    if (httplib::Server* server = serving.load()) server->stop();
}

// A PostgreSQL URL takes precedence over the SQLite folder. The lambdas copy their string, so they
// outlive o.
std::function<std::unique_ptr<board::Store>()> store_opener(const board::Options& o) {
    if (!o.postgres.empty()) return [url = o.postgres] { return board::open_postgres(url); };
    return [folder = o.data] { return board::open_sqlite(folder); };
}

board::Verifier verifier_of(const board::Options& o) {
    std::error_code ignored;
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe", ignored).parent_path();
    const std::filesystem::path game = o.game.empty() ? here : std::filesystem::path(o.game);
    board::Verifier v;
    v.driver = (game / "quorvax-headless").string();
    v.data = game.string();
    v.programs = o.programs;
    // This build's own version is always accepted. The same list goes to the API, so submit and
    // the verifiers accept the same versions.
    v.programs.push_back(QUORVAX_VERSION);
    v.limits = o.limits;
    return v;
}

int serve(const board::Options& o, const board::ApiOptions& api) {
    httplib::Server server;
    board::add_routes(server, api);
    int listening = -1;
    // The callback records the bound socket, so its backlog can be raised after bind_to_port.
    server.set_socket_options([&listening](socket_t sock) {
        httplib::default_socket_options(sock);
        listening = sock;
    });
    if (!server.bind_to_port(o.host, o.port)) {
        std::fprintf(stderr, "quorvax-board: cannot listen on %s port %d\n", o.host.c_str(), o.port);
        return START_EXIT_CODE;
    }
    // The library listens with a backlog of five; a burst of clients needs a longer one.
    ::listen(listening, SOMAXCONN);
    serving = &server;
    // serving is published before stopping is checked. A signal that arrived while serving was
    // still null stopped nothing, so it is caught here instead.
    if (stopping) server.stop();
    std::printf("quorvax-board: serving http://%s:%d/\n", o.host.c_str(), o.port);
    std::fflush(stdout);
    // Blocks until stop() is called from the signal thread.
    server.listen_after_bind();
    serving = nullptr;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    board::Options o;
    const std::string problem = board::parse_options(std::vector<std::string>(argv + 1, argv + argc), o);
    if (!problem.empty()) {
        std::fprintf(stderr, "quorvax-board: %s\n(quorvax-board --help lists the options)\n", problem.c_str());
        return USAGE_EXIT_CODE;
    }
    if (o.help) {
        std::fputs(board::usage(), stdout);
        return 0;
    }
    const auto open_store = store_opener(o);
    try {
        // One early open reports a bad URL or folder before anything starts; for PostgreSQL it
        // also creates the schema.
        open_store();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorvax-board: %s\n", error.what());
        return START_EXIT_CODE;
    }
    // A write to a client that has gone away then returns an error instead of ending the process.
    signal(SIGPIPE, SIG_IGN);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The mask must be set before any thread starts, so that every later thread inherits it and
    // only sigwait takes the signals.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread(wait_for_stop_signal, signals).detach();
    const board::Verifier verifier = verifier_of(o);
    std::vector<std::thread> verifiers;
    for (int i = 0; i < o.verifiers; ++i) {
        // The capture by reference holds because main joins every verifier before open_store,
        // verifier and stopping go out of scope.
        verifiers.emplace_back([&] { board::verify_queue(open_store, verifier, stopping); });
    }
    int status = 0;
    if (o.serve) {
        status = serve(o, {open_store, verifier.programs, o.per_minute, o.web});
        // Stops the verifiers once the server ends. With --verifier only, they run until a signal
        // sets stopping.
        stopping = true;
    }
    for (std::thread& t : verifiers) t.join();
    return status;
}
