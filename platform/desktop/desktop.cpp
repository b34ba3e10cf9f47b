// The settings file read at start and written back as the player changes things.
#include "platform/desktop/desktop.h"

#include "platform/console.h"
#include "platform/replace_file.h"

namespace platform::desktop {

void use_settings(const Settings& settings, const std::string& path, bool writable) {
    // A file that held something unreadable stays as the player wrote it.
    if (!writable || path.empty()) {
        use(settings, nullptr);
        return;
    }
    use(settings,
        [path](const std::function<void(Settings&)>& change) { save_change(path, change); });
}

void start() {
    const std::string path = settings_path();
    if (!path.empty()) clear_stale_temporaries(path);
    const ReadSettings read = path.empty() ? ReadSettings{} : load_settings(path);
    // One report of every problem: on Windows without a console it is one message box.
    std::string report;
    for (const std::string& problem : read.problems) {
        report += "quorvax: " + path + ": " + problem + " (the default is used)\n";
    }
    if (!read.problems.empty()) {
        report += "quorvax: " + path +
                  " is left as it is; changes made in the game are not saved "
                  "until it reads cleanly\n";
        tell(report, true);
    }
    use_settings(read.settings, path, read.problems.empty());
}

}  // namespace platform::desktop
