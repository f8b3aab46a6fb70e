// The scene file's layout in one place: format name, version, field names and limits (docs/scene-format.md).
#pragma once

#include <cstdint>

namespace sceneformat {

// {"format": kFormatName, "version": "major.minor", ...} opens every scene file.
constexpr const char *kFormatName = "marovex-scene";
// A reader opens every minor version of its major version, ignoring the fields it does not know;
// a new major version is one that an older reader must refuse.
constexpr std::int32_t kMajorVersion = 1;
// 1.1: the animation; 1.2: objects' "follow MD2 frames"; 1.3: objects imported from exchange formats;
// 1.4: each keyframe's own in-betweens, runs; 1.5: figures in their MD2's own axes, placed once by the root.
// 1.6: views' Front and Back orientations, grid and axes; 1.7: imported bones' bind poses.
// 1.8: object names, lights. 1.9: bones' IK root mark, lights' placements in keyframes.
constexpr std::int32_t kMinorVersion = 9;

// Top level.
constexpr const char *kFormat = "format";
constexpr const char *kVersion = "version";
constexpr const char *kObjects = "objects"; // array of objects, in the document's order
constexpr const char *kItems = "items";     // array of {"name": text}
constexpr const char *kViews = "views";     // array of views, in the document's order
constexpr const char *kLights = "lights";   // array of lights (1.8), opened after the objects

// A light: kName, kColor, kPosition, kAngles as an object's, and these.
constexpr const char *kLightType = "type"; // kPointLight or kDirectionalLight
constexpr const char *kPointLight = "point";
constexpr const char *kDirectionalLight = "directional";
constexpr const char *kIntensity = "intensity"; // 0 to kMaxIntensity
constexpr const char *kOn = "on";               // true or false; absent: true
constexpr double kMaxIntensity = 100.0;
constexpr std::int32_t kMaxLights = 4096;

// An object.
constexpr const char *kKind = "kind"; // kKindModel or kKindFigure
constexpr const char *kKindModel = "model";
constexpr const char *kKindFigure = "figure";
// An object's name is kName (1.8); absent: the object's default name.
constexpr const char *kModel = "model";       // MD2 path, relative to the scene's folder or absolute
constexpr const char *kSkin = "skin";         // PCX path, or absent
constexpr const char *kBones = "bones";       // figures: bones file path, or absent; the skeleton below is what counts
constexpr const char *kColor = "color";       // [r, g, b]
constexpr const char *kPosition = "position"; // [x, y, z]
constexpr const char *kAngles = "angles";     // [a, b, c], degrees
constexpr const char *kVertices = "vertices"; // models: [x0, y0, z0, x1, ...], or absent
constexpr const char *kSkeleton = "skeleton"; // figures
// Imported objects (1.3): the mesh's index among the model file's meshes, or kAllImportedMeshes;
// absent for an MD2.
constexpr const char *kImportedMesh = "importedMesh";
constexpr std::int32_t kAllImportedMeshes = -1;
constexpr std::int32_t kMaxImportedMesh = 65535;
constexpr const char *kFollowMd2Frames = "followMd2Frames"; // true or false (1.2); absent, as written when false: false

// A skeleton and its bones.
constexpr const char *kVertexCount = "vertexCount"; // entries of every non-empty weight list
constexpr const char *kRoot = "root";
constexpr const char *kBoneList = "bones";
constexpr const char *kId = "id";
constexpr const char *kName = "name";
constexpr const char *kParent = "parent"; // index into bones, kParentRootIndex, or null
constexpr const char *kTrans = "trans";
constexpr const char *kRot = "rot";
constexpr const char *kScale = "scale";
constexpr const char *kRotMin = "rotMin";
constexpr const char *kRotMax = "rotMax";
constexpr const char *kWeights = "weights";         // [vertex, weight, ...] for the non-zero weights, or absent
constexpr const char *kBindInverse = "bindInverse"; // 16 numbers, column-major (1.7); absent for a bone not imported
constexpr const char *kIkRoot = "ikRoot";           // true or false (1.9); absent, as written when false: false
constexpr int kMatrixNumbers = 16;
constexpr std::int32_t kParentRootIndex = -1;

// The animation (1.1).
constexpr const char *kAnimation = "animation";
constexpr const char *kSteps = "steps";           // in-betweens, 0 to 99: the animation's (every segment's before 1.4),
                                                  // a keyframe's own to the next (1.4; absent: the animation's)
constexpr const char *kLoop = "loop";             // true or false
constexpr const char *kRate = "rate";             // frames per second, 1 to 100
constexpr const char *kFrame = "frame";           // the frame shown, 0 up; held to the frame list
constexpr const char *kKeyframes = "keyframes";   // at least one
constexpr const char *kHold = "hold";             // extra frames, 0 to 99
constexpr const char *kRun = "run";               // the run a keyframe starts (1.4); absent: none
constexpr const char *kPoses = "poses";           // one per object, in the objects' order
constexpr const char *kLightPoses = "lightPoses"; // one per light, in the lights' order (1.9); absent: none
constexpr const char *kMd2Frame = "md2Frame";     // -1: the view's frame
// A pose's placement is kPosition and kAngles; its bones (figures) kBoneList of {kTrans, kRot, kScale}.
constexpr std::int32_t kMaxKeyframes = 10000;

// A view.
constexpr const char *kRenderMode = "renderMode";   // "wireframe", "wireframeNoBack", "shaded", "textured"
constexpr const char *kOrientation = "orientation"; // "left", "right", "top", "bottom", "custom"
constexpr const char *kCameraPosition = "cameraPosition";
constexpr const char *kCameraAngles = "cameraAngles";
// 1.6: "front" or "back" beside "orientation": "custom", which readers of 1.5 take as a custom camera
// (the camera saved is the same); absent for the other orientations.
constexpr const char *kFacing = "facing";
constexpr const char *kShowGrid = "grid"; // true or false (1.6); absent, as written when false: false
constexpr const char *kShowAxes = "axes"; // true or false (1.6); absent, as written when false: false

// Limits the reader holds a file to before it builds anything.
constexpr std::int32_t kMaxVertices = 65536;  // per object, and a skeleton's vertexCount
constexpr std::int32_t kMaxBones = 4096;      // bones of one skeleton, the root not counted
constexpr std::int64_t kMaxWeights = 8388608; // weight entries of one skeleton: 4,096 bones of 2,048 vertices
constexpr std::int32_t kMaxViews = 64;        // views reopened; the writer writes no more

} // namespace sceneformat
