// A fresh empty folder that is the working directory while the object lives.
#pragma once

#include <filesystem>
#include <string>

namespace test_support {

// Makes a new empty folder of a random name, made from prefix, under the system's
// temporary folder, and returns its path.
std::filesystem::path make_unique_folder(const std::string& prefix);

// Makes a new folder under the system's temporary folder, named from prefix, and
// enters it; the destructor goes back to the previous working directory and removes
// the folder with everything in it (a folder made read-only by a test included).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "quorvax");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_, path_;
};

}  // namespace test_support
