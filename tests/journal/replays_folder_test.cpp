// The desktop's replays/ folder keeps the newest sessions and every session with a
// game in the high-score table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "session/session.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string session_name(int i, bool table) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "20261212-%06d", i);
    return std::string(stamp) + "-best-" + std::to_string(10 * i) + (table ? "-table" : "") + ".qvj";
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(ReplaysFolder, KeepsTheNewestSessionsAndEveryOneWithAGameInTheTable) {
    test_support::TempFolder folder("quorvax-replays");
    const std::size_t total = session::KEPT_SESSIONS + 20;
    std::set<std::string> expected;
    for (std::size_t i = 0; i < total; ++i) {
        const bool table = i % 7 == 0;
        const std::string name = session_name(static_cast<int>(i), table);
        std::ofstream(folder.path() / name) << "journal";
        if (table || i >= total - session::KEPT_SESSIONS) expected.insert(name);
    }
    std::ofstream(folder.path() / "notes.txt") << "not a journal";
    expected.insert("notes.txt");

    EXPECT_EQ(session::prune_replays(folder.path().string()), "");
    EXPECT_EQ(names_in(folder.path()), expected);
}

// A journal that cannot be pruned away is said, not passed over.
TEST(ReplaysFolder, SaysWhatCouldNotBeRemoved) {
    test_support::TempFolder folder("quorvax-replays");
    const fs::path missing = folder.path() / "gone";
    EXPECT_EQ(session::prune_replays(missing.string()),
              "cannot list the journals in " + missing.string() + ": No such file or directory");
    // An old journal that is a folder with something in it cannot be removed.
    for (std::size_t i = 0; i <= session::KEPT_SESSIONS; ++i) {
        std::ofstream(folder.path() / session_name(static_cast<int>(i) + 1, false)) << "journal";
    }
    const fs::path oldest = folder.path() / session_name(0, false);
    fs::create_directories(oldest / "inside");
    const std::string problem = session::prune_replays(folder.path().string());
    EXPECT_EQ(problem.rfind("cannot remove the old journal " + oldest.string() + ": ", 0), 0u) << problem;
}

}  // namespace
