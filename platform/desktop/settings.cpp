// The settings file in TOML form, read with toml++: tables display, sound, keys,
// gamepad, board and window. A file too large, nested too deep or not UTF-8 is refused before the
// parser sees it. Written whole through the shared one-step file replacement, after
// reading it again under the lock every running copy shares, so that a change made
// by one copy (or by hand) is kept when another saves its own.
#include "platform/desktop/settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <toml.hpp>

#include "platform/backend.h"
#include "platform/file_lock.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace platform::desktop {

namespace {

constexpr std::size_t LARGEST_FILE = 64 * 1024;  // far more than every setting takes
constexpr int DEEPEST = 8;                        // tables, arrays and dotted keys within each other
constexpr std::size_t EXCERPT = 40;               // characters of a value quoted in a report
constexpr std::size_t DESCRIPTION = 160;          // characters of the parser's own report
constexpr std::size_t LONGEST_URL = 2000;

struct NamedKey {
    const char* name;
    std::uint32_t vk;
};
constexpr NamedKey NAMED_KEYS[] = {
    {"Left", keys::left},         {"Right", keys::right},   {"Up", keys::up},
    {"Down", keys::down},         {"Space", keys::space},   {"Enter", keys::enter},
    {"Escape", keys::escape},     {"Tab", keys::tab},       {"Backspace", keys::backspace},
    {"Shift", keys::shift},       {"Ctrl", keys::ctrl},     {"Insert", keys::insert},
    {"Delete", keys::delete_key}, {"Home", keys::home},     {"End", keys::end},
    {"PageUp", keys::page_up},    {"PageDown", keys::page_down},
};

bool same_text(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

bool read_bool(const toml::node& value, bool& out) {
    const auto flag = value.value_exact<bool>();
    if (!flag) return false;
    out = *flag;
    return true;
}

bool read_percent(const toml::node& value, int& out) {
    const auto number = value.value_exact<std::int64_t>();
    if (!number || *number < 0 || *number > 100) return false;
    out = static_cast<int>(*number);
    return true;
}

// A window's coordinate or side: far beyond any screen is not one.
constexpr std::int64_t FARTHEST = 1000000;

bool read_coordinate(const toml::node& value, int& out, std::int64_t least) {
    const auto number = value.value_exact<std::int64_t>();
    if (!number || *number < least || *number > FARTHEST) return false;
    out = static_cast<int>(*number);
    return true;
}

bool read_key(const toml::node& value, std::uint32_t& out) {
    const auto name = value.value_exact<std::string>();
    const std::uint32_t vk = name ? key_by_name(*name) : 0;
    if (vk == 0) return false;
    out = vk;
    return true;
}

// An http or https address of printable characters without quotes or backslashes
// (so that it is written back as it was read), or empty.
bool read_url(const toml::node& value, std::string& out) {
    const auto text = value.value_exact<std::string>();
    if (!text || text->size() > LONGEST_URL) return false;
    for (const char c : *text) {
        if (c <= ' ' || c == '"' || c == '\\' || c == 127) return false;
    }
    const bool web = text->rfind("http://", 0) == 0 || text->rfind("https://", 0) == 0;
    if (!text->empty() && !web) return false;
    out = *text;
    return true;
}

// Reads one setting; false when its table and name are unknown or its value bad.
bool read_setting(Settings& s, const std::string& key, const toml::node& value) {
    if (key == "display.fullscreen") return read_bool(value, s.fullscreen);
    if (key == "display.whole_number_scaling") return read_bool(value, s.whole_number_scaling);
    if (key == "sound.volume") return read_percent(value, s.volume);
    if (key == "sound.mute") return read_bool(value, s.mute);
    if (key == "keys.left") return read_key(value, s.left);
    if (key == "keys.right") return read_key(value, s.right);
    if (key == "keys.fire") return read_key(value, s.fire);
    if (key == "keys.enter") return read_key(value, s.enter);
    if (key == "keys.escape") return read_key(value, s.escape);
    if (key == "gamepad.enabled") return read_bool(value, s.gamepad);
    if (key == "window.x") return read_coordinate(value, s.window.x, -FARTHEST);
    if (key == "window.y") return read_coordinate(value, s.window.y, -FARTHEST);
    if (key == "window.width") return read_coordinate(value, s.window.width, 1);
    if (key == "window.height") return read_coordinate(value, s.window.height, 1);
    if (key == "board.url") return read_url(value, s.board_url);
    return false;
}

// At most the first limit characters of text, control bytes shown as \xNN.
std::string excerpt(const std::string& text, std::size_t limit = EXCERPT) {
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c != 127) {
            shown += static_cast<char>(c);
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
        shown += hex;
    }
    if (text.size() > limit) shown += "...";
    return shown;
}

// The "[table] name = value" of a setting, for a report, each piece cut short.
std::string quoted(const std::string& table, const std::string& name, const toml::node& value) {
    std::ostringstream shown;
    value.visit([&shown](const auto& v) { shown << v; });
    // Appended piece by piece: GCC 12 wrongly warns (-Wrestrict) about "[" + ... here.
    std::string text;
    if (!table.empty()) text.append("[").append(excerpt(table)).append("] ");
    return text.append(excerpt(name)).append(" = ").append(excerpt(shown.str()));
}

// The length of the UTF-8 sequence that starts at text[at], or 0 when none does
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut off).
std::size_t utf8_length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

