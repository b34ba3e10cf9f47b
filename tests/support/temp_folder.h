// A fresh empty folder, or a given one, that is the working directory while the object
// lives.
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

// Makes folder the working directory while the object lives; the destructor goes back
// to the previous one, also when what ran there threw.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder);
    ~InFolder();
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace test_support
