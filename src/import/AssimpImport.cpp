// Walks assimp's node tree: every triangle mesh a node shows becomes one plain mesh in its place, with its bones.
#include "import/AssimpImport.h"

#include "export/GltfExportSettings.h"
#include "import/AssimpRig.h"

#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

namespace import {

namespace {

constexpr unsigned kCorners = 3;

// glTF is in metres; the editor's units are Quake's, 32 to the metre, as the glTF export writes them.
const double kUnitsPerMetre = 1.0 / GltfExportSettings::kDefaultMetresPerUnit;

Vector3 ToMd2Axes(const aiVector3D &v, float scale) {
    // assimp gives y up and z towards the viewer; an MD2 has x forward, y left and z up.
    return {v.z * scale, v.x * scale, v.y * scale};
}

// The scene units per unit of the file: glTF's metres scaled, every other format as it is.
float UnitScaleFor(std::string extension) {
    for (char &c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!extension.empty() && extension[0] == '.')
        extension.erase(0, 1);
    return extension == "gltf" || extension == "glb" ? static_cast<float>(kUnitsPerMetre) : 1.0f;
}

// The image of a material's diffuse (or glTF base colour) texture, added once per path.
class CImageList {
public:
    CImageList(const aiScene &source, ImportedScene &target) : scene(source), out(target) {}

    std::int32_t ForMaterial(unsigned materialIndex) {
        if (materialIndex >= scene.mNumMaterials || !scene.mMaterials[materialIndex])
            return ImportedMesh::kNoImage;
        const aiMaterial &material = *scene.mMaterials[materialIndex];
        aiString path;
        if (material.GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS &&
            material.GetTexture(aiTextureType_BASE_COLOR, 0, &path) != AI_SUCCESS)
            return ImportedMesh::kNoImage;
        const std::string name(path.C_Str(), path.length);
        if (name.empty())
            return ImportedMesh::kNoImage;
        const auto known = indices.find(name);
        if (known != indices.end())
            return known->second;
        ImportedImage image;
        if (const aiTexture *embedded = scene.GetEmbeddedTexture(path.C_Str()))
            TakeEmbedded(*embedded, image);
        else
            image.path = name;
        const std::int32_t index = static_cast<std::int32_t>(out.images.size());
        out.images.push_back(std::move(image));
        indices.emplace(name, index);
        return index;
    }

private:
    static void TakeEmbedded(const aiTexture &texture, ImportedImage &image) {
        image.formatHint = std::string(texture.achFormatHint, strnlen(texture.achFormatHint, HINTMAXTEXTURELEN));
        if (!texture.pcData)
            return;
        if (texture.mHeight == 0) { // a compressed file's bytes, mWidth of them
            const auto *bytes = reinterpret_cast<const std::uint8_t *>(texture.pcData);
            image.data.assign(bytes, bytes + texture.mWidth);
            return;
        }
        image.width = static_cast<std::int32_t>(texture.mWidth);
        image.height = static_cast<std::int32_t>(texture.mHeight);
        const std::size_t texels = std::size_t(texture.mWidth) * texture.mHeight;
        image.rgba.resize(texels * 4);
        for (std::size_t i = 0; i < texels; ++i) {
            const aiTexel &texel = texture.pcData[i];
            image.rgba[i * 4] = texel.r;
            image.rgba[i * 4 + 1] = texel.g;
            image.rgba[i * 4 + 2] = texel.b;
            image.rgba[i * 4 + 3] = texel.a;
        }
    }

