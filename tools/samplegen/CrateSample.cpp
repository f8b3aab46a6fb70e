// A 16-unit crate on the origin, every face showing the whole 64 x 64 skin: planks in a frame with a brace.
#include "samplegen/CrateSample.h"

#include "samplegen/Md2FramePacker.h"
#include "samplegen/Md2MeshBuilder.h"
#include "samplegen/SkinCanvas.h"
#include "samplegen/SkinPalette.h"

#include <cstdlib>

namespace {

constexpr std::int32_t kCrateSkinSize = 64;
constexpr float kCrateHalfSide = 8.0f;
constexpr std::int32_t kFrameWidth = 5;
constexpr std::int32_t kPlankHeight = 9;
constexpr std::int32_t kBraceHalfWidth = 3;

// A fixed pseudo-random shade step per row and column, for wood grain.
std::int32_t Grain(std::int32_t x, std::int32_t y) {
    // x / 7 is the same for seven columns in a row, so the grain forms short horizontal streaks.
    // Unsigned arithmetic lets the products wrap without undefined behaviour.
    const std::uint32_t mixed =
        (static_cast<std::uint32_t>(y) * 2654435761u) ^ (static_cast<std::uint32_t>(x / 7) * 40503u);
    // The remainder 0 to 2 becomes a step of -1, 0 or 1.
    return static_cast<std::int32_t>((mixed >> 13) % 3) - 1;
}

} // namespace

Md2Model BuildCrateModel() {
    RingStack box;
    box.sides = 4;
    box.rings = {{-kCrateHalfSide, 0.0f, 0.0f, kCrateHalfSide, kCrateHalfSide},
                 {kCrateHalfSide, 0.0f, 0.0f, kCrateHalfSide, kCrateHalfSide}};
    const SkinRect whole{0, 0, kCrateSkinSize, kCrateSkinSize};
    // The sides and both caps share the same pixels, so painting the skin once covers the whole
    // crate.
    box.sideArea = box.startCap = box.endCap = whole;
    box.mapping = SideMapping::EachFace;
    Md2MeshBuilder builder;
    builder.AddRingStack(box);

    Md2Model model;
    model.skinWidth = kCrateSkinSize;
    model.skinHeight = kCrateSkinSize;
    model.skinNames = {kCrateSkinName};
    // Coordinates, triangles and positions must come from the same builder, because the triangles
    // refer to the other two by index.
    model.texCoords = builder.TexCoords();
    model.triangles = builder.Triangles();
    model.frames = {PackMd2Frame("crate", builder.Positions())};
    return model;
}

PcxImage8 BuildCrateSkin() {
    SkinCanvas canvas(kCrateSkinSize, kCrateSkinSize, PaletteIndex(SkinRamp::Wood, kBaseShade));
    const std::int32_t last = kCrateSkinSize - 1;
    for (std::int32_t y = 0; y < kCrateSkinSize; ++y) {
        for (std::int32_t x = 0; x < kCrateSkinSize; ++x) {
            // last is 63, so the far edge starts at x = 59 and is five pixels wide, like columns 0
            // to 4.
            const bool frame = x < kFrameWidth || y < kFrameWidth || x > last - kFrameWidth || y > last - kFrameWidth;
            // A diagonal band where x and y differ by at most 3, seven pixels across in each row.
            const bool brace = std::abs(x - y) <= kBraceHalfWidth;
            // Seams fall on rows 0, 9, 18 and so on to 63; the first and last of these are hidden
            // under the frame.
            const bool seam = y % kPlankHeight == 0;
            std::uint8_t index = PaletteIndex(SkinRamp::Wood, kBaseShade + Grain(x, y) - (seam ? 3 : 0));
            // Frame and brace override the plank colour, seams included. Grain gets its arguments
            // swapped here, so the streaks run down instead of across.
            if (frame || brace)
                index = PaletteIndex(SkinRamp::DarkWood, kBaseShade + Grain(y, x));
            canvas.Set(x, y, index);
        }
    }
    // Nail heads in the frame's corners.
    for (std::int32_t nailX : {2, last - 2})
        for (std::int32_t nailY : {2, last - 2})
            canvas.Fill({nailX - 1, nailY - 1, 2, 2}, PaletteIndex(SkinRamp::Metal, kBaseShade + 2));
    PcxImage8 skin = canvas.Image();
    // The canvas was painted with palette indices alone; the colours they refer to are attached
    // here.
    skin.palette = BuildSkinPalette();
    return skin;
}
