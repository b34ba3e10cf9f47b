// Fuzzes the headless driver's key-script parser: whatever the text, it returns
// either events in time order or a problem naming the file and line.
#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/headless/key_script.h"
#include "fuzz/scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<driver::ScriptEvent> events;
    const std::string problem =
        driver::parse_key_script(std::string_view(reinterpret_cast<const char*>(data), size), "keys.txt", events);
    if (!problem.empty()) {
        fuzz::require(problem.rfind("keys.txt:", 0) == 0, "a problem names the file");
        return 0;
    }
    for (std::size_t i = 1; i < events.size(); ++i)
        fuzz::require(events[i - 1].ms <= events[i].ms, "events never go back in time");
    return 0;
}
