// The player frame list as Quake II's player models have it, and which names an export misses.
#include "export/Md2PlayerTemplate.h"

#include <algorithm>
#include <set>

namespace {

// At most this many names are listed in a message; the rest are counted.
constexpr std::size_t kListedNames = 12;

std::string Listed(const std::vector<std::string> &names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < kListedNames; ++i)
        text += (i ? ", " : "") + names[i];
    if (names.size() > kListedNames)
        text += " and " + std::to_string(names.size() - kListedNames) + " more";
    return text;
}

} // namespace

const std::vector<Md2PlayerAnimation> &Md2PlayerAnimations() { return anim::PlayerRuns(); }

std::vector<std::string> Md2PlayerFrameNames() {
    std::vector<std::string> names;
    for (const Md2PlayerAnimation &animation : Md2PlayerAnimations())
        for (std::int32_t number = 1; number <= animation.frames; ++number)
            names.push_back(anim::PlayerFrameName(animation, number));
    return names;
}

Md2FrameBase Md2PlayerFrameBase(const std::string &keyframeName) {
    for (const Md2PlayerAnimation &animation : Md2PlayerAnimations())
        if (keyframeName == animation.name)
            return {animation.name, animation.digits};
    for (const Md2PlayerAnimation &animation : Md2PlayerAnimations())
        for (std::int32_t number = 1; number <= animation.frames; ++number)
            if (keyframeName == anim::PlayerFrameName(animation, number))
                return {animation.name, animation.digits};
    const std::string base = Md2FrameBaseName(keyframeName);
    for (const Md2PlayerAnimation &animation : Md2PlayerAnimations())
        if (base == animation.name)
            return {animation.name, animation.digits};
    return {base, 0};
}

std::vector<std::string> NamePlayerFrames(const std::vector<std::string> &keyframeNames) {
    return NameMd2Frames(keyframeNames, Md2PlayerFrameBase);
}

std::string Md2PlayerCheck::Message() const {
    std::string text;
    if (!missing.empty())
        text += "Missing from the player frames: " + Listed(missing) + ".";
    if (!extra.empty())
        text += std::string(text.empty() ? "" : "\n") + "Not player frames: " + Listed(extra) + ".";
    if (text.empty() && firstMisplaced >= 0)
        text = "The player frames are out of order from frame " + std::to_string(firstMisplaced + 1) + " on.";
    return text;
}

Md2PlayerCheck CheckPlayerFrames(const std::vector<std::string> &frameNames) {
    const std::vector<std::string> expected = Md2PlayerFrameNames();
    const std::set<std::string> have(frameNames.begin(), frameNames.end());
    const std::set<std::string> known(expected.begin(), expected.end());
    Md2PlayerCheck check;
    for (const std::string &name : expected)
        if (!have.count(name))
            check.missing.push_back(name);
    for (const std::string &name : frameNames)
        if (!known.count(name))
            check.extra.push_back(name);
    if (check.missing.empty() && check.extra.empty()) {
        // Engines take the frames by their place: a frame twice or out of place breaks that too.
        for (std::size_t i = 0; i < frameNames.size(); ++i) {
            if (i >= expected.size() || frameNames[i] != expected[i]) {
                check.firstMisplaced = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    return check;
}
