// The player runs with their lengths, and the template's keyframes laid out from one pose.
#include "anim/PlayerTemplate.h"

namespace anim {

const std::vector<PlayerRun> &PlayerRuns() {
    static const std::vector<PlayerRun> runs = {
        {"stand", 40, 2}, {"run", 6, 1},     {"attack", 8, 1},  {"pain1", 4, 2},   {"pain2", 4, 2},
        {"pain3", 4, 2},  {"jump", 6, 1},    {"flip", 12, 2},   {"salute", 11, 2}, {"taunt", 17, 2},
        {"wave", 11, 2},  {"point", 12, 2},  {"crstnd", 19, 2}, {"crwalk", 6, 1},  {"crattak", 9, 1},
        {"crpain", 4, 1}, {"crdeath", 5, 1}, {"death1", 6, 2},  {"death2", 6, 2},  {"death3", 8, 2},
    };
    return runs;
}

std::string PlayerFrameName(const PlayerRun &run, std::int32_t number) {
    std::string text = std::to_string(number);
    if (static_cast<std::int32_t>(text.size()) < run.digits)
        text.insert(0, static_cast<std::size_t>(run.digits) - text.size(), '0');
    return run.name + text;
}

std::vector<Keyframe> PlayerTemplateKeyframes(const Keyframe &pose) {
    std::vector<Keyframe> keyframes;
    for (const PlayerRun &run : PlayerRuns()) {
        // Every run has at least two frames: its start and its end are two keyframes.
        Keyframe start = pose;
        start.name = PlayerFrameName(run, 1);
        start.run = run.name;
        start.hold = 0;
        start.steps = run.frames - 2;
        Keyframe end = pose;
        end.name = PlayerFrameName(run, run.frames);
        end.run.clear();
        end.hold = 0;
        end.steps = 0;
        keyframes.push_back(std::move(start));
        keyframes.push_back(std::move(end));
    }
    return keyframes;
}

} // namespace anim