// The line of the first byte that is not UTF-8, or 0 when all of text is.
std::size_t first_bad_utf8_line(const std::string& text) {
    std::size_t line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8_length(text, at);
        if (length == 0) return line;
        if (text[at] == '\n') ++line;
        at += length;
    }
    return 0;
}

// Passes a quoted string that starts at text[at] (one or three quote marks, basic
// strings with backslash escapes); returns the index just after it.
std::size_t pass_string(const std::string& text, std::size_t at) {
    const char quote = text[at];
    const bool triple = text.compare(at, 3, std::string(3, quote)) == 0;
    const std::string end = triple ? std::string(3, quote) : std::string(1, quote);
    std::size_t i = at + end.size();
    while (i < text.size()) {
        if (quote == '"' && text[i] == '\\') {
            i += 2;
        } else if (text.compare(i, end.size(), end) == 0) {
            return i + end.size();
        } else if (!triple && text[i] == '\n') {
            return i;
        } else {
            ++i;
        }
    }
    return i;
}

// The line where the file nests deeper than DEEPEST levels, or 0. Each open bracket
// or brace is a level, and so is each dot of a line outside strings and comments (a
// dotted key makes a table per dot; a number's decimal point counts too, which no
// setting comes near). The parser recurses once a level: a bound keeps its stack
// small on every system.
std::size_t too_deep_line(const std::string& text) {
    std::size_t line = 1;
    int brackets = 0, dots = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t after = pass_string(text, i);
            for (std::size_t j = i; j < after; ++j) line += text[j] == '\n';
            i = after;
            continue;
        }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            continue;
        }
        if (c == '\n') {
            ++line;
            dots = 0;
        }
        if (c == '[' || c == '{') ++brackets;
        if ((c == ']' || c == '}') && brackets > 0) --brackets;
        if (c == '.') ++dots;
        if (brackets + dots > DEEPEST) return line;
        ++i;
    }
    return 0;
}

// Why text is refused before it is parsed, or empty.
std::string refusal(const std::string& text) {
    if (text.size() > LARGEST_FILE) {
        return "the file is larger than " + std::to_string(LARGEST_FILE / 1024) + " KB";
    }
    if (const std::size_t line = first_bad_utf8_line(text)) {
        return "line " + std::to_string(line) + " is not UTF-8 text";
    }
    if (const std::size_t line = too_deep_line(text)) {
        return "line " + std::to_string(line) + " nests deeper than " + std::to_string(DEEPEST) + " levels";
    }
    return {};
}

void read_table(ReadSettings& read, const std::string& table, const toml::table& settings) {
    for (const auto& [name, value] : settings) {
        const std::string key = table.empty() ? std::string(name.str()) : table + "." + std::string(name.str());
        if (!read_setting(read.settings, key, value)) {
            read.problems.push_back(quoted(table, std::string(name.str()), value) +
                                    ": not a setting this game knows, or not a value it takes");
        }
    }
}

const char* yes_no(bool value) { return value ? "true" : "false"; }

}  // namespace

