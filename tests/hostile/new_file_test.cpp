// Files made new (screenshots, journals): a symbolic link standing at the name, to a
// file or dangling, is never written through; a numbered name is taken instead.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/new_file.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Folder {
    fs::path path;
    Folder() {
        char pattern[] = "/tmp/quorvax_new_file_XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Folder() { fs::remove_all(path); }
};

TEST(NewFile, APlantedLinkIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        bool target_exists;
    };
    for (const Case c : {Case{"link to a file", true}, Case{"dangling link", false}}) {
        const Folder folder;
        const fs::path target = folder.path / "victim";
        if (c.target_exists) std::ofstream(target) << "keep";
        fs::create_symlink(target, folder.path / "shot.png");
        fs::create_symlink(target, folder.path / "shot-2.png");

        std::string path, problem;
        std::FILE* file = platform::create_numbered_file(folder.path.string() + "/", "shot", ".png", path, problem);
        ASSERT_NE(file, nullptr) << c.what << ": " << problem;
        std::fputs("new", file);
        std::fclose(file);

        EXPECT_EQ(path, (folder.path / "shot-3.png").string()) << c.what;
        EXPECT_EQ(read_text(path), "new") << c.what;
        EXPECT_EQ(fs::exists(target), c.target_exists) << c.what;
        if (c.target_exists) {
            EXPECT_EQ(read_text(target), "keep") << c.what;
        }

        // A name the player gave is written only where nothing stands: not through a
        // link, and not over a file already there.
        EXPECT_EQ(platform::create_new_file((folder.path / "shot.png").string()), nullptr) << c.what;
        EXPECT_EQ(fs::exists(target), c.target_exists) << c.what;
        EXPECT_EQ(platform::create_new_file(path), nullptr) << c.what;
        EXPECT_EQ(errno, EEXIST) << c.what;
        EXPECT_EQ(read_text(path), "new") << c.what;
    }
}

TEST(NewFile, AFolderThatCannotBeWrittenToIsNamedInTheProblem) {
    std::string path, problem;
    EXPECT_EQ(platform::create_numbered_file("/nonexistent_quorvax_folder/", "shot", ".png", path, problem), nullptr);
    EXPECT_EQ(problem, "cannot write /nonexistent_quorvax_folder/shot.png: No such file or directory");
}

}  // namespace
