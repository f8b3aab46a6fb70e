// One frame of the scene drawn offscreen into a picture, with the views' drawing code and a camera of a view.
#pragma once

#include "scene/EditContext.h"
#include "ui/render/FrameBuffers.h"
#include "ui/render/RenderContext.h"
#include "ui/render/RenderSettings.h"

#include <QImage>

#include <string>
#include <vector>

class CSceneObject;

namespace render {

// The picture keeps the views' vertical field of view at the frame's own aspect, so that a wide
// frame shows more of the scene rather than a stretched picture of it.
class CFrameRenderer {
public:
    CFrameRenderer(CRenderContext &context, const RenderSettings &settings);
    ~CFrameRenderer();
    CFrameRenderer(const CFrameRenderer &) = delete;
    CFrameRenderer &operator=(const CFrameRenderer &) = delete;

    // Makes the context current and the framebuffers; false with the reason when it cannot.
    bool Begin(std::string &error);
    // The objects as they stand through camera's eye (its render mode and selection mode are the
    // renderer's). Leaves the renderer's context current.
    QImage Draw(const std::vector<CSceneObject *> &objects, const EditContext &camera);
    // Releases the framebuffers (with the context current) and leaves no context current.
    void End();

private:
    CRenderContext &context;
    RenderSettings settings;
    CFrameBuffers buffers;
    bool begun = false;
};

} // namespace render