    const aiScene &scene;
    ImportedScene &out;
    std::map<std::string, std::int32_t> indices;
};

// The mesh as the node places it; false when one of its positions is not a finite number.
bool TakeMesh(const aiMesh &source, const aiMatrix4x4 &placement, float scale, CImageList &images, ImportedMesh &mesh) {
    mesh.name = std::string(source.mName.C_Str(), source.mName.length);
    mesh.positions.reserve(source.mNumVertices);
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const Vector3 p = ToMd2Axes(placement * source.mVertices[i], scale);
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            return false;
        mesh.positions.push_back(p);
    }
    if (source.HasTextureCoords(0)) {
        mesh.texCoords.reserve(std::size_t(source.mNumVertices) * 2);
        for (unsigned i = 0; i < source.mNumVertices; ++i) {
            const aiVector3D &uv = source.mTextureCoords[0][i];
            // A coordinate that is no number would draw as nothing; the texture's corner instead.
            mesh.texCoords.push_back(std::isfinite(uv.x) ? uv.x : 0.0f);
            mesh.texCoords.push_back(std::isfinite(uv.y) ? uv.y : 0.0f);
        }
    }
    mesh.triangles.reserve(std::size_t(source.mNumFaces) * kCorners);
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace &face = source.mFaces[f];
        if (face.mNumIndices != kCorners)
            continue;
        bool inRange = true;
        for (unsigned k = 0; k < kCorners; ++k)
            inRange = inRange && face.mIndices[k] < source.mNumVertices;
        if (!inRange)
            continue;
        mesh.triangles.insert(mesh.triangles.end(), face.mIndices, face.mIndices + kCorners);
    }
    mesh.image = images.ForMaterial(source.mMaterialIndex);
    return true;
}

// Visits node and its subtree, parents before children, with each node's placement in the scene.
bool TakeNode(const aiScene &scene, const aiNode &node, const aiMatrix4x4 &parent, float scale, CImageList &images,
              ImportedScene &out, std::vector<TakenMesh> &taken, unsigned depth) {
    // assimp's own checks let a tree this deep through; the editor's stack would not.
    constexpr unsigned kMaxDepth = 1024;
    if (depth > kMaxDepth)
        return true;
    const aiMatrix4x4 placement = parent * node.mTransformation;
    for (unsigned i = 0; i < node.mNumMeshes; ++i) {
        const unsigned index = node.mMeshes[i];
        if (index >= scene.mNumMeshes || !scene.mMeshes[index])
            continue;
        const aiMesh &source = *scene.mMeshes[index];
        if (!(source.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        ImportedMesh mesh;
        if (!TakeMesh(source, placement, scale, images, mesh))
            return false;
        if (!mesh.triangles.empty()) {
            taken.push_back({&source, placement, out.meshes.size()});
            out.meshes.push_back(std::move(mesh));
        }
    }
    for (unsigned i = 0; i < node.mNumChildren; ++i)
        if (node.mChildren[i] && !TakeNode(scene, *node.mChildren[i], placement, scale, images, out, taken, depth + 1))
            return false;
    return true;
}

std::string TakeScene(const aiScene *scene, const Assimp::Importer &importer, float scale, ImportedScene &out) {
    out = ImportedScene();
    if (!scene) {
        const std::string why = importer.GetErrorString();
        return why.empty() ? "assimp could not read it" : "assimp could not read it (" + why + ")";
    }
    if (!scene->mRootNode)
        return "it holds no scene to show";
    CImageList images(*scene, out);
    std::vector<TakenMesh> taken;
    if (!TakeNode(*scene, *scene->mRootNode, aiMatrix4x4(), scale, images, out, taken, 0)) {
        out = ImportedScene();
        return "a vertex position in it is not a finite number";
    }
    if (out.meshes.empty())
        return "it holds no triangles";
    TakeRig(*scene, taken, scale, out);
    return std::string();
}

Assimp::Importer &Configured(Assimp::Importer &importer) {
    // Points and lines would make meshes of their own; the editor draws triangles only.
    importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE, aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    return importer;
}

} // namespace

unsigned AssimpImportSteps() {
    return aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_SortByPType | aiProcess_FlipUVs |
           aiProcess_ValidateDataStructure;
}

std::string ImportFile(const std::string &path, ImportedScene &scene) {
    Assimp::Importer importer;
    const std::size_t dot = path.find_last_of("./");
    const std::string extension = dot != std::string::npos && path[dot] == '.' ? path.substr(dot) : std::string();
    return TakeScene(Configured(importer).ReadFile(path, AssimpImportSteps()), importer, UnitScaleFor(extension),
                     scene);
}

std::string ImportMemory(const std::uint8_t *data, std::size_t size, const std::string &extensionHint,
                         ImportedScene &scene) {
    Assimp::Importer importer;
    const aiScene *read =
        Configured(importer).ReadFileFromMemory(data, size, AssimpImportSteps(), extensionHint.c_str());
    return TakeScene(read, importer, UnitScaleFor(extensionHint), scene);
}

} // namespace import
