// Textured MD2 model: a mesh with its PCX skin as texture, placed, coloured, picked and dragged.
#pragma once

#include "mesh/Mesh.h"
#include "mesh/SkinData.h"
#include "scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CModel : public CSceneObject {
public:
    CModel();
    ~CModel() override;

    // 1 when the mesh was read (modelPath then names it); 0 leaves modelPath as it was. A file
    // another object already shows, unchanged since, is not read again: both show one copy.
    std::int32_t LoadModel(const std::string &path);
    // The largest texture side no context is known to take yet: a skin is then held to nothing but memory.
    static constexpr std::int32_t kNoTextureLimit = 0;
    // 1 when the PCX skin was read and scaled into texturePixels, the model's texture from then
    // on in every context that draws it; shared, like the mesh, with the models of the same file. maxTextureSize is the
    // largest texture side the contexts that draw it take (their views tell it); a larger skin is refused.
    std::int32_t LoadSkin(const std::string &path, std::int32_t maxTextureSize);
    // LoadModel and LoadSkin with the reason of a refusal, for the caller to show.
    scene::ReadResult ReadModel(const std::string &path);
    scene::ReadResult ReadSkin(const std::string &path, std::int32_t maxTextureSize);
    // A skin another reader decoded (width x height RGBA, top row first), taken as ReadSkin takes
    // a PCX's pixels; path names where it came from. Needs a current GL context for the scaling.
    scene::ReadResult SetSkinPixels(std::unique_ptr<std::uint8_t[]> rgba, std::int32_t width, std::int32_t height,
                                    const std::string &path, std::int32_t maxTextureSize);
    // The skin's texture object in the current GL context, uploaded on first use; 0 without a
    // skin or a current context. The 2D texture binding is left as found.
    std::uint32_t SkinTexture();
    // How many contexts hold a texture of the skin now.
    std::size_t SkinTextureContextCount() const;

    std::int32_t Draw(EditContext *ctx) override;
    std::int32_t DragTransform(scene::EditTool tool, EditContext *ctx) override;
    // The shift goes through the model's turn into its position (the draw turns after it shifts).
    std::int32_t MoveInScene(const Vector3 &shift) override;
    std::int32_t PrepareVertices(EditContext *ctx) override;
    std::int32_t HasMesh() override;
    std::int32_t GetFrameCount() override;
    std::int32_t GetVertexCount() override;
    std::int32_t GetTriangleCount() override;

    // The mesh frame shown for a requested index: the last one when the mesh has fewer frames,
    // the first for a negative index; null when the mesh has no frame at all.
    const Vector3 *FrameVertices(std::int32_t frameIndex) const;
    // The MD2 frame the object shows in a view: its own md2Frame, or the view's frame.
    std::int32_t ShownMd2Frame(const EditContext *ctx) const;

    // md2Frame value by which the object shows the frame of the view that draws it.
    static constexpr std::int32_t kViewMd2Frame = -1;
    std::int32_t md2Frame = kViewMd2Frame; // chosen in the object's Properties; keyframes hold it
    // During playback the frame steps on through the MD2's own frames from each keyframe's.
    bool followMd2Frames = false;

    // Which mesh of an exchange-format file modelPath names the object holds: its index among the
    // import's meshes, kAllImportedMeshes when it joined them all, kNotImported for an MD2.
    static constexpr std::int32_t kNotImported = -2;
    static constexpr std::int32_t kAllImportedMeshes = -1;
    std::int32_t importedMesh = kNotImported;

    CMesh mesh;
    std::string modelPath;
    std::string skinPath;
    std::int32_t skinWidth; // 1 until a skin is loaded, so texel division stays defined
    std::int32_t skinHeight;
    std::int32_t textureWidth; // smallest power of two not below skinWidth
    std::int32_t textureHeight;
    // textureWidth x textureHeight RGBA, as given to OpenGL; read-only, as other models may show
    // it too. These five show the skin; only the skin calls above change them.
    const std::uint8_t *texturePixels = nullptr;
    // Working vertices a scene file gave while its model file could not be read: kept unchanged,
    // so that saving the scene again loses nothing.
    std::vector<Vector3> keptVertices;

protected:
    // Drawing steps shared with kinds that place the mesh their own way.
    // Triangles in the object's colour (white when selected in Objects mode), texel coordinates
    // divided by the skin size; in Vertex mode then the selected vertices as white points.
    void DrawMesh(EditContext *ctx);
    // Picking pass: marker i, then vertex i as a point, for every vertex.
    void DrawPickingPoints();

private:
    // Shows a skin in place of the one the model had.
    void ShowSkin(std::shared_ptr<mesh::SkinData> shown);

    std::shared_ptr<mesh::SkinData> skin; // null until a skin is loaded
    // The md2Frame the working vertices were copied for: a new choice copies its frame afresh.
    std::int32_t preparedMd2Frame = kViewMd2Frame;
};
