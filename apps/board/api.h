// The board's HTTP side: submitting journals, reading runs and boards, the daily
// challenge, the HTML page and (when given) the browser game's folder.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/board/store.h"

namespace httplib {
class Server;
}

namespace board {

struct ApiOptions {
    std::function<std::unique_ptr<Store>()> open_store;  // one store per serving thread
    std::vector<std::string> programs;                   // program versions the board knows
    int submissions_per_minute = 10;                      // per address; 0: no limit
    std::string web_folder;                               // served under /play/ when set
};

// Sets up every route of server.
void add_routes(httplib::Server& server, const ApiOptions& options);

}  // namespace board
