// The drawing baseline: each object's current triangles in a vertex buffer, one glDrawArrays per object.
#pragma once

#include <cstdint>
#include <vector>

class CBenchScene;

// Built from what the objects drew last (their working vertices), so that it draws the same
// triangles with the same texel coordinates, colours and placement, in the view's own context
// and GL state. Buffers live in the context current at Build and are freed by Release.
class CVertexBufferBaseline {
public:
    ~CVertexBufferBaseline();

    // 1 when every object's buffer was made; the view's context must be current.
    std::int32_t Build(CBenchScene &scene);
    // One frame as the view frames it: clear, camera, the objects, then the finished frame.
    void Render(CBenchScene &scene);
    void Release();

private:
    struct ObjectBuffer {
        std::uint32_t buffer = 0;
        std::int32_t cornerCount = 0;
        float color[3] = {0.0f, 0.0f, 0.0f};
        bool skinned = false;
        std::uint32_t skin = 0; // the figure's skin texture in the view's context, or none
    };
    std::vector<ObjectBuffer> objects;
};

// Pixels of the view's framebuffer that differ between its Render and the baseline's frame.
std::int32_t CountPixelsDifferingFromRender(CBenchScene &scene, CVertexBufferBaseline &baseline);
