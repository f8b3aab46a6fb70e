// A light of the scene: a point or directional light, placed, coloured, switched, drawn as a small marker.
#pragma once

#include "scene/SceneLighting.h"
#include "scene/SceneObject.h"

#include <cstdint>
#include <vector>

class CLight : public CSceneObject {
public:
    enum class Type : std::int32_t { Point = 0, Directional = 1 };

    CLight();

    // The marker (an octahedron, with an arrow along the light for a directional one), unlit, in
    // the light's colour (grey while off, yellow when selected in Objects mode); while picking,
    // one point at its place.
    std::int32_t Draw(EditContext *ctx) override;
    std::int32_t DragTransform(scene::EditTool tool, EditContext *ctx) override;
    std::int32_t MoveInScene(const Vector3 &shift) override;
    // The picking point, and the marker's faces that a click hits.
    std::int32_t GetVertexCount() override;
    std::int32_t GetTriangleCount() override;

    // Where it stands in the coordinates the objects' draws start from, and how it is set there:
    // the angles turn its direction from straight down (scene -z).
    Vector3 ScenePosition() const;
    void PlaceAt(const Vector3 &scenePosition);
    Vector3 SceneDirection() const;
    scene::LightSetting Setting() const;

    Type type = Type::Point;
    float intensity = 1.0f; // multiplies the colour, 0 up
    bool on = true;

    // The marker's size in scene units.
    static constexpr float kMarkerRadius = 2.0f;
    static constexpr float kArrowLength = 6.0f;
    static constexpr float kMaxIntensity = 100.0f;
};

// The settings of the lights among objects that are on; anyLight tells whether there is a light
// among them at all, on or off.
std::vector<scene::LightSetting> LightsOf(const std::vector<CSceneObject *> &objects, bool &anyLight);
// The lights among objects that are on past the first scene::kMostLightsOn, which light nothing, in their order.
std::vector<const CLight *> LightsLeftDark(const std::vector<CSceneObject *> &objects);
