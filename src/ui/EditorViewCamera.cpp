// The editor view's mouse camera: wheel zoom, middle-drag orbit and pan, framing, and Move under the pointer.
#include "doc/AddObjectCommands.h"
#include "doc/VorpelanDoc.h"
#include "doc/undo/ObjectPlacement.h"
#include "fw/core/StringTable.h"
#include "scene/DrawnPoints.h"
#include "ui/EditorView.h"
#include "ui/MouseFlags.h"
#include "ui/OrientationPresets.h"
#include "ui/ViewCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A light added to an empty scene stands this far ahead of the eye; never nearer than the other.
constexpr float kNewLightDistance = 60.0f;
// The floor for a light in front of a scene: with the eye within the bounding sphere, the computed
// distance can come out below zero, which would put the light behind the eye.
constexpr float kNewLightNearest = 1.0f;

// The points that count as selected in mode: the selected vertices in Vertices mode, else every
// point of a selected object.
bool CountsAsSelected(CSceneObject &object, scene::SelectionMode mode, const scene::DrawnPoint &point) {
    // Outside Vertices mode the object's own flag decides for all its points, so the point itself
    // is not looked at.
    if (mode != scene::SelectionMode::Vertex)
        return object.IsSelected() != 0;
    // The marker serves as an index into vertexSelected, so the array and both ends of the range
    // are tested before it is read. A point whose marker is no vertex of the object never counts.
    return object.vertexSelected && point.marker >= 0 && point.marker < object.GetVertexCount() &&
           object.vertexSelected[point.marker] != 0;
}

// Measures where the object is drawn, not the position it stores: the centre of the sphere around
// its drawn points. BeginMoveUnderPointer compares two such centres to see what a move really did.
bool DrawnCentre(CSceneObject &object, EditContext &ctx, Vector3 &centre) {
    std::vector<Vector3> points;
    for (const scene::DrawnPoint &point : scene::DrawnScenePoints(object, &ctx))
        points.push_back(point.at);
    float radius = 0;
    return scene::BoundingSphere(points, centre, radius);
}

// A 3 x 3 inverse by cofactors; false for a matrix too near singular to invert.
bool Invert(const float m[3][3], float out[3][3]) {
    // Worked out in double, so that the differences of float products lose less before the
    // division.
    const double det = double(m[0][0]) * (double(m[1][1]) * m[2][2] - double(m[1][2]) * m[2][1]) -
                       double(m[0][1]) * (double(m[1][0]) * m[2][2] - double(m[1][2]) * m[2][0]) +
                       double(m[0][2]) * (double(m[1][0]) * m[2][1] - double(m[1][1]) * m[2][0]);
    // Written as a negated test so that a NaN determinant is refused too. An object whose centre
    // does not move along some axis has a zero column, hence a determinant of 0.
    if (!(std::fabs(det) > 1e-9))
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The cofactor of (c, r), transposed into place.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            // The indices run cyclically, which builds the cofactor's sign in without a separate
            // plus or minus. For r = 0, c = 1 this gives (m[2][1] * m[0][2] - m[2][2] * m[0][1]) /
            // det.
            out[r][c] = static_cast<float>((double(m[r1][c1]) * m[r2][c2] - double(m[r1][c2]) * m[r2][c1]) / det);
        }
    return true;
}

} // namespace

// Gathers the drawn points and puts one sphere around them. A selection is filtered twice: whole
// objects are skipped outside Vertices mode, while in Vertices mode every object is visited, since
// one that is not selected itself may still have selected vertices.
bool CEditorView::SceneSphere(bool selectedOnly, Vector3 &centre, float &radius) {
    CVorpelanDoc *doc = GetDocument();
    if (!doc || !glView.renderingContext)
        return false;
    // Another view's context may be current; the points are to be worked out in this view's.
    glView.MakeCurrent();
    std::vector<Vector3> points;
    for (CSceneObject *object : doc->objects) {
        if (!object ||
            (selectedOnly && editContext.selectionMode != scene::SelectionMode::Vertex && !object->IsSelected()))
            continue;
        for (const scene::DrawnPoint &point : scene::DrawnScenePoints(*object, &editContext))
            if (!selectedOnly || CountsAsSelected(*object, editContext.selectionMode, point))
                points.push_back(point.at);
    }
    return scene::BoundingSphere(points, centre, radius);
}

