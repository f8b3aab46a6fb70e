// Each piece's side area is painted by face and by distance from its joint end, so details sit where the mesh puts
// them.
#include "samplegen/FigureSkin.h"

#include "samplegen/FigureDesign.h"
#include "samplegen/SkinCanvas.h"
#include "samplegen/SkinPalette.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr float kPi = 3.14159265358979f;
// Light from the front, a little to the figure's left: faces turned to it are brighter.
constexpr float kLightAngle = kPi + 0.6f;
constexpr float kLightShades = 2.5f;
constexpr std::int32_t kFaceEdgeDarkening = 2;
constexpr std::int32_t kBackgroundShade = 4;

// Where a pixel of a side area lies on its piece.
struct SidePixel {
    std::int32_t face;      // side face, as numbered by the ring stack
    std::int32_t column;    // pixel column within the face
    std::int32_t faceWidth; // pixel columns per face
    float along;            // 0 at the first ring (the joint end), 1 at the last
    bool front;             // the face turned to -x, where the figure looks
    bool back;              // the face turned to +x
};

struct Paint {
    SkinRamp ramp;
    std::int32_t shadeOffset;
};

bool Near(std::int32_t value, std::int32_t centre, std::int32_t halfWidth) {
    return std::abs(value - centre) <= halfWidth;
}

Paint TorsoPaint(const SidePixel &p) {
    const std::int32_t centre = p.faceWidth / 2;
    if (p.along < 0.08f)
        return {p.front && Near(p.column, centre, 2) ? SkinRamp::Gold : SkinRamp::Belt, 0};
    if (p.along > 0.93f)
        return {SkinRamp::Shirt, 3}; // collar
    if (p.front && Near(p.column, centre, 0))
        return {SkinRamp::Shirt, -3}; // placket
    if (p.front && Near(p.column, centre + 2, 0)) {
        for (float button : {0.3f, 0.5f, 0.7f})
            if (std::fabs(p.along - button) < 0.025f)
                return {SkinRamp::Gray, 13 - kBaseShade};
    }
    return {SkinRamp::Shirt, 0};
}

Paint PelvisPaint(const SidePixel &p) {
    if (p.front && Near(p.column, p.faceWidth / 2, 0) && p.along > 0.4f)
        return {SkinRamp::Trousers, -3}; // seam
    return {SkinRamp::Trousers, 0};
}

// The head's first ring is at the chin: along grows upwards.
Paint HeadPaint(const SidePixel &p) {
    if (p.along > 0.8f || (p.back && p.along > 0.35f) || (!p.front && !p.back && p.along > 0.6f))
        return {SkinRamp::Hair, 0};
    if (!p.front)
        return {SkinRamp::Skin, 0};
    const std::int32_t centre = p.faceWidth / 2;
    const std::int32_t eyeOffset = p.faceWidth / 4;
    if (std::fabs(p.along - 0.58f) < 0.04f) {
        for (std::int32_t eye : {centre - eyeOffset, centre + eyeOffset}) {
            if (Near(p.column, eye, 0))
                return {SkinRamp::Pupil, 0};
            if (Near(p.column, eye, 2))
                return {SkinRamp::EyeWhite, 0};
        }
    }
    if (std::fabs(p.along - 0.66f) < 0.015f && p.column >= 2 && p.column < p.faceWidth - 2 &&
        !Near(p.column, centre, 2))
        return {SkinRamp::Hair, -2}; // brows
    if (std::fabs(p.along - 0.44f) < 0.05f && Near(p.column, centre, 1))
        return {SkinRamp::Skin, -2}; // nose
    if (std::fabs(p.along - 0.27f) < 0.025f && Near(p.column, centre, 5))
        return {SkinRamp::Lips, 0};
    return {SkinRamp::Skin, 0};
}

Paint ArmPaint(const SidePixel &p) {
    if (p.along < 0.42f)
        return {SkinRamp::Shirt, 0};
    if (p.along < 0.46f)
        return {SkinRamp::Shirt, -3}; // cuff
    return {SkinRamp::Skin, 0};
}

Paint HandPaint(const SidePixel &p) {
    if (p.along > 0.55f && p.column % 3 == 2)
        return {SkinRamp::Skin, -2}; // between the fingers
    return {SkinRamp::Skin, 0};
}

