// Base of every scene object: placement, colour, selection, per-vertex buffers, virtual operations.
#pragma once

#include "fw/core/Object.h"
#include "scene/EditContext.h"
#include "scene/SceneTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class CSceneObject : public CObject {
public:
    CSceneObject();
    ~CSceneObject() override;
    CSceneObject(const CSceneObject &) = delete;
    CSceneObject &operator=(const CSceneObject &) = delete;

    // The scene's own virtual operations, in this order after the framework's five.
    virtual std::int32_t Draw(EditContext *ctx);
    virtual std::int32_t DragTransform(scene::EditTool tool, EditContext *ctx);
    virtual std::int32_t DragVertices(scene::EditTool tool, EditContext *ctx);
    virtual std::int32_t SelectInRect(scene::PickOp op, EditContext *ctx, const WindowRect &rect);
    virtual std::int32_t PrepareVertices(EditContext *ctx);
    virtual std::int32_t HasMesh();
    virtual std::int32_t Reserved1(std::int32_t value);
    virtual std::int32_t Reserved2(std::int32_t value);
    virtual std::int32_t IsSelected();
    virtual void SetSelected(std::int32_t flag);
    virtual std::int32_t GetFrameCount();
    virtual std::int32_t GetVertexCount();
    virtual std::int32_t GetTriangleCount();
    // Squared pixel distance to the nearest drawn point; 0xFFFFFFFF when none was drawn.
    virtual std::uint32_t PickNearest(EditContext *ctx, const WindowPoint &point, std::int32_t *outMarker);
    // Moves the object by shift in scene coordinates (those its draw is given); the base has no
    // draw, so no placement to move: 0.
    virtual std::int32_t MoveInScene(const Vector3 &shift);

    scene::ObjectKind kind;                         // set by the concrete class
    Vector3 position;                               // (0, 0, 0)
    float angles[3];                                // degrees, (0, 0, 0)
    float color[3];                                 // (0, 1, 0)
    std::int32_t selected;                          // 0
    std::unique_ptr<Vector3[]> vertices;            // GetVertexCount entries once prepared, else null
    std::unique_ptr<std::int32_t[]> vertexSelected; // GetVertexCount flags once prepared, else null
    // What lists and the scene file call it; the document gives an object it adds one of its own.
    std::string name;
    // Never given to another object while the program runs: keyframes know their objects by it.
    const std::uint64_t serial;
};