Vector3 CEditorView::ViewCentre() {
    const Vector3 eye = CameraEye(editContext);
    const Vector3 ahead = EyeToSceneDirection(editContext, {0.0f, 0.0f, -1.0f});
    float distance = kNewLightDistance;
    Vector3 centre = {0, 0, 0};
    float radius = 0;
    if (SceneSphere(false, centre, radius)) {
        // In front of what the view shows, not inside it: a light there falls on what is seen.
        const float depth =
            (centre.x - eye.x) * ahead.x + (centre.y - eye.y) * ahead.y + (centre.z - eye.z) * ahead.z - radius;
        // Only the depth along the line of sight counts. With the eye at z = 100 looking down -z
        // at a sphere of radius 30 around the origin, depth is 100 - 30 = 70 and the light lands
        // at z = 30. With the centre only 10 ahead, depth is -20 and the light stands 1 ahead.
        distance = std::max(depth, kNewLightNearest);
    }
    return {eye.x + ahead.x * distance, eye.y + ahead.y * distance, eye.z + ahead.z * distance};
}

void CEditorView::AddLightAtViewCentre() {
    CVorpelanDoc *doc = GetDocument();
    if (!doc || dragging)
        return;
    doc::AddLight(*doc, ViewCentre());
}

// Tries the selection, then the whole scene, and settles for the origin when neither has a sphere.
Vector3 CEditorView::CameraPivot() {
    Vector3 centre = {0, 0, 0};
    float radius = 0;
    if (!SceneSphere(true, centre, radius) && !SceneSphere(false, centre, radius))
        return {0, 0, 0};
    return centre;
}

// In client pixels, the units mouse points come in, and not the framebuffer's pixelWidth and
// pixelHeight.
ViewSize CEditorView::PixelSize() const {
    return {static_cast<float>(glView.width), static_cast<float>(glView.height)};
}

// Besides the window text, this lets a named orientation be chosen again: after an orbit away from
// Left, SetOrientation(Left) would otherwise see no change and do nothing.
void CEditorView::BecomeCustom() {
    if (editContext.orientation == scene::ViewOrientation::Custom)
        return;
    editContext.orientation = scene::ViewOrientation::Custom;
    if (const OrientationPreset *preset = FindOrientationPreset(scene::ViewOrientation::Custom))
        SetWindowText(fw::LoadString(preset->textId));
}

void CEditorView::OnMButtonDown(std::uint32_t flags, WindowPoint point) {
    // The left button's drag owns the view until it ends.
    if (dragging || cameraDrag != CameraDrag::None)
        return;
    // Fixed at the press: pressing or releasing Shift later does not switch the drag.
    cameraDrag = (flags & kMkShift) ? CameraDrag::Pan : CameraDrag::Orbit;
    // Taken once, so the whole drag turns about one point.
    cameraPivot = CameraPivot();
    cameraDragLast = point;
}

void CEditorView::OnMButtonUp() { cameraDrag = CameraDrag::None; }

bool CEditorView::DragCameraTo(WindowPoint point) {
    if (cameraDrag == CameraDrag::None)
        return false;
    const float dx = static_cast<float>(point.x - cameraDragLast.x);
    const float dy = static_cast<float>(point.y - cameraDragLast.y);
    // Each move is measured from the one before: x going 100, 104, 110 gives steps of 4 and 6.
    cameraDragLast = point;
    // Still answers true, or OnMouseMove would pass the move on to the left button's handling.
    if (dx == 0.0f && dy == 0.0f)
        return true;
    if (cameraDrag == CameraDrag::Orbit)
        OrbitCamera(editContext, cameraPivot, dx, dy);
    else
        PanCamera(editContext, PixelSize(), cameraPivot, dx, dy);
    BecomeCustom();
    Render();
    return true;
}

