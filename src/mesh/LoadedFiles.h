// Mesh and skin files read once and kept while an object shows them, so that more objects of one file share it.
#pragma once

#include "fw/core/FileIO.h"
#include "mesh/MeshData.h"
#include "mesh/SkinData.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace mesh {

// What a file's data was read as: its path, its identity then (another size, time or inode
// means another content, read anew) and a limit the reading depended on, if one ever does
// (0: none; the skins' texture limit decides only whether a skin is taken).
struct LoadedFileKey {
    std::string path;
    fw::FileIdentity identity;
    std::int32_t readLimit = 0;

    bool operator<(const LoadedFileKey &other) const {
        return std::tie(path, identity, readLimit) < std::tie(other.path, other.identity, other.readLimit);
    }
};

// Holds no data itself: an entry lasts while some object holds what it names, and then goes.
template <class Data> class CLoadedFiles {
public:
    // What was read under key and is still shown by someone; null otherwise.
    std::shared_ptr<Data> Find(const LoadedFileKey &key) {
        Forget();
        const auto found = entries.find(key);
        return found == entries.end() ? nullptr : found->second.lock();
    }
    void Keep(const LoadedFileKey &key, const std::shared_ptr<Data> &data) {
        Forget();
        if (data)
            entries[key] = data;
    }
    // Entries some object still shows.
    std::size_t Count() {
        Forget();
        return entries.size();
    }

private:
    // Drops the entries nobody shows any more.
    void Forget() {
        for (auto it = entries.begin(); it != entries.end();)
            it = it->second.expired() ? entries.erase(it) : std::next(it);
    }

    std::map<LoadedFileKey, std::weak_ptr<Data>> entries;
};

// The program's kept MD2 meshes and skins (the editor reads and draws on one thread).
CLoadedFiles<const MeshData> &LoadedMeshes();
CLoadedFiles<SkinData> &LoadedSkins();
// Files whose data some object shows now, meshes and skins together.
std::size_t LoadedFileCount();

} // namespace mesh
