// Builds the HTML page from the boards' runs; every text from a player is escaped.
#include "apps/board/page.h"

#include "apps/board/daily.h"

namespace board {

namespace {

// Fixed markup containing no player text, so it is not escaped.
constexpr const char* HEAD = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Quorvax board</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>
body { background: #000; color: #fff; font-family: monospace; margin: 2em; }
h1, h2 { color: #39f; } a { color: #ff0; }
table { border-collapse: collapse; margin-bottom: 2em; }
td, th { padding: 0.2em 1em; text-align: right; } td.name, th.name { text-align: left; }
</style></head><body>
<h1>Quorvax board</h1>
<p>Every entry is proven: the board replayed its journal and got the same game.</p>
)";

// For run 7: "/play/?replay=/api/runs/7/journal" with the game, else "/api/runs/7/journal". Ids
// are digits only, so the href needs no escaping.
std::string link(const Run& run, bool with_game) {
    const std::string journal = "/api/runs/" + std::to_string(run.id) + "/journal";
    return with_game ? "/play/?replay=" + journal : journal;
}

std::string table(const std::string& title, const std::vector<Run>& runs, bool with_game) {
    // The title is escaped too, since the daily title includes the day's text.
    std::string html = "<h2>" + html_escaped(title) + "</h2>\n";
    if (runs.empty()) return html + "<p>No verified runs yet.</p>\n";
    html += "<table><tr><th>Rank</th><th class=\"name\">Name</th><th>Score</th><th>Wave</th>"
            "<th>Date</th><th></th></tr>\n";
    // Ranks count from 1 in the order the runs are given.
    int rank = 0;
    for (const Run& run : runs) {
        html += "<tr><td>" + std::to_string(++rank) + "</td><td class=\"name\">" +
                html_escaped(run.verdict.name) + "</td><td>" + std::to_string(run.verdict.score) +
                "</td><td>" + std::to_string(run.verdict.wave) + "</td><td>" +
                day_text(day_of(run.submitted_ms)) + "</td><td><a href=\"" + link(run, with_game) +
                "\">watch</a></td></tr>\n";
    }
    return html + "</table>\n";
}

}  // namespace

// Works byte by byte; bytes outside these five, including non-ASCII ones, pass through unchanged.
std::string html_escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string page_html(const std::vector<Run>& open, const std::vector<Run>& daily,
                      const std::string& day, bool with_game) {
    return HEAD + table("Open board", open, with_game) +
           table("Daily challenge, " + day, daily, with_game) + "</body></html>\n";
}

}  // namespace board
