// Frame file names and the words of the render options: mode names, sizes and frame ranges.
#include "ui/render/RenderSettings.h"

#include "doc/scenefile/SceneJsonNames.h"

#include <cstdio>
#include <cstdlib>

namespace render {

namespace {

// A whole decimal number within [low, high]; no sign, no spaces.
bool ParseBounded(const std::string &text, long low, long high, long &value) {
    // Nine digits at most fit even a 32-bit long, so strtol cannot overflow. Leading zeros count
    // towards the nine.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    // The value is written even when it is out of bounds, so callers use it only after a true
    // answer.
    value = std::strtol(text.c_str(), nullptr, 10);
    return value >= low && value <= high;
}

constexpr long kMaxFrameNumber = 99999999;

} // namespace

// Folder "out", name "walk" and frame 7 give "out/walk_0007.png". Four digits are a minimum: frame
// 12345 keeps all five. An empty folder gives a relative path.
std::string FrameFileName(const std::string &folder, const std::string &name, std::int32_t frame) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", static_cast<int>(frame));
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + name + "_" + number + ".png";
}

// The name must match the table exactly, case included; mode is left alone when nothing matches.
bool RenderModeFromName(const std::string &name, scene::RenderMode &mode) {
    for (const doc::scenejson::NamedValue &named : doc::scenejson::kRenderModeNames)
        if (name == named.text) {
            mode = static_cast<scene::RenderMode>(named.value);
            return true;
        }
    return false;
}

// The same table searched the other way, so a name given here is read back by RenderModeFromName;
// a mode not in it gives "".
const char *RenderModeName(scene::RenderMode mode) {
    for (const doc::scenejson::NamedValue &named : doc::scenejson::kRenderModeNames)
        if (named.value == static_cast<std::int32_t>(mode))
            return named.text;
    return "";
}

bool ParseFrameSize(const std::string &text, int &width, int &height) {
    const std::size_t x = text.find_first_of("xX");
    long w = 0, h = 0;
    // The missing separator is tested first, since the substr calls rely on its position.
    // "1280x720" splits into 1280 and 720; "1280x720x2" fails because "720x2" is not all digits.
    if (x == std::string::npos || !ParseBounded(text.substr(0, x), kMinFrameSide, kMaxFrameSide, w) ||
        !ParseBounded(text.substr(x + 1), kMinFrameSide, kMaxFrameSide, h))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// "12-40" gives 12 to 40 and "7" gives 7 to 7, while "5-" and "-5" fail on their empty half. The
// range is written only on success, and is not compared with any animation's length.
bool ParseFrameRange(const std::string &text, FrameRange &range) {
    const std::size_t dash = text.find('-');
    long first = 0, last = 0;
    if (dash == std::string::npos) {
        if (!ParseBounded(text, 1, kMaxFrameNumber, first))
            return false;
        last = first;
    } else if (!ParseBounded(text.substr(0, dash), 1, kMaxFrameNumber, first) ||
               !ParseBounded(text.substr(dash + 1), 1, kMaxFrameNumber, last)) {
        return false;
    }
    if (first > last)
        return false;
    range.first = static_cast<std::int32_t>(first);
    range.last = static_cast<std::int32_t>(last);
    return true;
}

} // namespace render
