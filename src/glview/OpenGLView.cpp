// Pixel format, palette, rendering context and per-mode GL state of one editor view.
#include "glview/OpenGLView.h"

#include "fw/core/Messages.h"
#include "glview/QtContextIdentity.h"
#include "glview/ViewProjection.h"
#include "res/ResourceIds.h"
#include "scene/GLErrors.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <utility>

// Takes a view from a bare drawable to a ready OpenGL context and then frames its drawing. Create
// runs the set-up in a fixed order: pixel format, palette, context, making it current, initial
// state. After that, drawing goes between BeginFrame and EndFrame, and SetRenderMode switches the
// fixed-function state. Resize records both client and device sizes, which FlipRect and
// ClientToWindow use to turn top-down mouse positions into OpenGL's bottom-up device pixels.
FW_IMPLEMENT_DYNCREATE(COpenGLView, CObject)

namespace {

// Exit code of a program that found no usable pixel format.
constexpr int kNoPixelFormatExitCode = 1;

using glview::kAspect;
using glview::kFarPlane;
using glview::kFieldOfViewDegrees;
using glview::kNearPlane;

// Scene z points up on the screen.
constexpr GLfloat kSceneTiltDegrees = -90.0f;
constexpr GLfloat kSceneTurnDegrees = 90.0f;

// Points are drawn this wide where the device allows it.
constexpr GLint kWidePointSize = 4;

constexpr GLfloat kShadedGrey = 0.8f;

[[noreturn]] void FailPixelFormat(const char *text) {
    fw::MessageBox(text, fw::kMbIconError | fw::kMbOk);
    std::exit(kNoPixelFormatExitCode);
}

} // namespace

// The order matters: the context is released and deleted through the device context, so that
// object must go last.
COpenGLView::~COpenGLView() {
    if (renderingContext) {
        if (deviceContext) {
            deviceContext->MakeCurrent(nullptr);
            deviceContext->DeleteContext(renderingContext);
        }
        renderingContext = nullptr;
    }
    delete logicalPalette;
    logicalPalette = nullptr;
    delete deviceContext;
    deviceContext = nullptr;
}

void COpenGLView::Reserved() {}

// The two styles are added to those already asked for. They keep OpenGL from drawing over child
// and sibling windows.
std::int32_t COpenGLView::PreCreateWindow(WindowCreateParams &params) {
    params.style |= kWsClipChildren | kWsClipSiblings;
    return 1;
}

// The view takes ownership of dc and deletes it in the destructor or at the next Create.
std::int32_t COpenGLView::Create(const WindowCreateParams &, CDeviceContext *dc) {
    delete deviceContext;
    deviceContext = dc;
    if (!dc) {
        // Without a drawable none of the remaining steps has anything to work on.
        fw::MessageBoxById(IDS_NO_VIEW_DC);
        return 0;
    }
    // Skins keep a texture per context from the first view on.
    glview::InstallQtContextIdentity();
    SetupPixelFormat(dc);
    SetupPalette(dc);
    renderingContext = dc->CreateContext();
    if (!renderingContext)
        fw::MessageBoxById(IDS_NO_GL_RESOURCE);
    MakeCurrent();
    InitGL(scene::RenderMode::Wireframe);
    return 0;
}

// Returns only when the drawable has the format; either failure shows a message and ends the
// program.
void COpenGLView::SetupPixelFormat(CDeviceContext *dc) {
    const PixelFormatDescriptor pfd = ViewPixelFormat();
    const std::int32_t format = dc->ChoosePixelFormat(pfd);
    if (format == 0)
        FailPixelFormat("ChoosePixelFormat failed.");
    if (dc->SetPixelFormat(format, pfd) != 1)
        FailPixelFormat("SetPixelFormat failed.");
}

void COpenGLView::SetupPalette(CDeviceContext *dc) {
    PixelFormatDescriptor pfd{};
    // Reads back the format actually set, which may differ from the one requested. True-colour
    // formats need no palette and stop here.
    if (dc->DescribePixelFormat(&pfd) == 0 || !(pfd.flags & kPfdNeedPalette))
        return;
    std::vector<PaletteEntry> entries = ComputeChannelRampPalette(pfd);
    if (entries.empty())
        return;
    delete logicalPalette;
    logicalPalette = new CLogicalPalette;
    logicalPalette->entries = std::move(entries);
    // The palette has to be selected before it can be realized, since realizing acts on the
    // current selection.
    dc->SelectPalette(*logicalPalette, false);
    dc->RealizePalette();
}

void COpenGLView::MakeCurrent() {
    if (deviceContext)
        deviceContext->MakeCurrent(renderingContext);
}

