// Keys to keyframes: the bone values of each sampled key, the time between keys as in-betweens.
#include "doc/importer/ImportedKeyframes.h"

#include "anim/KeyframeRules.h"
#include "anim/PoseCapture.h"
#include "doc/importer/ImportedRig.h"
#include "scene/SceneObject.h"
#include "skeleton/Figure.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace doc {

namespace {

// Makes the keys of a file's animations into runs of keyframes. The room left under the limit is
// spent in the file's order, so earlier animations are kept and later ones are cut short or left
// out. Each keyframe starts as a copy of one still pose of the other objects, then gets each
// figure's pose from the bone matrices of its key. A run's name joins the taken ones before the
// next is chosen, so two animations of one name stay apart.
constexpr const char *kUnnamedRun = "anim";

// Zero counts as one digit; 120 gives 3.
std::size_t Digits(std::size_t number) {
    std::size_t digits = 1;
    for (; number >= 10; number /= 10)
        ++digits;
    return digits;
}

} // namespace

std::string RunNameFor(const std::string &animationName, std::size_t room, const std::vector<std::string> &taken) {
    std::string base;
    for (char c : animationName)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            base += c;
    if (base.empty())
        base = kUnnamedRun;
    room = std::max<std::size_t>(room, 1);
    std::string name = base.substr(0, room);
    // A second "walk" is "walk2", cut shorter where the number needs the room.
    for (std::size_t n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n) {
        const std::string number = std::to_string(n);
        // With room for 4, a second "walk" becomes "wal2". When the number needs all the room,
        // nothing of the base is left.
        name = base.substr(0, room > number.size() ? room - number.size() : 0) + number;
    }
    return name;
}

ImportedKeyframes KeyframesOfAnimations(const import::ImportedScene &scene, const std::vector<CFigure *> &figures,
                                        const std::vector<CSceneObject *> &objects,
                                        const std::vector<anim::Keyframe> &existing, std::int32_t rate,
                                        std::size_t limit) {
    ImportedKeyframes out;
    std::vector<std::string> runs;
    for (const anim::Keyframe &keyframe : existing)
        if (!keyframe.run.empty())
            runs.push_back(keyframe.run);
    // Everything but the figures stands in every new keyframe as it stands now.
    anim::Keyframe still;
    for (CSceneObject *object : objects)
        if (object)
            still.poses[object->serial] = anim::CaptureObjectPose(*object);
    // The sizes are unsigned: without the test, a document already over the limit would wrap round
    // to enormous room.
    std::size_t room = limit > existing.size() ? limit - existing.size() : 0;
    const std::size_t boneCount = scene.bones.size();
    for (const import::ImportedAnimation &animation : scene.animations) {
        // Counted before any key is held back, so the caller can tell how many did not fit.
        out.fileKeys += std::max<std::size_t>(animation.fileKeys, animation.times.size());
        const std::size_t keys = std::min(animation.times.size(), room);
        if (keys == 0 || boneCount == 0)
            continue;
        room -= keys;
        // The run's name leaves room for its keyframes' numbers within a keyframe name.
        const std::string run = RunNameFor(animation.name, anim::kMaxNameLength - Digits(keys), runs);
        runs.push_back(run);
        for (std::size_t k = 0; k < keys; ++k) {
            anim::Keyframe keyframe = still;
            keyframe.name = run + std::to_string(k + 1);
            keyframe.run = k == 0 ? run : std::string();
            // The last keyframe of a run has no next key to measure to and keeps the default
            // steps.
            if (k + 1 < keys) {
                // Each time is rounded to a frame by itself, so rounding does not add up along the
                // run. At 10 frames per second, keys at 0.5 and 0.9 s fall on frames 5 and 9, with
                // 3 in-betweens. Two keys on one frame would give -1, hence the clamp.
                const long from = std::lround(double(animation.times[k]) * rate);
                const long to = std::lround(double(animation.times[k + 1]) * rate);
                keyframe.steps =
                    static_cast<std::int32_t>(std::clamp<long>(to - from - 1, anim::kMinSteps, anim::kMaxSteps));
            }
            // The matrices lie key after key, boneCount to each: with 20 bones, the key at k = 3
            // starts at matrix 60.
            const Matrix4 *frames = animation.frames.data() + k * boneCount;
            for (CFigure *figure : figures) {
                // The captured pose supplies what the file's bones do not replace.
                anim::ObjectPose pose = anim::CaptureObjectPose(*figure);
                const std::vector<anim::BonePose> bones = ImportedBonePoses(scene.bones, frames);
                for (std::size_t b = 0; b < bones.size() && b < pose.bones.size(); ++b)
                    pose.bones[b] = bones[b];
                keyframe.poses[figure->serial] = pose;
            }
            out.keyframes.push_back(std::move(keyframe));
        }
    }
    return out;
}

} // namespace doc
