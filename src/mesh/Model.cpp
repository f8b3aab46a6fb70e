// Textured model: mesh and skin loading, drawing in every selection mode, drags, working vertices.
#include "mesh/Model.h"

#include "fw/core/Text.h"
#include "mesh/ImageResult.h"
#include "mesh/LoadedFiles.h"
#include "mesh/PcxImage.h"
#include "mesh/SkinScaler.h"
#include "mesh/VertexNormals.h"
#include "scene/ArrayDraw.h"
#include "scene/VectorMath.h"

#include <GL/gl.h>
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace {

// Before a skin exists texel coordinates are divided by this, which keeps the division defined.
constexpr std::int32_t kNoSkinSize = 1;
constexpr std::size_t kBytesPerTexel = 4; // red, green, blue, alpha
constexpr std::uint8_t kOpaque = 255;
constexpr std::size_t kFloatsPerCorner = 5;    // s, t, x, y, z
constexpr std::size_t kFloatsPerLitCorner = 8; // s, t, normal x, y, z, x, y, z
constexpr const char *kNoMemoryForSkin = "there is not enough memory for its texture";
constexpr const char *kScalingFailed = "it could not be scaled to a texture's size";
constexpr const char *kTooLargeForATexture = "its %d x %d pixels are more than a texture can hold here";

// Smallest power of two not below size, and not above the context's limit when it names one.
std::int32_t TextureSizeFor(std::int32_t size, std::int32_t maxTextureSize) {
    std::int32_t texture = 1;
    while (texture < size && (maxTextureSize <= 0 || texture < maxTextureSize))
        texture *= 2;
    return texture;
}

// Each triangle corner as texel s, t, its normal when lit, and position x, y, z, refilled at every draw: the driver
// takes the triangles as one array instead of a call per corner. Draws follow one another, so
// every model fills the same buffer instead of keeping one of its own.
std::vector<float> &CornerBuffer() {
    static std::vector<float> corners;
    return corners;
}

// The selected vertices of Vertex mode, gathered at every draw into one array the same way.
std::vector<Vector3> &SelectedPointBuffer() {
    static std::vector<Vector3> points;
    return points;
}

// The key a file's data is kept under, from the file as it is now; false when it is no file.
bool KeyOf(const std::string &path, std::int32_t readLimit, mesh::LoadedFileKey &key) {
    key.path = path;
    key.readLimit = readLimit;
    return fw::IdentifyFile(path, key.identity);
}

// In Bones and Vertices mode the mesh is drawn at this share of its brightness, so that the
// skeleton or the vertices drawn over it stand out.
constexpr float kDimmedShare = 0.45f;

bool DrawsDimmed(const EditContext *ctx) {
    return ctx->selectionMode == scene::SelectionMode::Bones || ctx->selectionMode == scene::SelectionMode::Vertex;
}

// A skin is drawn as decal, which ignores the colour; dimmed or lit, it is modulated by a grey
// (which the light shades) for one draw, and the texture environment given back afterwards.
class SkinColourScope {
public:
    SkinColourScope(bool dimmed, bool lit) : active((dimmed || lit) && glIsEnabled(GL_TEXTURE_2D)) {
        if (!active)
            return;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &keptMode);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        const float share = dimmed ? kDimmedShare : 1.0f;
        glColor3f(share, share, share);
    }
    ~SkinColourScope() {
        if (active)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, keptMode);
    }
    SkinColourScope(const SkinColourScope &) = delete;
    SkinColourScope &operator=(const SkinColourScope &) = delete;

private:
    bool active;
    GLint keptMode = GL_DECAL;
};

// The vertices' normals of the draw under way: one buffer for every object's draws, so that no
// object keeps a copy of what its frame gives at once.
std::vector<Vector3> &DrawNormals() {
    static std::vector<Vector3> normals;
    return normals;
}

} // namespace

CModel::CModel()
    : skinWidth(kNoSkinSize), skinHeight(kNoSkinSize), textureWidth(kNoSkinSize), textureHeight(kNoSkinSize) {
    kind = scene::ObjectKind::Model;
}

CModel::~CModel() = default;

std::int32_t CModel::LoadModel(const std::string &path) { return ReadModel(path).Refused() ? 0 : 1; }