// Needs the context to be current, as all of this is state of that context.
void COpenGLView::InitGL(scene::RenderMode mode) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glShadeModel(GL_SMOOTH);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(kFieldOfViewDegrees, kAspect, kNearPlane, kFarPlane);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // OpenGL applies the rotation issued last to a vertex first: the turn about z, then the tilt
    // about x. Scene (1,0,0) turns to (0,1,0) and tilts to (0,0,-1), away from the viewer; scene
    // (0,0,1) ends as (0,1,0), up.
    glRotatef(kSceneTiltDegrees, 1.0f, 0.0f, 0.0f);
    glRotatef(kSceneTurnDegrees, 0.0f, 0.0f, 1.0f);

    glEnable(GL_DEPTH_TEST);
    // Lighting itself is never enabled.
    glEnable(GL_LIGHT0);
    glCullFace(GL_BACK);
    // Texture rows are read as tightly packed. With the default alignment of 4, a 9-byte row of
    // three RGB pixels would be taken as 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // These settings belong to the texture bound at this moment, not to the context, so other
    // textures need their own. The default minifying filter expects mipmaps; GL_NEAREST does
    // without.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

    glDisable(GL_POINT_SMOOTH);
    // The zeros keep the default point size if the query writes nothing.
    GLint pointSizeRange[2] = {0, 0};
    glGetIntegerv(GL_POINT_SIZE_RANGE, pointSizeRange);
    if (pointSizeRange[1] >= kWidePointSize)
        glPointSize(static_cast<GLfloat>(kWidePointSize));

    // Comes last because the mode overrides some of the state above: wireframe turns the depth
    // test off and shading flat.
    SetRenderMode(mode);
}

// Works on whichever context is current and leaves the modelview matrix selected. A mode without a
// case changes nothing else.
void COpenGLView::SetRenderMode(scene::RenderMode mode) {
    glMatrixMode(GL_MODELVIEW);
    switch (mode) {
    case scene::RenderMode::Wireframe:
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_1D);
        glShadeModel(GL_FLAT);
        glColor3f(0.0f, 1.0f, 0.0f);
        // Culling is off here, so back faces must be drawn as lines too.
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        break;
    case scene::RenderMode::WireframeNoBack:
        glEnable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_1D);
        glShadeModel(GL_FLAT);
        glColor3f(0.0f, 1.0f, 0.0f);
        glPolygonMode(GL_FRONT, GL_LINE);
        break;
    case scene::RenderMode::Shaded:
        glEnable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT, GL_FILL);
        glShadeModel(GL_SMOOTH);
        glColor3f(kShadedGrey, kShadedGrey, kShadedGrey);
        // Lets a surface drawn later at equal depth show, which the default GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        break;
    case scene::RenderMode::Textured:
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glShadeModel(GL_FLAT);
        glColor3f(0.0f, 0.0f, 0.0f);
        glPolygonMode(GL_FRONT, GL_FILL);
        // Decal mode takes the colour from an opaque texture, so the black set above does not
        // darken it.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLfloat>(GL_DECAL));
        glDepthFunc(GL_LEQUAL);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_FASTEST);
        break;
    default:
        break;
    }
}

void COpenGLView::BeginFrame() {
    MakeCurrent();
    // The depth test is on for every frame, whichever mode switched it off.
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    ReportGLErrors();
}

void COpenGLView::EndFrame() {
    // Errors are collected before and after the swap, so those from drawing are reported apart
    // from those of presenting.
    ReportGLErrors();
    glFlush();
    if (deviceContext)
        deviceContext->SwapBuffers();
    ReportGLErrors();
}

void COpenGLView::Resize(std::int32_t, std::int32_t cx, std::int32_t cy) {
    if (!renderingContext)
        return;
    MakeCurrent();
    // The mouse speaks client pixels; the framebuffer has device pixels, more of them on a hi-DPI screen.
    devicePixels.ratio = deviceContext ? deviceContext->DevicePixelRatio() : 1.0;
    // Rounded to whole device pixels: a client side of 101 at ratio 1.5 gives 151.5, hence 152.
    pixelWidth = devicePixels.Side(cx);
    pixelHeight = devicePixels.Side(cy);
    glViewport(0, 0, pixelWidth, pixelHeight);
    glScissor(0, 0, pixelWidth, pixelHeight);
    // Kept in client pixels, because FlipRect mirrors client coordinates before it scales them.
    height = cy;
    width = cx;
}

// Sorting comes before scaling because First suits the low edge and Last the high one. With height
// 100 and ratio 2, top 20 and bottom 40 flip to 80 and 60, are swapped to 60 and 80, and become
// 120 and 161.
void COpenGLView::FlipRect(WindowRect &rect) const {
    rect.top = height - rect.top;
    rect.bottom = height - rect.bottom;
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    rect = {devicePixels.First(rect.left), devicePixels.First(rect.top), devicePixels.Last(rect.right),
            devicePixels.Last(rect.bottom)};
}

// Keeps fractions, unlike FlipRect, and flips after scaling: at ratio 1.5 with pixelHeight 150, y
// 20.5 becomes 150 - 30.75 = 119.25.
void COpenGLView::ClientToWindow(float x, float y, float &windowX, float &windowY) const {
    windowX = devicePixels.Scale(x);
    windowY = static_cast<float>(pixelHeight) - devicePixels.Scale(y);
}

// Reports the background as already erased; BeginFrame clears the whole picture, and a separate
// erase would flicker.
std::int32_t COpenGLView::EraseBackground(CDeviceContext *) { return 1; }
