// A scene file's content as plain records: what the reader checks whole before any object is built.
#pragma once

#include "anim/Pose.h"
#include "scene/SceneTypes.h"
#include "skeleton/SkeletonRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace doc {

// Skeletons are kept as the skeleton code records them.
using skel::BoneRecord;
using skel::kNoParent;
using skel::kParentIsRoot;
using skel::SkeletonRecord;

struct ObjectRecord {
    scene::ObjectKind kind = scene::ObjectKind::Model;
    std::string name;      // empty in files before names (1.8): the object then takes its default
    std::string modelPath; // as written: relative to the scene's folder, or absolute
    std::string skinPath;  // empty when the object has no skin
    std::string bonesPath; // figures: the bones file the skeleton was read from, if any
    float color[3] = {0, 1, 0};
    Vector3 position{0, 0, 0};
    float angles[3] = {0, 0, 0};
    // A model's working vertices (vertex drags edit them); empty when they were never made.
    std::vector<Vector3> vertices;
    SkeletonRecord skeleton;      // figures only
    bool followMd2Frames = false; // playback steps on through the MD2's frames (from 1.2)
    std::int32_t md2Frame = -1;   // the MD2 frame it shows, -1 for the view's (from 1.2); keyframes hold theirs
    // The mesh of an imported model file: its index, -1 for all as one object; -2 for an MD2 (from 1.3).
    std::int32_t importedMesh = -2;
};

// A light (from 1.8); the scene file keeps them apart from the objects, after which they open.
struct LightRecord {
    std::string name;
    bool directional = false;
    float color[3] = {1, 1, 1};
    float intensity = 1.0f;
    bool on = true;
    Vector3 position{0, 0, 0};
    float angles[3] = {0, 0, 0};
};

struct ViewRecord {
    scene::RenderMode renderMode = scene::RenderMode::Wireframe;
    scene::ViewOrientation orientation = scene::ViewOrientation::Left;
    Vector3 cameraPosition{0, 0, 0};
    Vector3 cameraAngles{0, 0, 0};
    bool showGrid = false;
    bool showAxes = false;
};

// The animation (from version 1.1): each keyframe holds one pose per object, in the objects' order.
struct KeyframeRecord {
    std::string name;
    std::int32_t hold = 0;
    std::int32_t steps = 0; // its in-betweens to the next keyframe (1.4; older files: the animation's steps)
    std::string run;        // the run it starts, empty for none (1.4)
    std::vector<anim::ObjectPose> poses;
    // One per light of the scene, in their order: placements only (1.9). Empty: each light stands
    // where the scene saved it.
    std::vector<anim::ObjectPose> lightPoses;
};

struct AnimationRecord {
    bool present = false;   // files of version 1.0 have none: one keyframe of the scene as it stands
    std::int32_t steps = 0; // every segment's in-betweens before 1.4; written as the first keyframe's
    bool loop = false;
    std::int32_t rate = 10;
    std::int32_t frame = 0; // the frame shown when the scene was saved
    std::vector<KeyframeRecord> keyframes;
};

struct SceneRecord {
    std::vector<ObjectRecord> objects;
    std::vector<LightRecord> lights; // 1.8
    AnimationRecord animation;
    std::vector<std::string> items; // the names of the document's named items
    std::vector<ViewRecord> views;  // one per editor view, in the document's order
};

} // namespace doc