Paint LegPaint(const SidePixel &p) {
    if (p.along > 0.82f)
        return {SkinRamp::Boots, 0};
    if (p.along > 0.79f)
        return {SkinRamp::Boots, -3}; // boot top
    return {SkinRamp::Trousers, 0};
}

Paint FootPaint(const SidePixel &p) {
    if (p.along > 0.7f)
        return {SkinRamp::Gray, 3 - kBaseShade}; // sole
    return {SkinRamp::Boots, 0};
}

Paint SidePaint(PieceLook look, const SidePixel &p) {
    switch (look) {
    case PieceLook::Torso:
        return TorsoPaint(p);
    case PieceLook::Pelvis:
        return PelvisPaint(p);
    case PieceLook::Neck:
        return {SkinRamp::Skin, 0};
    case PieceLook::Head:
        return HeadPaint(p);
    case PieceLook::Arm:
        return ArmPaint(p);
    case PieceLook::Hand:
        return HandPaint(p);
    case PieceLook::Leg:
        return LegPaint(p);
    case PieceLook::Foot:
        return FootPaint(p);
    }
    return {SkinRamp::Gray, 0};
}

// The caps' colours: at the joint end and at the far end.
SkinRamp CapRamp(PieceLook look, bool startCap) {
    switch (look) {
    case PieceLook::Torso:
        return startCap ? SkinRamp::Belt : SkinRamp::Shirt;
    case PieceLook::Pelvis:
        return SkinRamp::Trousers;
    case PieceLook::Neck:
        return SkinRamp::Skin;
    case PieceLook::Head:
        return startCap ? SkinRamp::Skin : SkinRamp::Hair;
    case PieceLook::Arm:
        return startCap ? SkinRamp::Shirt : SkinRamp::Skin;
    case PieceLook::Hand:
        return SkinRamp::Skin;
    case PieceLook::Leg:
        return startCap ? SkinRamp::Trousers : SkinRamp::Boots;
    case PieceLook::Foot:
        return SkinRamp::Boots;
    }
    return SkinRamp::Gray;
}

void PaintSides(SkinCanvas &canvas, const FigurePiece &piece) {
    const SkinRect &area = piece.shape.sideArea;
    const std::int32_t sides = piece.shape.sides;
    const std::int32_t frontFace = sides / 2 - 1;
    for (std::int32_t x = 0; x < area.width; ++x) {
        SidePixel p{};
        p.face = x * sides / area.width;
        p.faceWidth = area.width / sides;
        p.column = x - p.face * area.width / sides;
        p.front = p.face == frontFace;
        p.back = p.face == sides - 1;
        const bool faceEdge = p.column == 0 || p.column == p.faceWidth - 1;
        const auto light =
            static_cast<std::int32_t>(std::lround(kLightShades * std::cos(SideFaceAngle(sides, p.face) - kLightAngle)));
        for (std::int32_t y = 0; y < area.height; ++y) {
            p.along = (static_cast<float>(y) + 0.5f) / static_cast<float>(area.height);
            const Paint paint = SidePaint(piece.look, p);
            const std::int32_t shade = kBaseShade + light + paint.shadeOffset - (faceEdge ? kFaceEdgeDarkening : 0);
            canvas.Set(area.x + x, area.y + y, PaletteIndex(paint.ramp, shade));
        }
    }
}

void PaintCap(SkinCanvas &canvas, const SkinRect &area, SkinRamp ramp) {
    canvas.Fill(area, PaletteIndex(ramp, kBaseShade - kFaceEdgeDarkening));
    canvas.Fill({area.x + 1, area.y + 1, area.width - 2, area.height - 2}, PaletteIndex(ramp, kBaseShade));
}

} // namespace

PcxImage8 PaintFigureSkin() {
    SkinCanvas canvas(kFigureSkinSize, kFigureSkinSize, PaletteIndex(SkinRamp::Gray, kBackgroundShade));
    for (const FigurePiece &piece : FigurePieces()) {
        PaintSides(canvas, piece);
        PaintCap(canvas, piece.shape.startCap, CapRamp(piece.look, true));
        PaintCap(canvas, piece.shape.endCap, CapRamp(piece.look, false));
    }
    PcxImage8 skin = canvas.Image();
    skin.palette = BuildSkinPalette();
    return skin;
}
