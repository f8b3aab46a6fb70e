// The document: ownership of the scene lists, the editor views' lookups and the idle steps.
#include "doc/VorpelanDoc.h"

#include "doc/AddObjectCommands.h"
#include "doc/AppLock.h"
#include "doc/CurrentContextKeeper.h"
#include "doc/EditorViewBase.h"
#include "doc/clipboard/ObjectClipboard.h"
#include "doc/gltfexport/GltfExportCommand.h"
#include "doc/md2export/Md2ExportCommand.h"
#include "doc/scenefile/SceneFile.h"
#include "doc/scenefile/SceneObjectRecords.h"
#include "doc/undo/ObjectListCommands.h"
#include "doc/undo/UndoNames.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/FrameWnd.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/WinApp.h"
#include "mesh/Model.h"
#include "res/ResourceIds.h"
#include "skeleton/Figure.h"

#include <algorithm>
#include <new>
#include <vector>

// Keeps a scene's objects and named items together with the undo stack, timeline and drag recorder
// that work on them. Delete, cut and paste build a step and hand it to PushStep, which turns it
// away during a drag and otherwise stops playback and lets the undo stack run it. OnSceneChanged
// then gives the editor views the new selection count and updates them. Steps can hold scene
// objects, so teardown ends the drag and clears the stack before the lists are destroyed. Idle
// passes count the selection and redraw views that lag behind the active one.
FW_IMPLEMENT_DYNCREATE(CVorpelanDoc, CDocument)

CVorpelanDoc::CVorpelanDoc() {
    automationEnabled = true;
    // Held for the document's whole life: the destructor gives the lock back after ClearScene has
    // run.
    doc::LockApp();
    OnCommand(ID_OBJECTS_ADD_MODEL, [this] { OnObjectsAddModel(); });
    OnCommand(ID_OBJECTS_ADD_FIGURE, [this] { OnObjectsAddFigure(); });
    OnCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    OnCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    OnCommand(ID_OBJECTS_DELETE, [this] { OnObjectsDelete(); });
    OnCommand(ID_FILE_EXPORT_MD2, [this] { doc::ExportMd2(*this); });
    OnUpdateCommandUI(ID_FILE_EXPORT_MD2, [this](CCmdUI &ui) { ui.Enable(doc::FindObjectToExport(*this) != nullptr); });
    OnCommand(ID_FILE_EXPORT_GLTF, [this] { doc::ExportGltf(*this); });
    // Nothing has to be selected for this item: FindObjectsToExportAsGltf falls back to the
    // scene's models, so a single model in the scene enables it.
    OnUpdateCommandUI(ID_FILE_EXPORT_GLTF,
                      [this](CCmdUI &ui) { ui.Enable(!doc::FindObjectsToExportAsGltf(*this).empty()); });
    OnCommand(ID_EDIT_COPY, [this] { doc::CopySelectedObjects(*this); });
    OnCommand(ID_EDIT_CUT, [this] { doc::CutSelectedObjects(*this); });
    OnCommand(ID_EDIT_PASTE, [this] { doc::PasteObjects(*this); });
    for (unsigned id : {ID_EDIT_COPY, ID_EDIT_CUT})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) { ui.Enable(CountSelectedObjects() > 0 && !IsDragging()); });
    OnUpdateCommandUI(ID_EDIT_PASTE, [this](CCmdUI &ui) { ui.Enable(doc::ClipboardHasObjects() && !IsDragging()); });
    // A step taken back or done again while a drag goes on would move what the drag holds.
    OnUpdateCommandUI(ID_EDIT_UNDO, [this](CCmdUI &ui) {
        ui.Enable(undoStack.canUndo() && !IsDragging());
        ui.SetText(doc::UndoItemText(undoStack.canUndo() ? undoStack.undoText().toStdString() : std::string()));
    });
    OnUpdateCommandUI(ID_EDIT_REDO, [this](CCmdUI &ui) {
        ui.Enable(undoStack.canRedo() && !IsDragging());
        ui.SetText(doc::RedoItemText(undoStack.canRedo() ? undoStack.redoText().toStdString() : std::string()));
    });
    // Qt takes a new limit only while the stack is empty, so this must stay ahead of the first
    // push.
    undoStack.setUndoLimit(kUndoLimit);
    // Undoing back to the saved step clears the modified flag through this signal. It calls the
    // base class on purpose: the override below would go back to setClean from inside the stack's
    // own signal.
    QObject::connect(&undoStack, &QUndoStack::cleanChanged, &undoStack,
                     [this](bool clean) { CDocument::SetModifiedFlag(!clean); });
}

CVorpelanDoc::~CVorpelanDoc() {
    // The steps delete the objects they hold; no signal may reach the half-gone document.
    QObject::disconnect(&undoStack, nullptr, nullptr, nullptr);
    ClearScene();
    doc::UnlockApp();
}