scene::ReadResult CModel::ReadModel(const std::string &path) {
    mesh::LoadedFileKey key;
    const bool identified = KeyOf(path, 0, key);
    if (identified) {
        if (std::shared_ptr<const mesh::MeshData> kept = mesh::LoadedMeshes().Find(key)) {
            mesh.Show(std::move(kept));
            modelPath = path;
            return {};
        }
    }
    scene::ReadResult result = mesh.Read(path);
    if (result.Refused())
        return result;
    if (identified)
        mesh::LoadedMeshes().Keep(key, mesh.Data());
    modelPath = path;
    return result;
}

std::int32_t CModel::LoadSkin(const std::string &path, std::int32_t maxTextureSize) {
    return ReadSkin(path, maxTextureSize).Refused() ? 0 : 1;
}

scene::ReadResult CModel::ReadSkin(const std::string &path, std::int32_t maxTextureSize) {
    // A skin's pixels do not depend on the limit it was read under, only whether it is taken: a
    // kept one too large here goes to the reader, which refuses it and says why.
    mesh::LoadedFileKey key;
    const bool identified = KeyOf(path, 0, key);
    if (identified) {
        std::shared_ptr<mesh::SkinData> kept = mesh::LoadedSkins().Find(key);
        if (kept &&
            (maxTextureSize <= 0 || (kept->skinWidth <= maxTextureSize && kept->skinHeight <= maxTextureSize))) {
            ShowSkin(std::move(kept));
            skinPath = path;
            return {};
        }
    }
    // A skin no texture here could hold is refused by the reader before it decodes a pixel.
    CPcxImage image;
    image.maxSide = maxTextureSize > 0 ? maxTextureSize : CPaletteImage::kAnySide;
    const std::int32_t code = image.Load(path);
    if (code == kImageTooLarge)
        return scene::ReadResult::RefusedBecause(
            fw::Format(kTooLargeForATexture, static_cast<int>(image.width), static_cast<int>(image.height)));
    if (code != kImageOk)
        return scene::ReadResult::RefusedBecause(ImageResultText(code));
    // The reader refuses sizes below one pixel, so both are at least 1 here.
    const std::int32_t width = image.width;
    const std::int32_t height = image.height;

    const std::size_t skinTexels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::unique_ptr<std::uint8_t[]> rgba(new (std::nothrow) std::uint8_t[skinTexels * kBytesPerTexel]);
    if (!rgba)
        return scene::ReadResult::RefusedBecause(kNoMemoryForSkin);
    // Rows stay in file order: the file's first row is texture row t = 0.
    for (std::size_t i = 0; i < skinTexels; ++i) {
        const std::uint8_t *entry = image.palette.get() + image.pixels[i] * CPaletteImage::kBytesPerPaletteEntry;
        std::uint8_t *texel = rgba.get() + i * kBytesPerTexel;
        texel[0] = entry[0];
        texel[1] = entry[1];
        texel[2] = entry[2];
        texel[3] = kOpaque;
    }
    scene::ReadResult result = SetSkinPixels(std::move(rgba), width, height, path, maxTextureSize);
    if (identified && !result.Refused())
        mesh::LoadedSkins().Keep(key, skin);
    return result;
}

scene::ReadResult CModel::SetSkinPixels(std::unique_ptr<std::uint8_t[]> rgba, std::int32_t width, std::int32_t height,
                                        const std::string &path, std::int32_t maxTextureSize) {
    if (!rgba || width < 1 || height < 1)
        return scene::ReadResult::RefusedBecause("it holds no pixels");
    if (maxTextureSize > 0 && (width > maxTextureSize || height > maxTextureSize))
        return scene::ReadResult::RefusedBecause(
            fw::Format(kTooLargeForATexture, static_cast<int>(width), static_cast<int>(height)));
    const std::int32_t newWidth = TextureSizeFor(width, maxTextureSize);
    const std::int32_t newHeight = TextureSizeFor(height, maxTextureSize);
    std::unique_ptr<std::uint8_t[]> scaled;
    if (newWidth == width && newHeight == height) {
        scaled = std::move(rgba); // already a texture's size: scaling would copy it unchanged
    } else {
        scaled.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(newWidth) *
                                                     static_cast<std::size_t>(newHeight) * kBytesPerTexel]);
        if (!scaled)
            return scene::ReadResult::RefusedBecause(kNoMemoryForSkin);
        // Our own scaling needs no copy beside the two images; its pixels are used only when it succeeded.
        if (!ScaleSkinUp(rgba.get(), width, height, scaled.get(), newWidth, newHeight))
            return scene::ReadResult::RefusedBecause(kScalingFailed);
        rgba.reset();
    }
    std::shared_ptr<mesh::SkinData> made(new (std::nothrow) mesh::SkinData);
    if (!made)
        return scene::ReadResult::RefusedBecause(kNoMemoryForSkin);
    made->pixels = std::move(scaled);
    made->skinWidth = width;
    made->skinHeight = height;
    made->textureWidth = newWidth;
    made->textureHeight = newHeight;
    // Only a skin that made it this far replaces the one the model had.
    ShowSkin(std::move(made));
    skinPath = path;
    return {};
}

