// Fuzzes the score-file reader through start-up's LOADHIGHSCORE: a refused file must
// be left byte for byte as it was; an accepted one is rewritten canonically, and
// reading that back must give the same table and leave the same bytes.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/scratch.h"
#include "game/score/score_table.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> table() {
    std::vector<std::string> rows;
    for (std::uint32_t i = 1; i <= game::SCORENUM; ++i)
        rows.push_back(std::to_string(game::SCOREA[i].wave) + "|" + game::SCOREA[i].name + "|" +
                       std::to_string(game::SCOREA[i].points));
    return rows;
}

bool loads() {
    try {
        game::LOADHIGHSCORE();
        return true;
    } catch (const display::IoError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::write_input(game::SCOREFILE, data, size);
    game::SCORENUM = 0;
    if (!loads()) {
        fuzz::require(read_file(game::SCOREFILE) == input, "a refused score file is left as it was");
        return 0;
    }
    const std::vector<std::string> first = table();
    const std::string saved = read_file(game::SCOREFILE);
    fuzz::require(loads(), "a saved score file reads back");
    fuzz::require(table() == first, "a saved table reads back the same");
    fuzz::require(read_file(game::SCOREFILE) == saved, "a canonical score file stays as it is");
    return 0;
}
