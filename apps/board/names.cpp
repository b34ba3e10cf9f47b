// Name and text filters for what a journal carries.
#include "apps/board/names.h"

namespace board {

namespace {

constexpr std::size_t NAME_LENGTH = 12;
constexpr std::size_t SHOWN = 40;

}  // namespace

std::string printable(const std::string& text) {
    std::string kept;
    for (const char c : text.substr(0, SHOWN)) kept += c >= 32 && c < 127 ? c : '?';
    return kept;
}

std::string filter_name(const std::string& name) {
    std::string kept;
    for (char c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 32 && c <= 95 && kept.size() < NAME_LENGTH) kept += c;
    }
    return kept;
}

}  // namespace board
