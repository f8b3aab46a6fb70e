// Document: its views, modified flag, title and path, and the new/open/save/close protocol.
#pragma once

#include "fw/core/Collections.h"
#include "fw/docview/Archive.h"
#include "fw/docview/CmdTarget.h"

#include <cstdint>
#include <string>

class CView;
class CDocTemplate;
class CFrameWnd;

class CDocument : public CCmdTarget {
    FW_DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    const std::string &GetTitle() const { return title; }
    virtual void SetTitle(const std::string &newTitle);
    const std::string &GetPathName() const { return pathName; }
    // Sets the path and the title (the file's name); adds it to the recent-file list if asked.
    virtual void SetPathName(const std::string &path, bool addToRecentList = true);
    CDocTemplate *GetDocTemplate() const { return docTemplate; }

    bool IsModified() const { return modified; }
    // A change of the flag shows in the titles of the document's windows.
    virtual void SetModifiedFlag(bool isModified = true);

    // Views in the order they were attached.
    const CTypedPtrList<CView> &GetViews() const { return views; }
    void AddView(CView *view);
    void RemoveView(CView *view);
    // Calls OnUpdate(sender, hint, hintObject) of every view except sender.
    void UpdateAllViews(CView *sender, long hint = 0, CObject *hintObject = nullptr);

    // Protocol steps; each answers 1 on success, 0 on failure.
    virtual std::int32_t OnNewDocument();
    virtual std::int32_t OnOpenDocument(const std::string &path);
    virtual std::int32_t OnSaveDocument(const std::string &path);
    // Closes every frame showing the document, then deletes the document (when autoDelete).
    virtual void OnCloseDocument();
    // Clears the document's data before reuse or open; the default does nothing.
    virtual void DeleteContents();
    // On a modified document asks "Save changes to ...?": Yes saves (0 if that fails or is
    // cancelled), No answers 1 without saving, Cancel answers 0.
    virtual std::int32_t SaveModified();
    // Whether frame may close: SaveModified when it is the last frame of the document.
    virtual std::int32_t CanCloseFrame(CFrameWnd *frame);
    // Saves to path, or asks for a name first when path is empty or replace is set.
    virtual std::int32_t DoSave(const std::string &path, bool replace = true);
    std::int32_t DoFileSave();

    // The menu commands the document carries out: Close, Save, Save As.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    // False when the document outlives its last view (deleted by its owner instead).
    bool autoDelete = true;

    bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) override;

private:
    friend class CDocTemplate;
    std::string title;
    std::string pathName;
    CDocTemplate *docTemplate = nullptr;
    bool modified = false;
    CTypedPtrList<CView> views;
};
