// CEditorView: the editor view of a document (render, camera, render modes, tools, mouse, selection).
#pragma once

#include "doc/EditorViewBase.h"
#include "doc/scenefile/SceneRecords.h"
#include "glview/OpenGLView.h"
#include "glview/WindowCreateParams.h"
#include "ui/DarkLightsWarning.h"
#include "ui/EditorMouse.h"
#include "ui/ViewCamera.h"

#include <QPointer>

#include <cstdint>
#include <string>
#include <vector>

class CVorpelanDoc;
class CEditorViewWidget;
class CSceneObject;
class CFigure;
class CBone;
class CBoneLegendWindow;

// Its window is a CEditorViewWidget (an OpenGL widget) that forwards the window events here;
// without a window, or without a rendering context, every command still works on the data
// and renders simply draw nothing.
class CEditorView : public CEditorViewBase, private CEditorViewActions {
    FW_DECLARE_DYNCREATE(CEditorView)
public:
    CEditorView();
    ~CEditorView() override;

    CVorpelanDoc *GetDocument() const;

    // Rendering, render modes and orientations (EditorView.cpp).
    // Draws the scene with the view's camera and presents it; nothing without a rendering context.
    void Render() override;
    // 1 with the view's context current, 0 when the view has none.
    std::int32_t MakeCurrent() override;
    void SetRenderMode(scene::RenderMode mode);
    // The same orientation again changes nothing and does not render.
    void SetOrientation(scene::ViewOrientation orientation) override;
    void ApplyModeRules() override;
    // The view window's text: the name of its orientation.
    const std::string &GetWindowText() const { return windowText; }

    // Selection, drags, rubber band and the bone commands (EditorViewMouse.cpp).
    std::int32_t SelectObjects(scene::PickOp op, const WindowRect *clientRect = nullptr) override;
    std::int32_t DragCamera(scene::EditTool tool) override;
    void DrawRubberBand(WindowPoint a, WindowPoint b) override;
    // Click picking (EditorViewPicking.cpp).
    void PickAt(std::uint32_t flags, WindowPoint point) override;
    void EditBonePosition() override;
    void AssignVertices();
    void ShowAssignedVertices();
    // "Properties" of the one selected object; OK is one step.
    void EditObjectProperties();
    // "&Objects" > "&Add" > "&Light": a light at the centre of the view, just in front of the
    // scene's bounding sphere (a fixed way ahead of the eye when the scene is empty).
    void AddLightAtViewCentre();
    Vector3 ViewCentre();
    // "Select by Name" (EditorViewNames.cpp): the names chosen from its list are selected as a
    // rectangle over them would select them.
    void SelectByName();

    // Rigging the selected figure (EditorViewRig.cpp). Add bone waits for a click in Bones mode:
    // the joint goes where it lands, on the plane through the parent's joint facing the view.
    void BeginAddBone();
    bool IsPlacingBone() const { return placingBone; }
    // The click that places the new bone (client pixels); answers whether it did.
    bool PlaceBoneAt(WindowPoint client);
    void DeleteSelectedBone();
    void ReparentSelectedBone();
    void RenameSelectedBone();
    void AssignWeightToSelectedBone();
    void NormaliseSelectedWeights();
    void SaveBonesFile();
    // Colours the selected figure's vertices by bone, with the legend of bone colours, or stops.
    void ToggleWeightColours();
    // The legend, while the colours show; null otherwise.
    CBoneLegendWindow *BoneLegend() const;

    // The animation (EditorViewFrames.cpp): "&Frames" > "&Properties" of the current keyframe,
    // and the keys that walk the frames while the view has the focus (Left, Right, Home, End).
    void EditFrameProperties();
    // "New run...": the current keyframe's run, named or (left empty) cleared.
    void NameRun();
    enum class FrameKey { Back, Forward, First, Last };
    // Answers whether the key was taken.
    bool OnFrameKey(FrameKey key);
    // "&View" > "&Onion Skin" (EditorViewOnionSkin.cpp): this view draws the keyframes before and
    // after the frame shown as faint ghosts behind the figures; off in a new view.
    bool onionSkin = false;

    // Framework hooks.
    QWidget *CreateViewWidget(QWidget *parent) override;
    void OnUpdate(CView *sender, long hint, CObject *hintObject) override;
    // Takes the next view an opened scene file holds, if any, before the first update.
    void OnInitialUpdate() override;
    // The bar shows the modes of the view being worked in.
    void OnActivateView(bool activate, CView *activateView, CView *deactiveView) override;

