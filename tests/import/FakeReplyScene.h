// The scene the fake import child replies with: one textured triangle and a quad two bones move, with an animation.
#pragma once

#include "import/ImportedScene.h"

// Builds the one scene that the import tests share and compares two scenes member by member. The
// fake child encodes this scene as its reply, and the tests hold what they decode against a fresh
// copy of it. The scene is small but varied: an image known by path and one with pixels, a mesh
// with texture coordinates and one with bone weights, then bones and an animation. The bad-reply
// tests spoil it by fixed indices, such as the second mesh's third weight, so a change in counts
// or order here must be carried over to them.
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
    // Four bytes for a pixel: 1 x 2 x 4 = 8.
    embedded.rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    scene.images.push_back(embedded);

    import::ImportedMesh triangle;
    triangle.name = "tri";
    triangle.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0.5f}};
    triangle.texCoords = {0, 0, 1, 0, 0, 1};
    triangle.triangles = {0, 1, 2};
    // The second image, the one with pixels; the highest index that two images allow.
    triangle.image = 1;
    scene.meshes.push_back(triangle);

    import::ImportedMesh quad;
    quad.name = "quad";
    quad.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3};
    // Vertex, bone, weight. Vertex 1 is shared half and half by both bones, and vertex 3 has no
    // weight at all.
    quad.weights = {{0, 0, 1.0f}, {1, 0, 0.5f}, {1, 1, 0.5f}, {2, 1, 1.0f}};
    scene.meshes.push_back(quad);

    import::ImportedBone hip;
    hip.name = "hip";
    hip.bind = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1}};
    import::ImportedBone knee = hip;
    knee.name = "knee";
    // A parent has to stand before its child in the bone list, so the hip goes in first, at index
    // 0.
    knee.parent = 0;
    knee.bind.m[12] = 1;
    scene.bones = {hip, knee};

    import::ImportedAnimation walk;
    walk.name = "walk";
    // Differs from the two key times below, so a reader that mixed up the two counts would be
    // noticed.
    walk.fileKeys = 3;
    walk.times = {0.0f, 0.5f};
    // One matrix for each bone at each key: hip and knee at 0.0, then hip and knee at 0.5.
    walk.frames = {hip.bind, knee.bind, hip.bind, knee.bind};
    // Moves the knee at the second key, so that the two keys are not alike.
    walk.frames[3].m[13] = 2;
    scene.animations.push_back(walk);
    return scene;
}

// Exact comparison, with no tolerance: the stream has to bring floats back unchanged. A NaN
// differs even from itself.
inline bool SameMatrix(const Matrix4 &a, const Matrix4 &b) {
    for (int i = 0; i < 16; ++i)
        if (a.m[i] != b.m[i])
            return false;
    return true;
}

inline bool SameScene(const import::ImportedScene &a, const import::ImportedScene &b) {
    // Sizes are compared before elements throughout, since the loops index both scenes by the
    // first one's size.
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
        if (x.weights.size() != y.weights.size())
            return false;
        for (std::size_t w = 0; w < x.weights.size(); ++w)
            if (x.weights[w].vertex != y.weights[w].vertex || x.weights[w].bone != y.weights[w].bone ||
                x.weights[w].weight != y.weights[w].weight)
                return false;
    }
    if (a.bones.size() != b.bones.size() || a.animations.size() != b.animations.size())
        return false;
    for (std::size_t i = 0; i < a.bones.size(); ++i)
        if (a.bones[i].name != b.bones[i].name || a.bones[i].parent != b.bones[i].parent ||
            !SameMatrix(a.bones[i].bind, b.bones[i].bind))
            return false;
    for (std::size_t i = 0; i < a.animations.size(); ++i) {
        const auto &x = a.animations[i], &y = b.animations[i];
        if (x.name != y.name || x.fileKeys != y.fileKeys || x.times != y.times || x.frames.size() != y.frames.size())
            return false;
        for (std::size_t f = 0; f < x.frames.size(); ++f)
            if (!SameMatrix(x.frames[f], y.frames[f]))
                return false;
    }
    return true;
}
