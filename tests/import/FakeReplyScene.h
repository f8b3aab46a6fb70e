// The scene the fake import child replies with: one textured triangle and one bare quad.
#pragma once

#include "import/ImportedScene.h"

inline import::ImportedScene FakeReplyScene() {
    import::ImportedScene scene;
    import::ImportedImage image;
    image.path = "skins/tri.png";
    scene.images.push_back(image);
    import::ImportedImage embedded;
    embedded.formatHint = "png";
    embedded.data = {0x89, 'P', 'N', 'G'};
    embedded.width = 1;
    embedded.height = 2;
    embedded.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    scene.images.push_back(embedded);

    import::ImportedMesh triangle;
    triangle.name = "tri";
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}};
    triangle.texCoords = {0, 0, 1, 0, 0, 1};
    triangle.triangles = {0, 1, 2};
    triangle.image = 1;
    scene.meshes.push_back(triangle);

    import::ImportedMesh quad;
    quad.name = "quad";
    quad.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    scene.meshes.push_back(quad);
    return scene;
}

inline bool SameScene(const import::ImportedScene &a, const import::ImportedScene &b) {
    if (a.images.size() != b.images.size() || a.meshes.size() != b.meshes.size())
        return false;
    for (std::size_t i = 0; i < a.images.size(); ++i) {
        const auto &x = a.images[i], &y = b.images[i];
        if (x.path != y.path || x.formatHint != y.formatHint || x.data != y.data || x.width != y.width ||
            x.height != y.height || x.rgba != y.rgba)
            return false;
    }
    for (std::size_t i = 0; i < a.meshes.size(); ++i) {
        const auto &x = a.meshes[i], &y = b.meshes[i];
        if (x.name != y.name || x.image != y.image || x.texCoords != y.texCoords || x.triangles != y.triangles ||
            x.positions.size() != y.positions.size())
            return false;
        for (std::size_t v = 0; v < x.positions.size(); ++v)
            if (x.positions[v].x != y.positions[v].x || x.positions[v].y != y.positions[v].y ||
                x.positions[v].z != y.positions[v].z)
                return false;
    }
    return true;
}