    // Window events, forwarded by the widget.
    void OnCreate(CDeviceContext *dc);
    void OnSize(std::int32_t type, std::int32_t cx, std::int32_t cy);
    void OnSetFocus();
    void OnDestroy();
    void OnDraw();
    void OnLButtonDown(std::uint32_t flags, WindowPoint point);
    void OnMouseMove(std::uint32_t flags, WindowPoint point);
    void OnLButtonUp(std::uint32_t flags, WindowPoint point);
    void OnLButtonDblClk(std::uint32_t flags, WindowPoint point);
    void OnRButtonDown(std::uint32_t flags, WindowPoint point);

    // The mouse camera, in every selection mode (EditorViewCamera.cpp): middle drag orbits about
    // the selection's centre (else the scene's), Shift+middle drag pans, the wheel zooms toward
    // the pointer (notches forward are positive).
    void OnMButtonDown(std::uint32_t flags, WindowPoint point);
    void OnMButtonUp();
    void OnMouseWheel(float notches, WindowPoint point);
    // "Frame all" and "Frame selected": the camera keeps its turn and takes in the whole scene,
    // or the selection (the scene when nothing is selected).
    void FrameScene(bool selectedOnly);
    // The centre and radius of what the view shows of the selection (selected vertices in
    // Vertices mode, selected objects otherwise) or of the whole scene; false for nothing.
    bool SceneSphere(bool selectedOnly, Vector3 &centre, float &radius);

    // "&IK": Move drags of a selected bone in Bones mode pull its end along, turning its chain.
    bool inverseKinematics = false;
    // Bones mode with a bone selected: what "&IK" waits for.
    bool CanUseIk() const;

    COpenGLView glView;
    scene::EditTool tool = scene::EditTool::DefaultSelect;
    std::int32_t dragging = 0; // 1 while the left button drags with the mouse captured

private:
    void CaptureMouse() override;
    void ReleaseMouse() override;
    void DragObjects(scene::EditTool tool) override;
    // The drag under way, if any, becomes the document's step.
    void EndDragStep();
    void RegisterCommands();
    void RegisterFrameCommands();
    void RegisterOnionSkinCommand();
    void RegisterRigCommands();
    void RegisterIkCommands();
    // An IK drag: each selected bone's end and the point it follows, which moves with the pointer.
    struct IkPull {
        CFigure *figure;
        CBone *bone;
        Vector3 target;
    };
    std::vector<IkPull> ikPulls;
    CDarkLightsWarning darkLightsWarning;
    void BeginIkDrag();
    // Answers whether an IK drag took the move.
    bool PullBonesUnderPointer();
    // The selected figure, when the document has one.
    CFigure *SelectedFigure() const;
    void ChooseTool(scene::EditTool newTool);
    void SetWindowText(const std::string &text);
    void ShowModesOnBar();
    CEditorViewWidget *ViewWidget() const;
    // The camera, orientation and render mode of a saved view; shown at once when the view
    // has its context, else once it gets it.
    void RestoreView(const doc::ViewRecord &saved);
    void ShowRestoredView();

    // Middle-button drags, apart from the left button's machine.
    enum class CameraDrag { None, Orbit, Pan };
    Vector3 CameraPivot();
    ViewSize PixelSize() const;
    // A camera changed by the mouse is no longer one of the named orientations.
    void BecomeCustom();
    // Answers whether a middle-button drag took the move.
    bool DragCameraTo(WindowPoint point);
    // A Move drag in Objects mode keeps the selection's centre under the pointer.
    void BeginMoveUnderPointer();
    bool MoveUnderPointer();
    CameraDrag cameraDrag = CameraDrag::None;
    Vector3 cameraPivot = {0, 0, 0};
    WindowPoint cameraDragLast = {0, 0};
    bool moveFollowsPointer = false;
    Vector3 moveCentre = {0, 0, 0};
    // How far each selected object's drawn centre moves for a unit MoveInScene along x, y and
    // z (columns), inverted: what a wanted shift of the centre asks of MoveInScene.
    struct MoveResponse {
        CSceneObject *object;
        float inverse[3][3];
    };
    std::vector<MoveResponse> moveResponses;

    CEditorMouse mouse;
    WindowCreateParams createParams;
    std::string windowText;
    bool restored = false;    // the view starts as a saved view, not at Left
    bool placingBone = false; // Add bone waits for its click
    QPointer<CBoneLegendWindow> boneLegend;
    // The legend follows the selected figure's skeleton, and goes when no figure shows colours.
    void UpdateBoneLegend();
    // The ghosts of the onion skin, faded towards the background, under a cleared depth buffer so
    // that the scene draws over them; every object is left in the pose it had.
    void DrawOnionSkin(CVorpelanDoc &doc);
};
