// The light the filled render modes draw with: the scene's own lights, or a head light when it has none.
#pragma once

#include "scene/SceneTypes.h"

#include <cstdint>
#include <vector>

namespace scene {

// One light as OpenGL takes it, in the coordinates the camera's model-view maps (those the
// objects' draws start from).
struct LightSetting {
    bool directional = false;
    Vector3 position = {0.0f, 0.0f, 0.0f};   // a point light's place
    Vector3 direction = {0.0f, 0.0f, -1.0f}; // where a directional light shines to
    float color[3] = {1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
};

// Fixed-function OpenGL lights no more than this many at once.
constexpr std::int32_t kMostLightsOn = 8;

// Shaded and Textured modes are lit while it lives; the wireframes are not. Made with the camera's
// model-view loaded: the head light sits at the eye, shining where the camera looks, and the
// scene's lights where they stand. Objects' colours become their material (ambient and diffuse),
// a skin is modulated by the light. Everything it changes comes back at its end.
class CSceneLighting {
public:
    // The head light: a scene without lights of its own.
    explicit CSceneLighting(RenderMode mode);
    // The scene's lights, those switched on; none lights nothing but the ambient share.
    CSceneLighting(RenderMode mode, const std::vector<LightSetting> &lights);
    ~CSceneLighting();
    CSceneLighting(const CSceneLighting &) = delete;
    CSceneLighting &operator=(const CSceneLighting &) = delete;

    bool Lit() const { return lit; }
    // The lights given beyond kMostLightsOn, which light nothing.
    std::int32_t LightsLeftOut() const { return leftOut; }

private:
    // Switches the lighting on with the lights use sets up; false for a mode that is not lit.
    template <typename Use> void Light(RenderMode mode, Use use);
    void UseHeadLight();
    void UseLight(std::int32_t index, const LightSetting &light);

    bool lit = false;
    std::int32_t leftOut = 0;
};

// Whether a render mode is drawn lit.
bool IsLitMode(RenderMode mode);

} // namespace scene
