// Asks the X server (or looks for the Wayland socket) the way the toolkit's plugins would.
#include "fw/docview/DisplayCheck.h"

#include <QLibraryInfo>

#include <X11/Xlib.h>

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace fw {

namespace {

std::string Environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

bool CanOpenX(const std::string &display) {
    Display *connection = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}

bool WaylandSocketExists() {
    std::string socket = Environment("WAYLAND_DISPLAY");
    if (socket.empty())
        socket = "wayland-0";
    if (socket[0] != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        socket = runtime + "/" + socket;
    }
    struct stat info;
    return ::stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Whether the toolkit would find the platform plugin name where it looks for plugins: it aborts on
// one it cannot find.
bool PlatformPluginExists(const std::string &name) {
    const std::string file = "/libq" + name + ".so";
    std::vector<std::string> folders;
    std::istringstream own(Environment("QT_QPA_PLATFORM_PLUGIN_PATH"));
    for (std::string folder; std::getline(own, folder, ':');)
        folders.push_back(folder);
    std::istringstream general(Environment("QT_PLUGIN_PATH"));
    for (std::string folder; std::getline(general, folder, ':');)
        folders.push_back(folder + "/platforms");
    folders.push_back(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString() + "/platforms");
    for (const std::string &folder : folders) {
        struct stat info;
        if (!folder.empty() && ::stat((folder + file).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return true;
    }
    return false;
}

} // namespace

bool CanReachDisplay(const std::string &platform, const std::string &display) {
    std::string platforms = platform.empty() ? Environment("QT_QPA_PLATFORM") : platform;
    if (platforms.empty())
        platforms = "xcb";
    // A list such as "wayland;xcb" is tried in order; "xcb:option" carries the plugin's options.
    std::istringstream list(platforms);
    std::string entry;
    while (std::getline(list, entry, ';')) {
        const std::string name = entry.substr(0, entry.find(':'));
        if (name == "xcb") {
            if (CanOpenX(display))
                return true;
        } else if (name.rfind("wayland", 0) == 0) {
            if (WaylandSocketExists())
                return true;
        } else if (!name.empty() && PlatformPluginExists(name)) {
            return true;
        }
    }
    return false;
}

} // namespace fw
