// The editor view's click: the front-most object under the pointer, or the vertex nearest to it.
#include "doc/VorpelanDoc.h"
#include "scene/SurfacePicking.h"
#include "ui/EditorView.h"
#include "ui/MouseFlags.h"
#include "ui/ViewCamera.h"

#include <cstdint>

namespace {

// A vertex is hit by a click this many pixels from it, or nearer.
constexpr std::int32_t kVertexPickRadius = 6;

enum class ClickOp { Replace, Add, Toggle };

ClickOp ClickOpFor(std::uint32_t flags) {
    if (flags & kMkControl)
        return ClickOp::Toggle;
    return (flags & kMkShift) ? ClickOp::Add : ClickOp::Replace;
}

bool AnyVertexSelected(CSceneObject &object) {
    const std::int32_t count = object.GetVertexCount();
    if (!object.vertexSelected)
        return false;
    for (std::int32_t i = 0; i < count; ++i)
        if (object.vertexSelected[i])
            return true;
    return false;
}

// The selection emptied as "Deselect All" does, without its render: the click renders once.
void DeselectAll(CVorpelanDoc &doc, EditContext &ctx) {
    for (CSceneObject *object : doc.objects)
        if (object)
            object->SelectInRect(scene::PickOp::DeselectAll, &ctx, {0, 0, 0, 0});
}

} // namespace

void CEditorView::PickAt(std::uint32_t flags, WindowPoint point) {
    CVorpelanDoc *doc = GetDocument();
    if (!doc)
        return;
    const ClickOp op = ClickOpFor(flags);
    // Picking draws into the current context: after a present another one may be current.
    glView.MakeCurrent();
    LoadCameraTransform(editContext);
    // GL window coordinates run up from the bottom row, as the rectangle's do, in device pixels.
    float pixelX = 0, pixelY = 0;
    // The pixel's centre, as the rasteriser samples it.
    glView.ClientToWindow(static_cast<float>(point.x) + 0.5f, static_cast<float>(point.y) + 0.5f, pixelX, pixelY);

    if (editContext.selectionMode == scene::SelectionMode::Objects) {
        CSceneObject *front = nullptr;
        float frontDepth = 0.0f;
        for (CSceneObject *object : doc->objects) {
            float depth = 0.0f;
            if (object && scene::FrontSurfaceDepth(*object, &editContext, pixelX, pixelY, depth) &&
                (!front || depth < frontDepth)) {
                front = object;
                frontDepth = depth;
            }
        }
        if (op == ClickOp::Replace)
            DeselectAll(*doc, editContext);
        if (front)
            front->SetSelected(op == ClickOp::Toggle ? !front->IsSelected() : 1);
    } else if (editContext.selectionMode == scene::SelectionMode::Vertex) {
        CSceneObject *nearest = nullptr;
        std::int32_t nearestVertex = -1;
        // The radius is the same on the screen at every pixel ratio.
        const std::uint32_t radius = static_cast<std::uint32_t>(glView.devicePixels.First(kVertexPickRadius));
        std::uint32_t nearestDistance = radius * radius + 1;
        float cornerX = 0, cornerY = 0;
        glView.ClientToWindow(static_cast<float>(point.x), static_cast<float>(point.y), cornerX, cornerY);
        const WindowPoint at = {static_cast<std::int32_t>(cornerX), static_cast<std::int32_t>(cornerY)};
        for (CSceneObject *object : doc->objects) {
            std::int32_t marker = -1;
            const std::uint32_t distance = object ? object->PickNearest(&editContext, at, &marker) : 0xFFFFFFFFu;
            if (distance < nearestDistance && marker >= 0 && marker < object->GetVertexCount()) {
                nearest = object;
                nearestVertex = marker;
                nearestDistance = distance;
            }
        }
        if (op == ClickOp::Replace)
            DeselectAll(*doc, editContext);
        if (nearest && nearest->vertexSelected) {
            std::int32_t &flag = nearest->vertexSelected[nearestVertex];
            flag = op == ClickOp::Toggle ? !flag : 1;
            nearest->SetSelected(AnyVertexSelected(*nearest) ? 1 : 0);
        }
    }
    doc->CountSelected();
    Render();
}
