// Runs quorvax-headless --replay in a folder of its own, with CPU time, address space,
// file size and open files bounded by setrlimit and a wall-clock bound enforced by
// SIGKILL, then reads the replay's outcome, state and score table.
#include "apps/board/verify.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/board/intake.h"
#include "apps/board/names.h"

namespace board {

namespace fs = std::filesystem;

namespace {

constexpr int DISAGREES_STATUS = 5, REFUSED_STATUS = 2;
constexpr const char* JOURNAL_NAME = "given.qvj";

struct ChildEnd {
    int status = 0;       // exit status when it exited
    int signal = 0;       // the signal that ended it, else 0
    bool timed_out = false;
    std::string stderr_text;
};

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void limit(int resource, rlim_t value) {
    const rlimit bound{value, value};
    setrlimit(resource, &bound);
}

// In the child: bounded, in its folder, with nothing open but its own output.
[[noreturn]] void exec_driver(const Verifier& v, const fs::path& folder) {
    // A replay outlives no verifier: one killed mid-run leaves its run to another.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(folder.c_str()) != 0) _exit(127);
    const int err = open("driver.err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = open("/dev/null", O_RDWR);
    if (err < 0 || null < 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    close_range(3, ~0u, 0);
    limit(RLIMIT_CPU, static_cast<rlim_t>(v.limits.cpu_seconds));
    if (v.limits.address_space > 0) limit(RLIMIT_AS, v.limits.address_space);
    limit(RLIMIT_FSIZE, v.limits.file_size);
    limit(RLIMIT_NOFILE, static_cast<rlim_t>(v.limits.open_files));
    limit(RLIMIT_CORE, 0);
    const char* args[] = {v.driver.c_str(), "--replay", JOURNAL_NAME, "--scores", "scores.dat",
                          "--state", "state.json", nullptr};
    execv(v.driver.c_str(), const_cast<char* const*>(args));
    _exit(127);
}

// Waits for the child to end, killing it at the deadline. A descriptor for the child
// wakes the wait the moment it exits, where polling waitpid would leave each verdict
// late by up to one polling interval; without one (descriptors exhausted) the wait
// falls back to short sleeps.
int wait_child(pid_t pid, std::chrono::steady_clock::time_point deadline, bool& timed_out) {
    // By system call: glibc 2.36's header declares pidfd_open without C linkage.
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        const std::int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      deadline - std::chrono::steady_clock::now())
                                      .count();
        if (left <= 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            timed_out = true;
            break;
        }
        pollfd ended{handle, POLLIN, 0};
        poll(&ended, handle >= 0 ? 1 : 0, static_cast<int>(std::min<std::int64_t>(left, handle >= 0 ? 1000 : 10)));
    }
    if (handle >= 0) close(handle);
    return status;
}

ChildEnd run_child(const Verifier& v, const fs::path& folder) {
    ChildEnd end;
    const pid_t pid = fork();
    if (pid < 0) {
        end.status = -1;
        end.stderr_text = "cannot start the replay";
        return end;
    }
    if (pid == 0) exec_driver(v, folder);
    const int status =
        wait_child(pid, std::chrono::steady_clock::now() + std::chrono::seconds(v.limits.wall_seconds), end.timed_out);
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    end.stderr_text = read_file(folder / "driver.err");
    return end;
}

Verdict rejected(const std::string& reason) {
    Verdict v;
    v.state = "rejected";
    v.reason = reason;
    return v;
}

// The first line of the driver's message from `from` on (without its file name).
std::string message_after(const std::string& text, const std::string& from) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) at = 0;
    std::string line = text.substr(at + (at ? from.size() : 0));
    line = line.substr(0, line.find('\n'));
    if (line.rfind("quorvax-headless: ", 0) == 0) line = line.substr(18);
    return line;
}

Verdict from_child_failure(const ChildEnd& end) {
    if (end.timed_out) return rejected("limit exceeded: the replay ran longer than allowed");
    if (end.signal == SIGXCPU || end.signal == SIGKILL) {
        return rejected("limit exceeded: the replay used more CPU time than allowed");
    }
    if (end.signal != 0) {
        return rejected("limit exceeded: the replay was stopped by signal " + std::to_string(end.signal));
    }
    if (end.status == DISAGREES_STATUS) {
        return rejected("replay disagrees " + message_after(end.stderr_text, "differs from the journal "));
    }
    if (end.status == REFUSED_STATUS) {
        return rejected("bad journal: " + message_after(end.stderr_text, std::string(JOURNAL_NAME) + ": "));
    }
    return rejected("the replay failed with status " + std::to_string(end.status) + ": " +
                    message_after(end.stderr_text, ""));
}