void CModel::ShowSkin(std::shared_ptr<mesh::SkinData> shown) {
    // The old skin's textures go with its last model; each context uploads the new one when it draws.
    skin = std::move(shown);
    texturePixels = skin->pixels.get();
    skinWidth = skin->skinWidth;
    skinHeight = skin->skinHeight;
    textureWidth = skin->textureWidth;
    textureHeight = skin->textureHeight;
}

std::uint32_t CModel::SkinTexture() {
    if (!skin)
        return 0;
    return skin->textures.InCurrentContext(skin->pixels.get(), skin->textureWidth, skin->textureHeight);
}

std::size_t CModel::SkinTextureContextCount() const { return skin ? skin->textures.ContextCount() : 0; }

const Vector3 *CModel::FrameVertices(std::int32_t frameIndex) const {
    if (!mesh.frames || mesh.frameCount <= 0)
        return nullptr;
    // The view asks for one fixed frame; shorter animations show their last one.
    return mesh.frames[std::clamp(frameIndex, 0, mesh.frameCount - 1)];
}

std::int32_t CModel::ShownMd2Frame(const EditContext *ctx) const {
    return md2Frame != kViewMd2Frame ? md2Frame : ctx->frameIndex;
}

std::int32_t CModel::PrepareVertices(EditContext *ctx) {
    const std::int32_t count = GetVertexCount();
    const Vector3 *frame = FrameVertices(ShownMd2Frame(ctx));
    if (count < 0 || (count > 0 && !frame))
        return 0;
    if (!vertices) {
        vertices.reset(new (std::nothrow) Vector3[static_cast<std::size_t>(count)]);
        if (!vertices)
            return 0;
    }
    std::copy(frame, frame + count, vertices.get());
    preparedMd2Frame = md2Frame;
    if (!vertexSelected) {
        vertexSelected.reset(new (std::nothrow) std::int32_t[static_cast<std::size_t>(count)]());
        if (!vertexSelected)
            return 0;
    }
    return 1;
}

std::int32_t CModel::Draw(EditContext *ctx) {
    // Vertex edits stay on the frame they were made on, until another frame is chosen.
    if (!vertices || preparedMd2Frame != md2Frame)
        PrepareVertices(ctx);
    if (!vertices || !vertexSelected)
        return 1;
    glPushMatrix();
    // Turned about the scene origin after the shift; scene x from -z, y from -x, z from +y.
    glRotatef(-angles[0], 0.0f, 1.0f, 0.0f);
    glRotatef(angles[1], 0.0f, 0.0f, 1.0f);
    glRotatef(-angles[2], 1.0f, 0.0f, 0.0f);
    glTranslatef(-position.z, -position.x, position.y);
    if (ctx->selectionMode == scene::SelectionMode::Picking)
        DrawPickingPoints();
    else
        DrawMesh(ctx);
    glPopMatrix();
    return 1;
}