void CEditorView::OnMouseWheel(float notches, WindowPoint point) {
    if (notches == 0.0f || dragging)
        return;
    Vector3 centre = {0, 0, 0};
    float radius = 0;
    // What the wheel scales by: the depth of what is shown (the selection, else the scene).
    if (!SceneSphere(true, centre, radius))
        SceneSphere(false, centre, radius);
    ZoomCameraToward(editContext, PixelSize(), static_cast<float>(point.x), static_cast<float>(point.y), centre,
                     notches);
    BecomeCustom();
    Render();
}

void CEditorView::FrameScene(bool selectedOnly) {
    Vector3 centre = {0, 0, 0};
    float radius = 0;
    // An empty selection falls back to the scene; with nothing there either, camera and
    // orientation stay as they were.
    if (!SceneSphere(selectedOnly, centre, radius) && !(selectedOnly && SceneSphere(false, centre, radius)))
        return;
    FrameCamera(editContext, centre, radius);
    BecomeCustom();
    Render();
}

void CEditorView::BeginMoveUnderPointer() {
    Vector3 centre = {0, 0, 0};
    float radius = 0;
    // The entries point at objects of the last drag, so they go on every press, even one that
    // starts no such move.
    moveResponses.clear();
    moveFollowsPointer = editContext.selectionMode == scene::SelectionMode::Objects && tool == scene::EditTool::Move &&
                         SceneSphere(true, centre, radius);
    moveCentre = centre;
    CVorpelanDoc *doc = GetDocument();
    if (!moveFollowsPointer || !doc)
        return;
    // Each kind places its mesh its own way (a figure's bones hang from its root as well): each
    // selected object is tried once along each axis and put back exactly as it was.
    for (CSceneObject *object : doc->objects) {
        Vector3 start = {0, 0, 0};
        if (!object || !object->IsSelected() || !DrawnCentre(*object, editContext, start))
            continue;
        const doc::ObjectPlacement kept = doc::ReadPlacement(*object);
        float response[3][3] = {};
        bool measured = true;
        for (int axis = 0; axis < 3 && measured; ++axis) {
            const Vector3 unit = {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
            Vector3 moved = start;
            measured = object->MoveInScene(unit) == 1 && DrawnCentre(*object, editContext, moved);
            // Column axis holds the centre's shift for one unit along that axis. If a unit along x
            // draws the centre 2 further along x, the inverse holds 0.5 there, and a wanted shift
            // of 6 asks MoveInScene for 3.
            response[0][axis] = moved.x - start.x;
            response[1][axis] = moved.y - start.y;
            response[2][axis] = moved.z - start.z;
            // Inside the loop, so that each axis is tried from the same start and a failed try is
            // taken back as well.
            doc::ApplyPlacement(*object, kept);
        }
        MoveResponse entry{object, {}};
        // An object without a usable inverse gets no entry, and MoveUnderPointer leaves it where
        // it is.
        if (measured && Invert(response, entry.inverse))
            moveResponses.push_back(entry);
    }
}

// Answering true tells DragObjects that the move is done; on false it goes on to the IK drag and
// then to the objects' own DragTransform.
bool CEditorView::MoveUnderPointer() {
    CVorpelanDoc *doc = GetDocument();
    if (!moveFollowsPointer || !doc)
        return false;
    // The pixels moved since the last step become a scene shift measured at moveCentre.
    const Vector3 shift = SceneShiftForPixels(editContext, PixelSize(), moveCentre,
                                              static_cast<float>(editContext.current.x - editContext.previous.x),
                                              static_cast<float>(editContext.current.y - editContext.previous.y));
    for (const MoveResponse &entry : moveResponses) {
        const float(&m)[3][3] = entry.inverse;
        entry.object->MoveInScene({m[0][0] * shift.x + m[0][1] * shift.y + m[0][2] * shift.z,
                                   m[1][0] * shift.x + m[1][1] * shift.y + m[1][2] * shift.z,
                                   m[2][0] * shift.x + m[2][1] * shift.y + m[2][2] * shift.z});
    }
    // Moves along with the objects, so that the next step is measured where the centre is now.
    moveCentre = {moveCentre.x + shift.x, moveCentre.y + shift.y, moveCentre.z + shift.z};
    return true;
}
