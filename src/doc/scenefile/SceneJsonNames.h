// The names the scene file gives its render modes and view orientations, shared by its reader and writer.
#pragma once

#include "scene/SceneTypes.h"

#include <cstddef>
#include <cstdint>

namespace doc::scenejson {

struct NamedValue {
    const char *text;
    std::int32_t value;
};

constexpr NamedValue kRenderModeNames[] = {
    {"wireframe", static_cast<std::int32_t>(scene::RenderMode::Wireframe)},
    {"wireframeNoBack", static_cast<std::int32_t>(scene::RenderMode::WireframeNoBack)},
    {"shaded", static_cast<std::int32_t>(scene::RenderMode::Shaded)},
    {"textured", static_cast<std::int32_t>(scene::RenderMode::Textured)},
};

constexpr NamedValue kOrientationNames[] = {
    {"left", static_cast<std::int32_t>(scene::ViewOrientation::Left)},
    {"right", static_cast<std::int32_t>(scene::ViewOrientation::Right)},
    {"top", static_cast<std::int32_t>(scene::ViewOrientation::Top)},
    {"bottom", static_cast<std::int32_t>(scene::ViewOrientation::Bottom)},
    {"custom", static_cast<std::int32_t>(scene::ViewOrientation::Custom)},
};

// The orientations a view's "facing" names; "orientation" says "custom" for them.
constexpr NamedValue kFacingNames[] = {
    {"front", static_cast<std::int32_t>(scene::ViewOrientation::Front)},
    {"back", static_cast<std::int32_t>(scene::ViewOrientation::Back)},
};

// The name of value in names; the first name for a value it does not hold.
template <std::size_t N> const char *NameOf(const NamedValue (&names)[N], std::int32_t value) {
    for (const NamedValue &entry : names)
        if (entry.value == value)
            return entry.text;
    return names[0].text;
}

} // namespace doc::scenejson
