// Vertex-buffer copies of the figures' triangles, drawn with the view's camera and placement.
#include "VertexBufferBaseline.h"

#include "BenchScene.h"
#include "doc/VorpelanDoc.h"
#include "mesh/VertexNormals.h"
#include "scene/SceneLighting.h"
#include "skeleton/BoneTransform.h"
#include "skeleton/Figure.h"
#include "ui/EditorView.h"
#include "ui/ViewCamera.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// Interleaved as glTexCoordPointer, glNormalPointer and glVertexPointer read it: s, t, the
// vertex's normal, then x, y, z. The normals are read only in the lit modes, as the view's are.
struct Corner {
    float s, t;
    float nx, ny, nz;
    float x, y, z;
};
constexpr GLsizei kCornerStride = sizeof(Corner);
const void *const kTexelOffset = nullptr;
const void *const kNormalOffset = reinterpret_cast<const void *>(2 * sizeof(float));
const void *const kPositionOffset = reinterpret_cast<const void *>(5 * sizeof(float));

constexpr std::int32_t kBytesPerPixel = 4;

} // namespace

CVertexBufferBaseline::~CVertexBufferBaseline() { Release(); }

std::int32_t CVertexBufferBaseline::Build(CBenchScene &scene) {
    Release();
    for (CSceneObject *object : scene.Document().objects) {
        if (!object || object->kind != scene::ObjectKind::Figure || !object->vertices)
            return 0;
        auto *figure = static_cast<CFigure *>(object);
        const CMesh &mesh = figure->mesh;
        const float sw = static_cast<float>(figure->skinWidth);
        const float sh = static_cast<float>(figure->skinHeight);
        std::vector<Vector3> normals(static_cast<std::size_t>(mesh.vertexCount));
        mesh::ComputeVertexNormals(mesh.triangles, mesh.triangleCount, figure->vertices.get(), mesh.vertexCount,
                                   normals.data());
        std::vector<Corner> corners;
        corners.reserve(static_cast<std::size_t>(mesh.triangleCount) * 3);
        for (std::int32_t n = 0; n < mesh.triangleCount; ++n)
            for (int k = 0; k < 3; ++k) {
                const MeshTriangle &triangle = mesh.triangles[n];
                const Vector3 &v = figure->vertices[triangle.vertex[k]];
                const Vector3 &normal = normals[static_cast<std::size_t>(triangle.vertex[k])];
                corners.push_back({static_cast<float>(triangle.texel[k].s) / sw,
                                   static_cast<float>(triangle.texel[k].t) / sh, normal.x, normal.y, normal.z, v.x, v.y,
                                   v.z});
            }
        ObjectBuffer entry;
        glGenBuffers(1, &entry.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Corner)), corners.data(),
                     GL_STATIC_DRAW);
        entry.cornerCount = static_cast<std::int32_t>(corners.size());
        for (int c = 0; c < 3; ++c)
            entry.color[c] = figure->color[c];
        entry.skinned = figure->texturePixels != nullptr;
        entry.skin = figure->SkinTexture();
        objects.push_back(entry);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}

void CVertexBufferBaseline::Render(CBenchScene &scene) {
    CEditorView &view = scene.View();
    view.glView.BeginFrame();
    LoadCameraTransform(view.editContext);
    const scene::CSceneLighting lighting(view.editContext.renderMode);
    // A lit skin takes the light's colour alone, as the view draws it.
    const bool lightsSkins = lighting.Lit() && glIsEnabled(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    if (lighting.Lit())
        glEnableClientState(GL_NORMAL_ARRAY);
    std::size_t index = 0;
    for (CSceneObject *object : scene.Document().objects) {
        if (index >= objects.size())
            break;
        const ObjectBuffer &entry = objects[index++];
        glPushMatrix();
        ApplyBoneLocalTransform(static_cast<CFigure *>(object)->skeleton.root);
        if (lightsSkins && entry.skinned)
            glColor3f(1.0f, 1.0f, 1.0f);
        else
            glColor3f(entry.color[0], entry.color[1], entry.color[2]);
        glBindTexture(GL_TEXTURE_2D, entry.skin);
        // Lit, the skin is modulated by the light as the view's is; the render mode's decal comes back after.
        GLint textureMode = GL_DECAL;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &textureMode);
        if (lightsSkins && entry.skinned)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindBuffer(GL_ARRAY_BUFFER, entry.buffer);
        glTexCoordPointer(2, GL_FLOAT, kCornerStride, kTexelOffset);
        glNormalPointer(GL_FLOAT, kCornerStride, kNormalOffset);
        glVertexPointer(3, GL_FLOAT, kCornerStride, kPositionOffset);
        glDrawArrays(GL_TRIANGLES, 0, entry.cornerCount);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureMode);
        glPopMatrix();
    }
    // The view's own drawing uses neither arrays nor buffers, and binds each skin itself.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    view.glView.EndFrame();
}

void CVertexBufferBaseline::Release() {
    for (ObjectBuffer &entry : objects)
        glDeleteBuffers(1, &entry.buffer);
    objects.clear();
}

std::int32_t CountPixelsDifferingFromRender(CBenchScene &scene, CVertexBufferBaseline &baseline) {
    const std::size_t size = static_cast<std::size_t>(kBenchViewWidth) * kBenchViewHeight * kBytesPerPixel;
    std::vector<std::uint8_t> viewPixels(size), baselinePixels(size);
    scene.View().Render();
    glReadPixels(0, 0, kBenchViewWidth, kBenchViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, viewPixels.data());
    baseline.Render(scene);
    glReadPixels(0, 0, kBenchViewWidth, kBenchViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, baselinePixels.data());
    std::int32_t differing = 0;
    for (std::size_t i = 0; i < size; i += kBytesPerPixel)
        for (std::size_t c = 0; c < kBytesPerPixel; ++c)
            if (viewPixels[i + c] != baselinePixels[i + c]) {
                ++differing;
                break;
            }
    return differing;
}
