// The harnesses' scratch folder and the check that turns a broken property into a crash.
#include "fuzz/scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fuzz {

void enter_scratch_folder() {
    // The flag turns later calls into no-ops, so every input lands in the same folder.
    static bool entered = false;
    if (entered) return;
    // mkdtemp fills in the six X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/quorvax_fuzz_XXXXXX";
    if (mkdtemp(pattern) == nullptr || chdir(pattern) != 0) {
        std::perror("quorvax fuzz: cannot make a scratch folder");
        std::abort();
    }
    // The path is relative, so the folder is made inside the scratch folder.
    std::filesystem::create_directory("audio");
    entered = true;
}

std::string write_input(const std::string& name, const std::uint8_t* data, std::size_t size) {
    enter_scratch_folder();
    // Truncating means a shorter input never keeps bytes left over from an earlier, longer one.
    std::ofstream(name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return name;
}

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "quorvax fuzz: property broken: %s\n", property);
    std::abort();
}

}  // namespace fuzz
