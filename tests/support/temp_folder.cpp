// Entering and removing a fresh temporary folder.
#include "temp_folder.h"

#include <random>
#include <stdexcept>

namespace test_support {

namespace fs = std::filesystem;

namespace {
constexpr int ATTEMPTS = 100;
}  // namespace

// create_directory makes the folder only if nothing had that name, so that two test
// programs never share one.
fs::path make_unique_folder(const std::string& prefix) {
    std::random_device random;
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        const fs::path candidate = base / (prefix + "-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error)) return candidate;
    }
    throw std::runtime_error("cannot make a folder under " + base.string());
}

TempFolder::TempFolder(const std::string& prefix) {
    path_ = make_unique_folder(prefix);
    previous_ = fs::current_path();
    fs::current_path(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
}

InFolder::InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }

InFolder::~InFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

}  // namespace test_support
