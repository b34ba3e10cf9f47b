// Parsing of quorvax-board's options; every value is checked before anything starts.
#include "apps/board/options.h"

#include <charconv>

namespace board {

namespace {

// Accepts only the whole text as a number within low..high inclusive; for example "80x", "" or
// 70000 for a port are refused. out is left untouched on failure.
bool whole(const std::string& text, int low, int high, int& out) {
    int v = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    out = v;
    return true;
}

// A pointer to an int member lets one table of ranges set port, verifiers and per_minute alike.
struct Range {
    const char* name;
    int low, high;
    int Options::*field;
};

// Tries the ranged int options first, then the child limits; any other name is unknown.
std::string apply_number(const std::string& name, const std::string& value, Options& o) {
    static const Range ranges[] = {{"--port", 1, 65535, &Options::port},
                                   {"--verifiers", 0, 64, &Options::verifiers},
                                   {"--rate", 0, 1000000, &Options::per_minute}};
    for (const Range& r : ranges) {
        if (name != r.name) continue;
        if (!whole(value, r.low, r.high, o.*r.field)) {
            return name + ": \"" + value + "\" is not a whole number from " + std::to_string(r.low) +
                   " to " + std::to_string(r.high);
        }
        return {};
    }
    int v = 0;
    if (name == "--cpu-seconds" || name == "--wall-seconds" || name == "--memory-mb") {
        // A memory of 0 is allowed and means no address-space limit; CPU and wall time must be at
        // least 1 second.
        const int low = name == "--memory-mb" ? 0 : 1;
        if (!whole(value, low, 1000000, v)) {
            return name + ": \"" + value + "\" is not a whole number from " + std::to_string(low);
        }
        if (name == "--cpu-seconds") o.limits.cpu_seconds = v;
        if (name == "--wall-seconds") o.limits.wall_seconds = v;
        // Megabytes become bytes: 1024 << 20 = 1073741824. Even the maximum, 1000000 << 20, fits
        // in 64 bits.
        if (name == "--memory-mb") o.limits.address_space = static_cast<std::uint64_t>(v) << 20;
        return {};
    }
    return "unknown option " + name;
}

std::string apply(const std::string& name, const std::string& value, Options& o) {
    // Text options accept any value, including an empty one.
    if (name == "--data") o.data = value;
    else if (name == "--postgres") o.postgres = value;
    else if (name == "--host") o.host = value;
    else if (name == "--web") o.web = value;
    else if (name == "--game") o.game = value;
    else if (name == "--accept-version") o.programs.push_back(value);
    else return apply_number(name, value, o);
    return {};
}

}  // namespace

// Every "--" option other than --help and --verifier consumes the next argument as its value.
// Parsing stops at the first problem.
std::string parse_options(const std::vector<std::string>& args, Options& o) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--verifier") {
            o.serve = false;
        } else if (name.rfind("--", 0) == 0 && i + 1 < args.size()) {
            const std::string problem = apply(name, args[++i], o);
            if (!problem.empty()) return problem;
        } else {
            return name.rfind("--", 0) == 0 ? name + " needs a value" : "unexpected argument " + name;
        }
    }
    // Checked only after every argument, since --verifiers may come before or after --verifier.
    if (!o.serve && o.verifiers == 0) return "--verifier with --verifiers 0 would do nothing";
    return {};
}

const char* usage() {
    return R"(usage: quorvax-board [options]
The Quorvax score board: takes session journals, proves each by replaying it, ranks them.
  --data DIR            keep the board in DIR/board.sqlite (default board-data)
  --postgres URL        keep it in PostgreSQL instead (postgresql://user@host/db)
  --host ADDRESS        listen on ADDRESS (default 127.0.0.1)
  --port N              listen on port N (default 8090)
  --web DIR             serve the browser game from DIR under /play/
  --verifiers N         verifier threads in this process (default 1; 0 serves only)
  --verifier            verify only, serve nothing (more verifiers beside servers)
  --rate N              submissions per address a minute (default 10; 0 no limit)
  --game DIR            quorvax-headless, image/ and audio/ (default: beside this program)
  --accept-version V    also verify journals of program version V (repeatable)
  --cpu-seconds N       CPU time of one replay (default 30)
  --wall-seconds N      real time of one replay before it is killed (default 60)
  --memory-mb N         address space of one replay (default 1024; 0 none, for a
                        driver built with AddressSanitizer, which reserves far more)
)";
}

}  // namespace board
