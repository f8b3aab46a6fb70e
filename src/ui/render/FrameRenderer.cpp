// Offscreen frames: the views' GL state for the render mode, a projection of the frame's aspect, the scene drawn.
#include "ui/render/FrameRenderer.h"

#include "glview/OpenGLView.h"
#include "glview/ViewProjection.h"
#include "ui/SceneDrawing.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace render {

namespace {

float Channel(std::uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0f; }

} // namespace

CFrameRenderer::CFrameRenderer(CRenderContext &context, const RenderSettings &settings)
    : context(context), settings(settings) {}

CFrameRenderer::~CFrameRenderer() { End(); }

bool CFrameRenderer::Begin(std::string &error) {
    if (!context.MakeCurrent()) {
        error = "the rendering context could not be made current";
        return false;
    }
    if (!buffers.Make(settings.width, settings.height, settings.samples)) {
        error = "the graphics driver cannot draw frames of " + std::to_string(settings.width) + " x " +
                std::to_string(settings.height) + " pixels";
        context.DoneCurrent();
        return false;
    }
    begun = true;
    return true;
}

QImage CFrameRenderer::Draw(const std::vector<CSceneObject *> &objects, const EditContext &camera) {
    if (!begun || !context.MakeCurrent())
        return QImage();
    buffers.BindForDrawing();
    // The view's own state for the mode, as a view sets it up after every resize.
    COpenGLView state;
    state.InitGL(settings.mode);
    glViewport(0, 0, settings.width, settings.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(glview::kFieldOfViewDegrees, static_cast<double>(settings.width) / settings.height,
                   glview::kNearPlane, glview::kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    // Transparent: black with no alpha, so that the samples' blend at an edge stays premultiplied.
    if (settings.transparent)
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    else
        glClearColor(Channel(settings.background, 16), Channel(settings.background, 8), Channel(settings.background, 0),
                     1.0f);
    // As a view's frame begins: every pixel cleared with the depth test off, then on.
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    EditContext frame = camera;
    frame.renderMode = settings.mode;
    // Nothing selected shows: the objects as the View mode draws them.
    frame.selectionMode = scene::SelectionMode::View;
    DrawScene(frame, objects);
    return buffers.Read();
}

void CFrameRenderer::End() {
    if (!begun)
        return;
    begun = false;
    if (context.MakeCurrent())
        buffers.Release();
    context.DoneCurrent();
}

} // namespace render