// The score file's entries as (wave, name, points) lines after the count.
std::vector<std::string> table_entries(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::vector<std::string> entries;
    for (std::size_t i = 1; i + 2 < lines.size(); i += 3) {
        entries.push_back(lines[i] + "\n" + lines[i + 1] + "\n" + lines[i + 2]);
    }
    return entries;
}

// The name the best game went into the table with: an entry of its figures that the
// session added. Otherwise the name last typed, when the best game was the last.
std::string player_name(const JournalFacts& facts, const GameCheck& best, const fs::path& folder) {
    const std::vector<std::string> before = table_entries(facts.score_table);
    const std::vector<std::string> after = table_entries(read_file(folder / "scores.dat"));
    for (const std::string& entry : after) {
        std::istringstream parts(entry);
        std::string wave, name, points;
        std::getline(parts, wave);
        std::getline(parts, name);
        std::getline(parts, points);
        if (wave != std::to_string(best.wave) || points != std::to_string(best.score)) continue;
        if (std::count(after.begin(), after.end(), entry) > std::count(before.begin(), before.end(), entry)) {
            return name;
        }
    }
    if (&best != &facts.games.back()) return {};
    const nlohmann::json state = nlohmann::json::parse(read_file(folder / "state.json"), nullptr, false);
    return state.is_object() && state.value("PLAYERNAME", nlohmann::json()).is_string()
               ? state["PLAYERNAME"].get<std::string>()
               : std::string();
}

// Whether the replay stopped short for a fault of the journal. A journal without the
// session's end (a session sent while it went on, after its finished games) stops
// where it is cut off, which is no fault; a stop at an end record made from outside (a
// kill) still is.
bool stopped_short(const std::string& stderr_text, const JournalFacts& facts) {
    if (stderr_text.find("the replay stops there") == std::string::npos) return false;
    return facts.ended || stderr_text.find(" is cut off at ") == std::string::npos;
}

Verdict replay(const std::string& journal, const JournalFacts& facts, const Verifier& v) {
    char pattern[] = "/tmp/quorvax-board-XXXXXX";
    if (!mkdtemp(pattern)) return rejected("the board cannot make a folder for the replay");
    const fs::path folder(pattern);
    std::error_code ignored;
    fs::create_directory_symlink(fs::absolute(fs::path(v.data) / "image"), folder / "image", ignored);
    fs::create_directory_symlink(fs::absolute(fs::path(v.data) / "audio"), folder / "audio", ignored);
    std::ofstream(folder / JOURNAL_NAME, std::ios::binary).write(journal.data(),
                                                                 static_cast<std::streamsize>(journal.size()));
    const ChildEnd end = run_child(v, folder);
    Verdict verdict;
    if (end.status != 0 || end.signal != 0 || end.timed_out) {
        verdict = from_child_failure(end);
    } else if (stopped_short(end.stderr_text, facts)) {
        verdict = rejected("bad journal: " + message_after(end.stderr_text, "quorvax: "));
    } else {
        const GameCheck& best = best_game(facts);
        verdict.state = "verified";
        verdict.score = best.score;
        verdict.wave = best.wave;
        verdict.name = filter_name(player_name(facts, best, folder));
        verdict.duration_ms = facts.duration_ms;
    }
    fs::remove_all(folder, ignored);
    return verdict;
}

}  // namespace

Verdict verify(const std::string& journal, const Verifier& v) {
    JournalFacts facts;
    const std::string problem = read_journal(journal, facts);
    if (!problem.empty()) return rejected("bad journal: " + problem);
    if (std::find(v.programs.begin(), v.programs.end(), facts.program) == v.programs.end()) {
        return rejected("unknown program version \"" + printable(facts.program) + "\"");
    }
    if (facts.games.empty()) return rejected("no game was played in the session");
    return replay(journal, facts, v);
}

}  // namespace board
