// Whether the window system the toolkit would start on can be reached, asked before it starts.
#pragma once

#include <string>

namespace fw {

// platform and display: the toolkit's "-platform" and "-display" values, empty when not given
// (then QT_QPA_PLATFORM and DISPLAY decide, as they do for the toolkit). Platforms that need no
// server of ours to check (offscreen, minimal, ...) count as reachable when their plugin is
// installed; a name the toolkit has no plugin for is not reachable.
bool CanReachDisplay(const std::string &platform, const std::string &display);

// The line a start prints when it cannot: the toolkit itself would abort instead.
constexpr const char *kNoDisplayMessage =
    "marovex: cannot open the display: start it from a desktop session, or set DISPLAY\n";

} // namespace fw