void CModel::DrawMesh(EditContext *ctx) {
    const bool dimmed = DrawsDimmed(ctx);
    const float share = dimmed ? kDimmedShare : 1.0f;
    if (ctx->selectionMode == scene::SelectionMode::Objects && IsSelected())
        glColor3f(1.0f, 1.0f, 1.0f);
    else
        glColor3f(color[0] * share, color[1] * share, color[2] * share);
    // An imported mesh's texels are fractions of its texture; an MD2's are skin pixels.
    const float sw = static_cast<float>(mesh.texelScale > 0 ? mesh.texelScale : skinWidth);
    const float sh = static_cast<float>(mesh.texelScale > 0 ? mesh.texelScale : skinHeight);
    // All triangles as one interleaved array: the same corners in the same order as a call per
    // corner, so the same picture, at a fraction of the driver's cost. Lit, each corner carries
    // its vertex's normal, smoothed over the triangles that share the vertex.
    const bool lit = glIsEnabled(GL_LIGHTING);
    const std::int32_t triangleCount = mesh.triangles ? mesh.triangleCount : 0;
    const std::size_t cornerFloats = lit ? kFloatsPerLitCorner : kFloatsPerCorner;
    std::vector<Vector3> &normals = DrawNormals();
    if (lit) {
        normals.resize(static_cast<std::size_t>(std::max<std::int32_t>(GetVertexCount(), 0)));
        mesh::ComputeVertexNormals(mesh.triangles, triangleCount, vertices.get(), GetVertexCount(), normals.data());
    }
    std::vector<float> &corners = CornerBuffer();
    corners.resize(static_cast<std::size_t>(triangleCount) * MeshTriangle::kCorners * cornerFloats);
    float *corner = corners.data();
    for (std::int32_t n = 0; n < triangleCount; ++n) {
        const MeshTriangle &triangle = mesh.triangles[n];
        for (int k = 0; k < MeshTriangle::kCorners; ++k) {
            const Vector3 &v = vertices[triangle.vertex[k]];
            *corner++ = static_cast<float>(triangle.texel[k].s) / sw;
            *corner++ = static_cast<float>(triangle.texel[k].t) / sh;
            if (lit) {
                const Vector3 &normal = normals[static_cast<std::size_t>(triangle.vertex[k])];
                *corner++ = normal.x;
                *corner++ = normal.y;
                *corner++ = normal.z;
            }
            *corner++ = v.x;
            *corner++ = v.y;
            *corner++ = v.z;
        }
    }
    if (triangleCount > 0) {
        // Our own skin, or none: never a texture another model left bound.
        mesh::ScopedTextureBinding skin(SkinTexture());
        SkinColourScope skinColour(dimmed, lit && texturePixels);
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        glInterleavedArrays(lit ? GL_T2F_N3F_V3F : GL_T2F_V3F, 0, corners.data());
        glDrawArrays(GL_TRIANGLES, 0, triangleCount * MeshTriangle::kCorners);
        glPopClientAttrib();
        // The current texture coordinate is the last corner's, as after a call per corner.
        glTexCoord2fv(corner - cornerFloats);
    }
    if (ctx->selectionMode == scene::SelectionMode::Vertex) {
        // Marks, not surfaces: the light leaves them as they are.
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(1.0f, 1.0f, 1.0f);
        std::vector<Vector3> &selected = SelectedPointBuffer();
        selected.clear();
        const std::int32_t count = GetVertexCount();
        for (std::int32_t i = 0; i < count; ++i) {
            if (vertexSelected[i])
                selected.push_back(vertices[i]);
        }
        scene::DrawPositions(GL_POINTS, selected.data(), static_cast<std::int32_t>(selected.size()));
        glPopAttrib();
    }
}

void CModel::DrawPickingPoints() { scene::DrawMarkedPoints(vertices.get(), GetVertexCount()); }

std::int32_t CModel::DragTransform(scene::EditTool tool, EditContext *ctx) {
    if (ctx->selectionMode == scene::SelectionMode::Objects) {
        if (IsSelected())
            CSceneObject::DragTransform(tool, ctx);
        return 1;
    }
    if (ctx->selectionMode == scene::SelectionMode::Vertex) {
        DragVertices(tool, ctx);
        return 1;
    }
    return 0;
}

std::int32_t CModel::MoveInScene(const Vector3 &shift) {
    // Draw turns by Ry(-a0) Rz(a1) Rx(-a2) after shifting by (-z, -x, +y): undo the turn, in reverse.
    Vector3 local = shift;
    TurnAboutAxis(1, angles[0], local);
    TurnAboutAxis(2, -angles[1], local);
    TurnAboutAxis(0, angles[2], local);
    position.z -= local.x;
    position.x -= local.y;
    position.y += local.z;
    return 1;
}

std::int32_t CModel::HasMesh() { return 1; }

std::int32_t CModel::GetFrameCount() { return mesh.frameCount; }

std::int32_t CModel::GetVertexCount() { return mesh.vertexCount; }

std::int32_t CModel::GetTriangleCount() { return mesh.triangleCount; }
