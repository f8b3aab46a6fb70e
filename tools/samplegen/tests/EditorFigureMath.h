// How the editor places a figure's mesh and bones, recomputed independently: bone matrices, deformation, drawing.
#pragma once

#include "BonesTestParser.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Point = std::array<double, 3>;

class EditorFigureMath {
public:
    // Bones in array order below the root; weights as a bones file gives them to a mesh of vertexCount vertices.
    bool Load(const BonesTestFile &file, std::int32_t vertexCount, std::string &error);

    std::size_t BoneCount() const { return bones.size(); }
    const std::string &BoneName(std::size_t bone) const { return bones[bone].name; }
    bool OwnsVertex(std::size_t bone, std::size_t vertex) const { return bones[bone].weights[vertex] > 0.0; }
    bool InSubtree(std::size_t bone, std::size_t ancestor) const;
    void SetRot(std::size_t bone, const Triple &rot) { bones[bone].rot = rot; }

    // A frame moved by the bones, before the figure's placement by its root bone.
    std::vector<Point> DeformedMesh(const std::vector<std::array<float, 3>> &frame) const;
    // Where the figure's draw puts each vertex of a frame, in scene coordinates.
    std::vector<Point> DrawnMesh(const std::vector<std::array<float, 3>> &frame) const;
    // Where the skeleton's draw puts a bone's origin.
    Point DrawnBone(std::size_t bone) const;

private:
    using Matrix = std::array<double, 16>; // column-major, as OpenGL keeps it

    struct Bone {
        std::string name;
        std::int32_t id = 0;
        std::int32_t parent = -1; // index into bones; -1 hangs from the root
        Triple trans{}, rot{}, scale{1, 1, 1};
        std::vector<double> weights;
    };

    static Matrix Local(const Triple &trans, const Triple &rot);
    Matrix PathMatrix(std::size_t bone) const; // L(a1) ... L(bone), below the root

    Triple rootTrans{}, rootRot{};
    std::vector<Bone> bones;
};