void CVorpelanDoc::ClearScene() {
    // The steps hold objects of the scene that goes now.
    dragRecorder.Finish();
    // Cleared after Finish, not before it: ending a drag can push one more step, and that one has
    // to go too.
    undoStack.clear();
    savedViews.clear();
    for (CSceneObject *object : objects)
        delete object;
    // The loop has deleted what these pointers lead to, so the list is emptied before anything
    // else can walk it.
    objects.RemoveAll();
    for (CNamedItem *item : items)
        delete item;
    items.RemoveAll();
}

std::int32_t CVorpelanDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return 0;
    // With nothrow a failed allocation comes back as null and is answered with 0, as a failed base
    // step is. ClearScene deletes the item later.
    CNamedItem *item = new (std::nothrow) CNamedItem;
    if (!item)
        return 0;
    items.AddHead(item);
    return 1;
}

std::int32_t CVorpelanDoc::OnOpenDocument(const std::string &path) { return doc::OpenScene(*this, path); }

std::int32_t CVorpelanDoc::OnSaveDocument(const std::string &path) { return doc::SaveScene(*this, path); }

void CVorpelanDoc::Serialize(CArchive &) {}

// Ends the drag before clearing the stack, in the same order as ClearScene. Deleting the objects
// and items is ClearScene's part.
void CVorpelanDoc::DeleteContents() {
    dragRecorder.Finish();
    undoStack.clear();
    timeline.Reset();
    CDocument::DeleteContents();
}

// False marks the stack's present position as clean, and true leaves the stack alone and sets just
// the flag. The base call is needed in both cases, since setClean sends no signal when the stack
// is clean already.
void CVorpelanDoc::SetModifiedFlag(bool isModified) {
    if (!isModified)
        undoStack.setClean();
    CDocument::SetModifiedFlag(isModified);
}

// Hands the records out in file order, front first. On false, view is left as the caller passed
// it.
bool CVorpelanDoc::TakeSavedView(doc::ViewRecord &view) {
    if (savedViews.empty())
        return false;
    view = savedViews.front();
    savedViews.erase(savedViews.begin());
    return true;
}

// Each new frame's initial update is where its view takes a record with TakeSavedView, so the list
// shrinks as windows open. If a frame cannot be made, the records still waiting are dropped. The
// frame of the first view is activated last, which leaves it in front of the new windows.
void CVorpelanDoc::OpenSavedViews() {
    CDocTemplate *docTemplate = GetDocTemplate();
    CMDIChildWnd *first = GetViews().IsEmpty() ? nullptr : GetViews().GetHead()->GetParentFrame();
    while (docTemplate && !savedViews.empty()) {
        // Read before the update so that the test below can tell whether a record was taken. With
        // 2 waiting, a view that takes one leaves 1 and nothing more is erased; if 2 are still
        // there, the front one is thrown away.
        const std::size_t waiting = savedViews.size();
        CMDIChildWnd *frame = docTemplate->CreateNewFrame(this, first);
        if (!frame)
            break;
        docTemplate->InitialUpdateFrame(frame, this);
        // A view that took no record must not make this loop for ever.
        if (savedViews.size() == waiting)
            savedViews.erase(savedViews.begin());
    }
    savedViews.clear();
    if (first)
        first->ActivateFrame();
}

std::int32_t CVorpelanDoc::MaxTextureSize() const {
    std::int32_t smallest = CModel::kNoTextureLimit;
    for (CView *view : GetViews())
        if (view && view->IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase))) {
            // A limit of 0 or less is skipped, and the first usable one replaces kNoTextureLimit
            // whatever its value. Views with 0, 8192 and 4096 take smallest to 8192 and then 4096.
            const std::int32_t limit = static_cast<CEditorViewBase *>(view)->maxTextureSize;
            if (limit > 0 && (smallest == CModel::kNoTextureLimit || limit < smallest))
                smallest = limit;
        }
    return smallest;
}

CEditorViewBase *CVorpelanDoc::GetActiveEditorView() {
    return static_cast<CEditorViewBase *>(fw::ActiveViewOfKind(fw::GetMainWnd(), FW_RUNTIME_CLASS(CEditorViewBase)));
}

CVorpelanDoc *CVorpelanDoc::GetActiveDocument() {
    CEditorViewBase *view = GetActiveEditorView();
    CDocument *document = view ? view->GetDocument() : nullptr;
    return document && document->IsKindOf(FW_RUNTIME_CLASS(CVorpelanDoc)) ? static_cast<CVorpelanDoc *>(document)
                                                                          : nullptr;
}

CFigure *CVorpelanDoc::FindSelectedFigure() {
    for (CSceneObject *object : objects)
        if (object && object->kind == scene::ObjectKind::Figure && object->IsSelected())
            return static_cast<CFigure *>(object);
    return nullptr;
}

CSceneObject *CVorpelanDoc::FindOnlySelectedObject() {
    CSceneObject *found = nullptr;
    for (CSceneObject *object : objects)
        if (object && object->IsSelected()) {
            if (found)
                return nullptr;
            found = object;
        }
    return found;
}

