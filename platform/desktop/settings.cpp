// The settings file in TOML form, read with toml++: tables display, sound, keys and
// gamepad. Written whole through the shared one-step file replacement.
#include "platform/desktop/settings.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <toml++/toml.h>

#include "platform/paths.h"
#include "platform/replace_file.h"

namespace platform::desktop {

namespace {

struct NamedKey {
    const char* name;
    std::uint32_t vk;
};
constexpr NamedKey NAMED_KEYS[] = {
    {"Left", 37},  {"Right", 39},    {"Up", 38},     {"Down", 40},    {"Space", 32},
    {"Enter", 13}, {"Escape", 27},   {"Tab", 9},     {"Backspace", 8}, {"Shift", 16},
    {"Ctrl", 17},  {"Insert", 45},   {"Delete", 46}, {"Home", 36},    {"End", 35},
    {"PageUp", 33}, {"PageDown", 34},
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

bool read_key(const toml::node& value, std::uint32_t& out) {
    const auto name = value.value_exact<std::string>();
    const std::uint32_t vk = name ? key_by_name(*name) : 0;
    if (vk == 0) return false;
    out = vk;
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
    return false;
}

// The "[table] name = value" of a setting, for a report.
std::string quoted(const std::string& table, const std::string& name, const toml::node& value) {
    std::ostringstream text;
    if (!table.empty()) text << "[" << table << "] ";
    text << name << " = ";
    value.visit([&text](const auto& shown) { text << shown; });
    return text.str();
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
            return static_cast<std::uint32_t>(111 + number);
        }
    }
    return 0;
}

std::string key_name(std::uint32_t vk) {
    for (const NamedKey& key : NAMED_KEYS) {
        if (key.vk == vk) return key.name;
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
    // Appended, not "F" + ...: GCC 12 at -O3 wrongly warns (-Wrestrict) about that.
    if (vk >= 112 && vk <= 123) return std::string("F").append(std::to_string(vk - 111));
    return "";
}

ReadSettings parse_settings(const std::string& text) {
    ReadSettings read;
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (const toml::parse_error& error) {
        read.problems.push_back("line " + std::to_string(error.source().begin.line) +
                                " is not TOML: " + std::string(error.description()));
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

std::string format_settings(const Settings& s) {
    std::ostringstream text;
    text << "# Quorvax settings; the game rewrites this file when full screen or mute change.\n"
         << "[display]\nfullscreen = " << yes_no(s.fullscreen)
         << "\nwhole_number_scaling = " << yes_no(s.whole_number_scaling) << "\n\n"
         << "[sound]\nvolume = " << s.volume << "\nmute = " << yes_no(s.mute) << "\n\n"
         << "[keys]\nleft = \"" << key_name(s.left) << "\"\nright = \"" << key_name(s.right)
         << "\"\nfire = \"" << key_name(s.fire) << "\"\nenter = \"" << key_name(s.enter)
         << "\"\nescape = \"" << key_name(s.escape) << "\"\n\n"
         << "[gamepad]\nenabled = " << yes_no(s.gamepad) << "\n";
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
    std::ostringstream text;
    text << file.rdbuf();
    return parse_settings(text.str());
}

bool save_settings(const std::string& path, const Settings& settings) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string problem = replace_file(path, format_settings(settings));
    if (problem.empty()) return true;
    std::fprintf(stderr, "quorvax: %s: %s\n", path.c_str(), problem.c_str());
    return false;
}

}  // namespace platform::desktop
