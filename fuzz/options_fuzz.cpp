// Fuzzes the headless driver's command line: the input is the arguments, separated
// by zero bytes. Parsing either succeeds within the documented ranges or names a problem.
#include <cstdint>
#include <string>
#include <vector>

#include "apps/headless/options.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    driver::Options options;
    if (!driver::parse_options(args, options).empty()) return 0;
    fuzz::require(options.screen_width > 0 && options.screen_width <= driver::MAX_SCREEN_SIDE &&
                      options.screen_height > 0 && options.screen_height <= driver::MAX_SCREEN_SIDE,
                  "an accepted screen size is within range");
    return 0;
}
