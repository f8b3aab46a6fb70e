// Meshes to models and figures: texture coordinates to texels, rigs to skeletons, the limits said by name.
#include "doc/importer/ImportedObjects.h"

#include "doc/importer/ImportedRig.h"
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

// A coordinate of 0.5 gives texel 8192. The clamp comes before the scaling: its limit of 65536
// times 16384 is 1,073,741,824, which an int32 still holds.
std::int32_t Texel(float coordinate) {
    const float held = std::clamp(coordinate, -kMaxTexCoord, kMaxTexCoord);
    return static_cast<std::int32_t>(std::lround(held * kImportedTexelScale));
}

// The meshes of one object, their vertices one after another.
struct ObjectPlan {
    // These point into the imported scene, which must outlive the plan and keep its mesh list
    // unchanged meanwhile.
    std::vector<const import::ImportedMesh *> meshes;
    std::size_t vertices = 0;
    std::string name;
    std::int32_t importedMesh = CModel::kAllImportedMeshes;

    // The order of adding fixes the vertex numbering: Parts and FillMesh both walk meshes in this
    // order, so the skeleton's offsets match the mesh's vertices.
    void Add(const import::ImportedMesh &mesh) {
        meshes.push_back(&mesh);
        vertices += mesh.positions.size();
    }
    // One mesh with bones is enough to make the whole object a figure.
    bool Rigged() const {
        return std::any_of(meshes.begin(), meshes.end(),
                           [](const import::ImportedMesh *mesh) { return mesh->Rigged(); });
    }
    // Pairs each mesh with the number of its first vertex in the object: meshes of 100 and 50
    // vertices start at 0 and 100.
    std::vector<RiggedPart> Parts() const {
        std::vector<RiggedPart> parts;
        std::size_t first = 0;
        for (const import::ImportedMesh *mesh : meshes) {
            parts.push_back({mesh, first});
            first += mesh->positions.size();
        }
        return parts;
    }
    // The first image any of its meshes has.
    std::int32_t Image() const {
        for (const import::ImportedMesh *mesh : meshes)
            if (mesh->image != import::ImportedMesh::kNoImage)
                return mesh->image;
        return import::ImportedMesh::kNoImage;
    }
};

// Exactly 65,536 vertices pass. A merged object is faulted for its total, a single mesh by its
// name.
std::string TooManyVertices(const ObjectPlan &plan) {
    if (plan.vertices <= kMaxImportedObjectVertices)
        return std::string();
    const std::string count = fw::Format("%zu", plan.vertices);
    return (plan.importedMesh == CModel::kAllImportedMeshes
                ? "its meshes together have " + count + " vertices"
                : "its mesh \"" + plan.name + "\" has " + count + " vertices") +
           ", more than the 65,536 an object may hold";
}

bool FillMesh(const ObjectPlan &plan, CModel &object) {
    std::vector<Vector3> positions;
    std::vector<MeshTriangle> triangles;
    positions.reserve(plan.vertices);
    for (const import::ImportedMesh *mesh : plan.meshes) {
        // A mesh's triangles count from its own first vertex, so this is added to each index:
        // after a mesh of 100 vertices, vertex 7 of the next is 107.
        const std::uint32_t first = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), mesh->positions.begin(), mesh->positions.end());
        // Two numbers per vertex are needed; with any other count the mesh is taken as untextured
        // and its texels stay zero.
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
    // Done before the other fields change, so that a failure leaves importedMesh and the views'
    // vertices as they were.
    if (!object.mesh.SetOneFrame(positions, triangles, kImportedTexelScale))
        return false;
    object.importedMesh = plan.importedMesh;
    object.vertices.reset(); // the views copy the new frame
    object.vertexSelected.reset();
    return true;
}

// Why the plan's object cannot be made, or empty.
std::string PlanFault(const import::ImportedScene &scene, const ObjectPlan &plan) {
    // The rig is only looked at when the size passes, so a plan with both faults reports its
    // vertex count.
    std::string fault = TooManyVertices(plan);
    if (fault.empty() && plan.Rigged())
        fault = ImportedRigFault(scene, plan.vertices);
    return fault;
}

