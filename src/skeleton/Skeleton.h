// The bone tree of a figure: root, bone array, selection, searches, matrices, drawing and drags.
#pragma once

#include "fw/core/Collections.h"
#include "scene/ReadResult.h"
#include "scene/SceneObject.h"
#include "skeleton/Bone.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace fw {
class CTextFileReader;
}

class CSkeleton : public CSceneObject {
public:
    static constexpr std::int32_t kNoBoneSelected = -1;

    CSkeleton();
    ~CSkeleton() override;

    std::int32_t Draw(EditContext *ctx) override;
    std::int32_t DragTransform(scene::EditTool tool, EditContext *ctx) override;
    // The most points a picking draw emits: one outline per bone.
    std::int32_t GetVertexCount() override;
    std::int32_t GetTriangleCount() override;
    // Draws bone with its subtree, then the subtrees of its later siblings.
    virtual std::int32_t DrawBone(EditContext *ctx, CBone *bone);

    // Reads a bones definition file; shows its own messages. 1 when read to its end.
    std::int32_t LoadBones(const std::string &path, std::int32_t vertexCount);
    // The same read without a word to the user: the messages the file earned, and what of it
    // was read when it ended early, for the caller to show.
    scene::ReadResult ReadBones(const std::string &path, std::int32_t vertexCount);
    // ReadBones of a file image already in memory; path is the file the skeleton names as its own.
    scene::ReadResult ReadBonesFromMemory(const std::uint8_t *bytes, std::size_t size, const std::string &path,
                                          std::int32_t vertexCount);
    std::int32_t Clear();
    // Searches visit a bone, then its later siblings with their subtrees, then its children.
    CBone *FindBoneById(std::int32_t id, CBone *start);
    CBone *FindBoneByName(const std::string &name, CBone *start);
    CBone *GetSelectedBone();
    // Appends the names of the subtree at start: a bone, its children, then its later siblings.
    std::int32_t CollectBoneNames(CStringArray &names, CBone *start);
    // Every bone's matrix in the figure's own axes, relative to the root (whose own matrix is its
    // scale): the bones' transforms from the root's children down to the bone, then its scale.
    std::int32_t ComputeMatrices();
    // The frame Draw gives bone (its children hang from it) under camera, the model-view matrix
    // the skeleton is drawn with: the root's transform, then each bone's down to this one.
    Matrix4 DrawnFrame(const Matrix4 &camera, const CBone &bone) const;

    CBone root;
    std::int32_t boneCount;         // bones in the array; the root is not counted
    std::int32_t selectedBone;      // id of the selected bone, -1 when none
    std::int32_t vertexCount;       // entries of every weight list
    std::unique_ptr<CBone[]> bones; // boneCount bones in file order; bones[0] is the default bone
    std::string bonesPath;          // the bones file last read, once its header was right

private:
    scene::ReadResult ReadBonesFrom(fw::CTextFileReader &reader, const std::string &path);
    void ComputeSubtreeMatrices(CBone *bone, const Matrix4 &parentFrame);

    // While Draw runs: the frame the bone that DrawBone is given hangs from (camera and the
    // transforms above it). Each bone's matrix is loaded from it, so no depth of the tree
    // needs a level of the GL matrix stack.
    Matrix4 drawFrame{};
};
