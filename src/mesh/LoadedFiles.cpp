// The program's one set of kept meshes and skins.
#include "mesh/LoadedFiles.h"

namespace mesh {

CLoadedFiles<const MeshData> &LoadedMeshes() {
    // Objects may outlive the statics at exit; the set must not go before them.
    static auto *meshes = new CLoadedFiles<const MeshData>;
    return *meshes;
}

CLoadedFiles<SkinData> &LoadedSkins() {
    static auto *skins = new CLoadedFiles<SkinData>;
    return *skins;
}

std::size_t LoadedFileCount() { return LoadedMeshes().Count() + LoadedSkins().Count(); }

} // namespace mesh