std::uint32_t key_by_name(const std::string& name) {
    for (const NamedKey& key : NAMED_KEYS) {
        if (same_text(name, key.name)) return key.vk;
    }
    if (name.size() == 1) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint32_t>(c);
    }
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(name.c_str() + 1, &end, 10);
        if (*end == '\0' && errno == 0 && number >= 1 && number <= 12 && std::isdigit(static_cast<unsigned char>(name[1]))) {
            return keys::function(static_cast<int>(number));
        }
    }
    return 0;
}

std::string key_name(std::uint32_t vk) {
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.vk == vk) return key.name;
    }
    if ((vk >= keys::letter_a && vk <= keys::letter_z) || (vk >= keys::digit_0 && vk <= keys::digit_9)) return std::string(1, static_cast<char>(vk));
    // Appended, not "F" + ...: GCC 12 at -O3 wrongly warns (-Wrestrict) about that.
    if (vk >= keys::f1 && vk <= keys::f12) return std::string("F").append(std::to_string(vk - keys::f1 + 1));
    return "";
}

ReadSettings parse_settings(const std::string& text) {
    ReadSettings read;
    const std::string refused = refusal(text);
    if (!refused.empty()) {
        read.problems.push_back(refused);
        return read;
    }
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        read.problems.push_back("line " + std::to_string(error.source().begin.line) +
                                " is not TOML: " + excerpt(std::string(error.description()), DESCRIPTION));
        return read;
    }
    toml::table loose;  // settings outside any table
    for (const auto& [name, value] : document) {
        if (const toml::table* table = value.as_table()) {
            read_table(read, std::string(name.str()), *table);
        } else {
            loose.insert(name, value);
        }
    }
    read_table(read, "", loose);
    return read;
}

std::string format_settings(const Settings& s, bool gamepads) {
    std::ostringstream text;
    text << "# Quorvax settings; the game rewrites this file when full screen, the volume or the\n"
         << "# window's place change.\n"
         << "[display]\nfullscreen = " << yes_no(s.fullscreen)
         << "\nwhole_number_scaling = " << yes_no(s.whole_number_scaling) << "\n\n"
         << "[sound]\nvolume = " << s.volume << "\nmute = " << yes_no(s.mute) << "\n\n"
         << "[keys]\nleft = \"" << key_name(s.left) << "\"\nright = \"" << key_name(s.right)
         << "\"\nfire = \"" << key_name(s.fire) << "\"\nenter = \"" << key_name(s.enter)
         << "\"\nescape = \"" << key_name(s.escape) << "\"\n";
    if (gamepads) text << "\n[gamepad]\nenabled = " << yes_no(s.gamepad) << "\n";
    if (s.window.known()) {
        text << "\n[window]\nx = " << s.window.x << "\ny = " << s.window.y << "\nwidth = " << s.window.width
             << "\nheight = " << s.window.height << "\n";
    }
    if (!s.board_url.empty()) text << "\n[board]\nurl = \"" << s.board_url << "\"\n";
    return text.str();
}

std::string settings_path() {
    const std::string folder = player_config_folder();
    return folder.empty() ? "" : folder + "settings.toml";
}

ReadSettings load_settings(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        ReadSettings defaults;
        if (errno != ENOENT) defaults.problems.push_back(std::string("cannot open: ") + std::strerror(errno));
        return defaults;
    }
    // One byte more than the largest file read is enough to refuse a larger one; the
    // rest is never read.
    std::string text(LARGEST_FILE + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(file.gcount()));
    return parse_settings(text);
}

bool save_settings(const std::string& path, const Settings& settings) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string problem = replace_file(path, format_settings(settings, backend::has_gamepads()));
    if (problem.empty()) return true;
    std::fprintf(stderr, "quorvax: %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

bool save_change(const std::string& path, const std::function<void(Settings&)>& change) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const int lock = lock_beside(path);
    ReadSettings now = load_settings(path);
    bool saved = false;
    if (now.problems.empty()) {
        change(now.settings);
        saved = save_settings(path, now.settings);
    } else {
        std::fprintf(stderr, "quorvax: %s: %s; the change is not saved\n", path.c_str(), now.problems.front().c_str());
    }
    unlock(lock);
    return saved;
}

}  // namespace platform::desktop
