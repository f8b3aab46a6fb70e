// Meshes to models: texture coordinates to texels, the limit of an object's vertices said by name.
#include "doc/importer/ImportedObjects.h"

#include "fw/core/Text.h"
#include "mesh/Model.h"
#include "skeleton/BareSkeleton.h"
#include "skeleton/Figure.h"

#include <algorithm>
#include <cmath>

namespace doc {

namespace {

// Texels stay within what an int32 holds, however far a texture coordinate repeats.
constexpr float kMaxTexCoord = 65536.0f;

std::int32_t Texel(float coordinate) {
    const float held = std::clamp(coordinate, -kMaxTexCoord, kMaxTexCoord);
    return static_cast<std::int32_t>(std::lround(held * kImportedTexelScale));
}

// The meshes of one object, their vertices one after another.
struct ObjectPlan {
    std::vector<const import::ImportedMesh *> meshes;
    std::size_t vertices = 0;
    std::string name;
};

std::unique_ptr<CModel> MakeObject(const ObjectPlan &plan, ImportedKind kind) {
    std::unique_ptr<CModel> object;
    if (kind == ImportedKind::Figure)
        object = std::make_unique<CFigure>();
    else
        object = std::make_unique<CModel>();
    std::vector<Vector3> positions;
    std::vector<MeshTriangle> triangles;
    positions.reserve(plan.vertices);
    for (const import::ImportedMesh *mesh : plan.meshes) {
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), mesh->positions.begin(), mesh->positions.end());
        const bool textured = mesh->texCoords.size() == mesh->positions.size() * 2;
        for (std::size_t n = 0; n < mesh->TriangleCount(); ++n) {
            MeshTriangle triangle{};
            // The file's winding is counter-clockwise from the front, as the views' front faces are.
            for (int k = 0; k < MeshTriangle::kCorners; ++k) {
                const std::uint32_t vertex = mesh->triangles[n * 3 + k];
                triangle.vertex[k] = static_cast<std::int32_t>(first + vertex);
                if (textured)
                    triangle.texel[k] = {Texel(mesh->texCoords[vertex * 2]), Texel(mesh->texCoords[vertex * 2 + 1])};
            }
            triangles.push_back(triangle);
        }
    }
    if (!object->mesh.SetOneFrame(positions, triangles, kImportedTexelScale))
        return nullptr;
    // A figure from a mesh without bones starts as one without a bones file: ready to be rigged.
    if (kind == ImportedKind::Figure)
        skel::MakeBareSkeleton(static_cast<CFigure &>(*object).skeleton, object->GetVertexCount());
    return object;
}

} // namespace

ImportedObjects BuildImportedObjects(const import::ImportedScene &scene, const std::string &sourcePath,
                                     ImportedKind kind, bool oneObject) {
    ImportedObjects built;
    std::vector<ObjectPlan> plans;
    for (const import::ImportedMesh &mesh : scene.meshes) {
        if (plans.empty() || !oneObject)
            plans.push_back(ObjectPlan{{}, 0, mesh.name});
        plans.back().meshes.push_back(&mesh);
        plans.back().vertices += mesh.positions.size();
    }
    for (const ObjectPlan &plan : plans)
        if (plan.vertices > kMaxImportedObjectVertices) {
            const std::string count = fw::Format("%zu", plan.vertices);
            built.fault = oneObject ? "its meshes together have " + count + " vertices"
                                    : "its mesh \"" + plan.name + "\" has " + count + " vertices";
            built.fault += ", more than the 65,536 an object may hold";
            return built;
        }
    for (const ObjectPlan &plan : plans) {
        std::unique_ptr<CModel> object = MakeObject(plan, kind);
        if (!object) {
            built = ImportedObjects();
            built.fault = "there is not enough memory for its meshes";
            return built;
        }
        object->modelPath = sourcePath;
        std::int32_t image = import::ImportedMesh::kNoImage;
        for (const import::ImportedMesh *mesh : plan.meshes)
            if (image == import::ImportedMesh::kNoImage)
                image = mesh->image;
        built.objects.push_back(std::move(object));
        built.images.push_back(image);
    }
    return built;
}

} // namespace doc