// Counts 0 to 6 answer 1 so that the passes go on far enough to reach both steps: the selection is
// counted at 5 and stale views are redrawn at 6. From 7 on, and for a negative count, the answer
// is 0.
std::int32_t CVorpelanDoc::IdleWork(std::int32_t count) {
    if (count < 0 || count > kLastIdleWorkCount)
        return 0;
    if (count == kCountSelectedIdleCount)
        CountSelected();
    else if (count == kRedrawStaleViewsIdleCount)
        RedrawStaleViews();
    return 1;
}

std::int32_t CVorpelanDoc::CountSelectedObjects() {
    std::int32_t selectedCount = 0;
    for (CSceneObject *object : objects)
        if (object && object->IsSelected())
            ++selectedCount;
    return selectedCount;
}

void CVorpelanDoc::CountSelected() {
    const std::int32_t selectedCount = CountSelectedObjects();
    if (CEditorViewBase *view = GetActiveEditorView())
        view->editContext.selectedCount = selectedCount;
}

// A view is stale when its last render is older than the active view's. With the active view at
// 500, one at 480 is rendered and one at 500 is passed over. With no active editor view there is
// nothing to compare with, so nothing is drawn.
void CVorpelanDoc::RedrawStaleViews() {
    CEditorViewBase *active = GetActiveEditorView();
    if (!active)
        return;
    for (CView *view : GetViews()) {
        if (!view || view == active || !view->IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase)))
            continue;
        auto *editor = static_cast<CEditorViewBase *>(view);
        if (editor->lastRenderTime >= active->lastRenderTime)
            continue;
        // Must be made before MakeCurrent changes the current context. Restore runs at the end of
        // the turn even when MakeCurrent failed.
        CCurrentContextKeeper keeper;
        // Without its own context the view would draw into the active view's: leave it stale.
        if (editor->MakeCurrent())
            editor->Render();
        keeper.Restore();
    }
}

void CVorpelanDoc::OnObjectsAddModel() {
    timeline.StopPlayback();
    doc::AddModel(*this);
}

void CVorpelanDoc::OnObjectsAddFigure() {
    timeline.StopPlayback();
    doc::AddFigure(*this);
}

// Playback stops even when a drag then keeps the step from being taken back. OnEditRedo does the
// same.
void CVorpelanDoc::OnEditUndo() {
    timeline.StopPlayback();
    if (!IsDragging())
        undoStack.undo();
}

void CVorpelanDoc::OnEditRedo() {
    timeline.StopPlayback();
    if (!IsDragging())
        undoStack.redo();
}

void CVorpelanDoc::OnObjectsDelete() {
    std::vector<doc::CObjectListCommand::Entry> entries;
    int index = 0;
    for (CSceneObject *object : objects) {
        if (object && object->IsSelected())
            entries.push_back({object, index});
        // Null and unselected entries are counted too, so each index is the object's place in the
        // whole list before anything is removed. With the second and fourth of four objects
        // selected, the entries carry 1 and 3.
        ++index;
    }
    if (entries.empty())
        return;
    PushStep(new doc::CDeleteObjectsCommand(*this, doc::StepText(doc::StepName::Delete), std::move(entries)));
}

void CVorpelanDoc::PushStep(doc::CSceneCommand *step) {
    if (!step)
        return;
    if (IsDragging()) {
        // PushStep owns the step from the moment it is called, so one that is turned away has to
        // be deleted here. Callers must not touch a step after handing it over.
        delete step;
        return;
    }
    // Every edit ends playback; one that changes poses also changes the keyframe it is made on.
    timeline.StopPlayback();
    // The push runs redo before it returns, so the scene has changed by then, and steps that were
    // undone but not redone are discarded. What goes on the stack is the command Keyframed
    // returns.
    undoStack.push(timeline.Keyframed(step));
}

void CVorpelanDoc::OnSceneChanged() {
    // Every view shows the same scene: none waits for its idle count to learn what is selected.
    const std::int32_t selectedCount = CountSelectedObjects();
    for (CView *view : GetViews())
        if (view && view->IsKindOf(FW_RUNTIME_CLASS(CEditorViewBase)))
            static_cast<CEditorViewBase *>(view)->editContext.selectedCount = selectedCount;
    // Comes after the loop so that views drawing now already have the new count. The null sender
    // means that no view is left out.
    UpdateAllViews(nullptr, 0, nullptr);
}

void CVorpelanDoc::BeginDrag(scene::SelectionMode selectionMode, scene::EditTool tool) {
    dragRecorder.Begin(*this, selectionMode, tool);
}

// When the drag gave no step, nothing is left to carry the timeline's pending edit, so it is
// dropped.
bool CVorpelanDoc::EndDrag() {
    if (dragRecorder.Finish())
        return true;
    timeline.DropPendingEdit();
    return false;
}
