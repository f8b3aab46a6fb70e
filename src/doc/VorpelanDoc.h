// The document: the scene's objects, the named items, the editor views' lookups and idle work.
#pragma once

#include "doc/NamedItem.h"
#include "doc/Timeline.h"
#include "doc/scenefile/SceneRecords.h"
#include "doc/undo/DragRecorder.h"
#include "fw/core/Collections.h"
#include "fw/docview/Document.h"
#include "import/ImportedScene.h"
#include "scene/SceneObject.h"

#include <QUndoStack>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CEditorViewBase;
class CFigure;
class CModel;
class QUndoCommand;

// Idle counts at which the document does its two steps; from kLastIdleWorkCount on it wants no more.
constexpr std::int32_t kCountSelectedIdleCount = 5;
constexpr std::int32_t kRedrawStaleViewsIdleCount = 6;
constexpr std::int32_t kLastIdleWorkCount = 6;
// The oldest steps go once the stack holds this many.
constexpr int kUndoLimit = 1000;

class CVorpelanDoc : public CDocument {
    FW_DECLARE_DYNCREATE(CVorpelanDoc)
public:
    CVorpelanDoc();
    // Destroys the objects, then the items, then releases the application lock.
    ~CVorpelanDoc() override;

    // The framework's new-document step, then one empty-named item at the head of items.
    std::int32_t OnNewDocument() override;
    // Scene files are read and written whole (doc/SceneFile.h), never through an archive.
    std::int32_t OnOpenDocument(const std::string &path) override;
    std::int32_t OnSaveDocument(const std::string &path) override;
    // Nothing: the scene file does not go through an archive.
    void Serialize(CArchive &archive) override;
    // The steps refer to objects that are about to go: the stack starts afresh.
    void DeleteContents() override;
    // Cleared means the state on disk: the stack remembers it as its clean state.
    void SetModifiedFlag(bool isModified = true) override;
    // Destroys every object and item and the steps; the views of an opened file wait no more.
    void ClearScene();

    // The next view of the opened file that no window shows yet; false when none is left.
    bool TakeSavedView(doc::ViewRecord &view);
    // Opens a window for every view of the opened file still waiting (the first has its own).
    void OpenSavedViews();
    // Loads the opened file's skins into the current rendering context (a view's, once it has one).
    // The largest texture side every view of the document takes (the smallest of their contexts
    // limits); CModel::kNoTextureLimit while no view has a context.
    std::int32_t MaxTextureSize() const;

    // The active view of the main window's active frame when it is an editor view; else none.
    static CEditorViewBase *GetActiveEditorView();
    // The document of that view, or none: the one way the program knows the active document (idle
    // work, the timeline bar, the undo history).
    static CVorpelanDoc *GetActiveDocument();
    // The first object that is a figure and selected; none if there is no such object.
    CFigure *FindSelectedFigure();
    // The selected object when exactly one is selected; else none.
    CSceneObject *FindOnlySelectedObject();

    // Non-zero while the document wants more idle work (counts 0 to 6).
    std::int32_t IdleWork(std::int32_t count);
    // Stores the number of selected objects into the active editor view's edit context.
    void CountSelected();
    // Renders every other editor view whose last render is older than the active view's.
    void RedrawStaleViews();

    // The add commands (object menu, Add submenu).
    void OnObjectsAddModel();
    void OnObjectsAddFigure();

    // Undo and redo of the last step, and the step list's own commands.
    void OnEditUndo();
    void OnEditRedo();
    // Takes the selected objects out of the scene as one step.
    void OnObjectsDelete();
    // Pushes step (the stack owns it and runs its redo once). Nothing while a drag is recorded:
    // the drag's own step comes at its release.
    void PushStep(doc::CSceneCommand *step);
    // After every step: each editor view's selection count, then every view renders.
    void OnSceneChanged();
    // A drag of the mouse with tool in selectionMode begins or ends; its change becomes one step.
    void BeginDrag(scene::SelectionMode selectionMode, scene::EditTool tool);
    // Answers whether a step was pushed.
    bool EndDrag();
    bool IsDragging() const { return dragRecorder.IsRecording(); }
    // The number of selected objects.
    std::int32_t CountSelectedObjects();

    CTypedPtrList<CSceneObject> objects;     // owned, in the order added
    CTypedPtrList<CNamedItem> items;         // owned
    std::vector<doc::ViewRecord> savedViews; // views of the opened file still to be shown

    // This platform's automation support is an empty dispatch interface: nothing but the flag.
    bool automationEnabled = false;

    // One step per change of the scene; its clean state is the state last saved.
    QUndoStack undoStack;
    // The keyframes, the frame shown and playback.
    doc::CTimeline timeline{*this};

private:
    doc::CDragRecorder dragRecorder;
};
