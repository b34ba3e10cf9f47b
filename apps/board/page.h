// The board's plain HTML page: the open and the daily board side by side.
#pragma once

#include <string>
#include <vector>

#include "apps/board/store.h"

namespace board {

// The page for the two boards; with_game links each entry to the browser game
// watching its journal, otherwise to the journal file itself.
std::string page_html(const std::vector<Run>& open, const std::vector<Run>& daily,
                      const std::string& day, bool with_game);

// text with &, <, >, " and ' written as HTML entities.
std::string html_escaped(const std::string& text);

}  // namespace board
