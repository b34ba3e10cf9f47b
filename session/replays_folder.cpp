// Naming, finishing and pruning the desktop's session journals.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/paths.h"
#include "platform/quit.h"
#include "session/games.h"
#include "session/session.h"

namespace session {

namespace fs = std::filesystem;

namespace {

constexpr const char* EXTENSION = ".qvj";
constexpr const char* TABLE_MARK = "-table";

fs::path recording;

std::string started_at() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", std::localtime(&now));
    return text;
}

// The session's final name, once its games are known; then the folder is pruned. A
// journal that keeps its first name is still whole, and one that could not be pruned
// away costs only room: either is a line on stderr, never a change of status.
int name_by_best_score(int status) {
    fs::path named = recording;
    std::string stem = recording.stem().string() + "-best-" + std::to_string(best_score());
    if (entered_table()) stem += TABLE_MARK;
    named.replace_filename(stem + EXTENSION);
    std::error_code error;
    fs::rename(recording, named, error);
    if (error) {
        std::fprintf(stderr, "quorvax: cannot name the journal %s by its best score: %s\n",
                     recording.string().c_str(), error.message().c_str());
    }
    const std::string problem = prune_replays(recording.parent_path().string());
    if (!problem.empty()) std::fprintf(stderr, "quorvax: %s\n", problem.c_str());
    return status;
}

bool kept_always(const std::string& name) {
    const std::string mark = std::string(TABLE_MARK) + EXTENSION;
    return name.size() >= mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0;
}

}  // namespace

std::string record_in_replays_folder(std::uint64_t seed) {
    std::string problem;
    const fs::path folder = platform::player_path(REPLAYS_FOLDER, problem);
    if (!problem.empty()) return problem;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot make the folder " + folder.string() + ": " + error.message();
    const std::string stem = started_at();
    recording = folder / (stem + EXTENSION);
    // A name is taken by anything standing there, a dangling link included; the
    // journal is then opened without following a link planted meanwhile.
    for (int n = 2; fs::exists(fs::symlink_status(recording, error)); ++n) {
        recording = folder / (stem + "-" + std::to_string(n) + EXTENSION);
    }
    problem = start_recording(recording.string(), seed);
    if (problem.empty()) platform::on_quit(platform::QuitStage::outputs, name_by_best_score);
    return problem;
}

std::string prune_replays(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == EXTENSION) names.push_back(entry.path().filename().string());
    }
    if (error) return "cannot list the journals in " + folder + ": " + error.message();
    std::sort(names.begin(), names.end(), std::greater<>());
    std::string problem;
    for (std::size_t i = KEPT_SESSIONS; i < names.size(); ++i) {
        if (kept_always(names[i])) continue;
        fs::remove(fs::path(folder) / names[i], error);
        if (error && problem.empty()) {
            problem = "cannot remove the old journal " + (fs::path(folder) / names[i]).string() + ": " +
                      error.message();
        }
    }
    return problem;
}

}  // namespace session
