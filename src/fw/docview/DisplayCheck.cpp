// Asks the X server (or looks for the Wayland socket) the way the toolkit's plugins would.
#include "fw/docview/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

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
        } else if (!name.empty()) {
            return true;
        }
    }
    return false;
}

} // namespace fw
