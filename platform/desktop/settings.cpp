// The settings file in INI form, read with inih: sections display, sound, keys and
// gamepad. Written whole through a temporary file and a rename.
#include "platform/desktop/settings.h"

#include <ini.h>
#include <strings.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform::desktop {

namespace {

namespace fs = std::filesystem;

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
    return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

bool read_bool(const std::string& value, bool& out) {
    for (const char* yes : {"true", "yes", "on", "1"}) {
        if (same_text(value, yes)) return out = true, true;
    }
    for (const char* no : {"false", "no", "off", "0"}) {
        if (same_text(value, no)) return out = false, true;
    }
    return false;
}

bool read_percent(const std::string& value, int& out) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno != 0 || number < 0 || number > 100) return false;
    out = static_cast<int>(number);
    return true;
}

bool read_key(const std::string& value, std::uint32_t& out) {
    const std::uint32_t vk = key_by_name(value);
    if (vk == 0) return false;
    out = vk;
    return true;
}

// Reads one setting; false when its section and name are unknown or its value bad.
bool read_setting(Settings& s, const std::string& section, const std::string& name,
                  const std::string& value) {
    const std::string key = section + "." + name;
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

int on_setting(void* user, const char* section, const char* name, const char* value) {
    auto& read = *static_cast<ReadSettings*>(user);
    if (!read_setting(read.settings, section, name, value)) {
        read.problems.push_back("[" + std::string(section) + "] " + name + " = " + value +
                                ": not a setting this game knows, or not a value it takes");
    }
    return 1;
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
        int number = 0;
        if (read_percent(name.substr(1), number) && number >= 1 && number <= 12) {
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
    if (vk >= 112 && vk <= 123) return "F" + std::to_string(vk - 111);
    return "";
}

ReadSettings parse_settings(const std::string& text) {
    ReadSettings read;
    const int line = ini_parse_string(text.c_str(), on_setting, &read);
    if (line > 0) read.problems.push_back("line " + std::to_string(line) + " is not an INI line");
    return read;
}

std::string format_settings(const Settings& s) {
    std::ostringstream text;
    text << "# Quorvax settings; the game rewrites this file when full screen or mute change.\n"
         << "[display]\nfullscreen = " << yes_no(s.fullscreen)
         << "\nwhole_number_scaling = " << yes_no(s.whole_number_scaling) << "\n\n"
         << "[sound]\nvolume = " << s.volume << "\nmute = " << yes_no(s.mute) << "\n\n"
         << "[keys]\nleft = " << key_name(s.left) << "\nright = " << key_name(s.right)
         << "\nfire = " << key_name(s.fire) << "\nenter = " << key_name(s.enter)
         << "\nescape = " << key_name(s.escape) << "\n\n"
         << "[gamepad]\nenabled = " << yes_no(s.gamepad) << "\n";
    return text.str();
}

std::string settings_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/quorvax/settings.ini";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/quorvax/settings.ini";
    return "";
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
    const fs::path target(path);
    fs::create_directories(target.parent_path(), error);
    std::string temporary = (target.parent_path() / ".settings-XXXXXX").string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    const std::string text = format_settings(settings);
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform::desktop