std::unique_ptr<CModel> MakeObject(const import::ImportedScene &scene, const ObjectPlan &plan, ImportedKind kind) {
    const bool rigged = plan.Rigged();
    std::unique_ptr<CModel> object;
    // Bones override the kind asked for. The casts to CFigure below rely on this same condition.
    if (kind == ImportedKind::Figure || rigged)
        object = std::make_unique<CFigure>();
    else
        object = std::make_unique<CModel>();
    // The mesh comes before the skeleton, because the bare skeleton is sized by the object's
    // vertex count.
    if (!FillMesh(plan, *object))
        return nullptr;
    if (rigged)
        BuildImportedSkeleton(scene, plan.Parts(), plan.vertices, static_cast<CFigure &>(*object).skeleton);
    else if (kind == ImportedKind::Figure) // from a mesh without bones: as without a bones file, ready to be rigged
        skel::MakeBareSkeleton(static_cast<CFigure &>(*object).skeleton, object->GetVertexCount());
    return object;
}

} // namespace

ImportedObjects BuildImportedObjects(const import::ImportedScene &scene, const std::string &sourcePath,
                                     ImportedKind kind, bool oneObject) {
    ImportedObjects built;
    std::vector<ObjectPlan> plans;
    for (std::size_t i = 0; i < scene.meshes.size(); ++i) {
        // Three meshes give three plans, or with oneObject a single plan that takes the first
        // mesh's name and collects all three.
        if (plans.empty() || !oneObject) {
            plans.emplace_back();
            plans.back().name = scene.meshes[i].name;
            plans.back().importedMesh = oneObject ? CModel::kAllImportedMeshes : static_cast<std::int32_t>(i);
        }
        plans.back().Add(scene.meshes[i]);
    }
    // All plans are checked before any object is made, so a fault in the last mesh costs no
    // building of the earlier ones.
    for (const ObjectPlan &plan : plans) {
        built.fault = PlanFault(scene, plan);
        if (!built.fault.empty())
            return built;
    }
    for (const ObjectPlan &plan : plans) {
        std::unique_ptr<CModel> object = MakeObject(scene, plan, kind);
        if (!object) {
            // The reset frees the objects already made, so the caller gets all or none; the fault
            // is set after it, or it would be wiped too.
            built = ImportedObjects();
            built.fault = "there is not enough memory for its meshes";
            return built;
        }
        object->modelPath = sourcePath;
        // Objects and images grow together: AddPreparedImport reads images[i] for objects[i].
        built.objects.push_back(std::move(object));
        built.images.push_back(plan.Image());
    }
    return built;
}

// Replaces the mesh alone: a figure's skeleton is neither rebuilt nor checked against the file's
// bones here. The index comes from an earlier import, so it is tested against the meshes the file
// has now.
std::string SetImportedMesh(CModel &model, const import::ImportedScene &scene, std::int32_t importedMesh,
                            std::int32_t &image) {
    ObjectPlan plan;
    plan.importedMesh = importedMesh;
    if (importedMesh == CModel::kAllImportedMeshes) {
        for (const import::ImportedMesh &mesh : scene.meshes)
            plan.Add(mesh);
    } else if (importedMesh >= 0 && static_cast<std::size_t>(importedMesh) < scene.meshes.size()) {
        plan.name = scene.meshes[static_cast<std::size_t>(importedMesh)].name;
        plan.Add(scene.meshes[static_cast<std::size_t>(importedMesh)]);
    } else {
        // Meshes are indexed from 0 but told to the user from 1: a missing index 2 reads "no mesh
        // 3".
        return "it now holds " + std::to_string(scene.meshes.size()) + " meshes, and no mesh " +
               std::to_string(importedMesh + 1);
    }
    std::string fault = TooManyVertices(plan);
    if (!fault.empty())
        return fault;
    if (!FillMesh(plan, model))
        return "there is not enough memory for its meshes";
    // Set only on success; after a fault the caller's image is unchanged.
    image = plan.Image();
    return std::string();
}

} // namespace doc
