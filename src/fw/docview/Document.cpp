// Document protocol: views, modified flag, new/open/save/close and the save prompt on close.
#include "fw/docview/Document.h"

#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/core/Text.h"
#include "fw/docview/DocTemplate.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/View.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <filesystem>
#include <vector>

// Keeps the list of views that show one document and takes the document through new, open, save
// and close. A save runs from DoFileSave through DoSave, which settles the file name, to
// OnSaveDocument, which writes through Serialize. Closing can start at either end: OnCloseDocument
// destroys the frames, while RemoveView of the last view calls OnCloseDocument. With autoDelete
// set, both can end with the document deleting itself, so a caller must not touch it afterwards.
FW_IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace {

// The prompt's "%1" replaced by name.
std::string PromptWithName(unsigned stringId, const std::string &name) {
    return fw::FillPlaceholders(fw::LoadString(stringId), {name});
}

} // namespace

CDocument::CDocument() {
    OnCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
}

CDocument::~CDocument() {
    // Views that outlive the document lose their pointer to it. This is done directly, because
    // RemoveView would call OnCloseDocument at the last view and start a second delete.
    for (CView *view : views)
        view->document = nullptr;
    views.RemoveAll();
    if (docTemplate)
        docTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(const std::string &newTitle) {
    title = newTitle;
    for (CView *view : views)
        if (view->GetParentFrame())
            view->GetParentFrame()->OnUpdateFrameTitle();
}

void CDocument::SetModifiedFlag(bool isModified) {
    if (modified == isModified)
        return;
    modified = isModified;
    for (CView *view : views)
        if (view->GetParentFrame())
            view->GetParentFrame()->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const std::string &path, bool addToRecentList) {
    std::error_code error;
    // This works on the text of the path, so the file need not exist yet: with /work/a as the
    // current directory, ../b/plan.dat becomes /work/b/plan.dat and the title plan.dat.
    std::filesystem::path full = std::filesystem::absolute(path, error);
    pathName = error ? path : full.lexically_normal().string();
    SetTitle(std::filesystem::path(pathName).filename().string());
    if (addToRecentList && fw::GetApp())
        fw::GetApp()->AddToRecentFileList(pathName);
}

void CDocument::AddView(CView *view) {
    if (!view || view->document == this)
        return;
    // A view belongs to one document at a time. Taking the last view of an autoDelete document
    // closes and deletes that document.
    if (view->document)
        view->document->RemoveView(view);
    views.AddTail(view);
    view->document = this;
}

void CDocument::RemoveView(CView *view) {
    if (!view || view->document != this)
        return;
    views.Remove(view);
    view->document = nullptr;
    // A document lives as long as something shows it.
    if (views.IsEmpty()) {
        // The document may be gone when this call returns, hence the return right after it without
        // touching a member.
        if (autoDelete)
            OnCloseDocument();
        return;
    }
    // The remaining windows are numbered again.
    if (CMDIChildWnd *frame = views.GetHead()->GetParentFrame())
        frame->OnUpdateFrameTitle();
}

void CDocument::UpdateAllViews(CView *sender, long hint, CObject *hintObject) {
    // A copy: an update may close a view.
    std::vector<CView *> targets(views.begin(), views.end());
    for (CView *view : targets)
        if (view != sender)
            view->OnUpdate(sender, hint, hintObject);
}

std::int32_t CDocument::OnNewDocument() {
    DeleteContents();
    pathName.clear();
    SetModifiedFlag(false);
    return 1;
}

std::int32_t CDocument::OnOpenDocument(const std::string &path) {
    CArchive archive(path, CArchive::load);
    // The file is opened before DeleteContents, so a failure here leaves the present contents
    // untouched. Path and title are left to the caller.
    if (!archive.IsOpen()) {
        fw::MessageBox(PromptWithName(IDP_FAILED_TO_OPEN_DOC, path), fw::kMbOk | fw::kMbIconWarning);
        return 0;
    }
    DeleteContents();
    // Marked modified while loading, so a half-read document is never taken as clean.
    SetModifiedFlag(true);
    Serialize(archive);
    archive.Close();
    SetModifiedFlag(false);
    return 1;
}

std::int32_t CDocument::OnSaveDocument(const std::string &path) {
    CArchive archive(path, CArchive::store);
    if (archive.IsOpen())
        Serialize(archive);
    // A failing Close also counts as a failed save; a modified document then stays modified and is
    // asked about at close.
    if (!archive.IsOpen() || !archive.Close()) {
        fw::MessageBox(PromptWithName(IDP_FAILED_TO_SAVE_DOC, path), fw::kMbOk | fw::kMbIconWarning);
        return 0;
    }
    SetModifiedFlag(false);
    return 1;
}

void CDocument::OnCloseDocument() {
    // Closing the frames removes the views; the document must not delete itself meanwhile.
    bool deleteAfter = autoDelete;
    autoDelete = false;
    while (!views.IsEmpty()) {
        CView *view = views.GetHead();
        if (CMDIChildWnd *frame = view->GetParentFrame())
            frame->DestroyWindow();
        // Takes off a view that has no frame or that its frame left attached, as the loop would
        // not end otherwise. The pointer is compared before it is used, since the view may already
        // be deleted.
        if (!views.IsEmpty() && views.GetHead() == view)
            RemoveView(view);
    }
    autoDelete = deleteAfter;
    DeleteContents();
    if (autoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

std::int32_t CDocument::SaveModified() {
    if (!IsModified())
        return 1;
    std::string name = pathName.empty() ? title : pathName;
    int answer = fw::MessageBox(PromptWithName(IDP_ASK_TO_SAVE, name), fw::kMbYesNoCancel | fw::kMbIconWarning);
    if (answer == fw::kIdCancel)
        return 0;
    if (answer == fw::kIdYes)
        return DoFileSave();
    return 1;
}

std::int32_t CDocument::CanCloseFrame(CFrameWnd *frame) {
    for (CView *view : views)
        if (view->GetParentFrame() && view->GetParentFrame() != frame)
            return 1; // another window still shows the document
    return SaveModified();
}

std::int32_t CDocument::DoSave(const std::string &path, bool replace) {
    std::string newName = path;
    if (newName.empty()) {
        std::string proposal = pathName.empty() ? title : pathName;
        std::string ext;
        // Only a document without a path gets an extension, and only if its title has no dot: with
        // .txt, Notes becomes Notes.txt while v1.2 stays. The extension must bring its own dot.
        if (docTemplate && pathName.empty() && docTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
            proposal.find('.') == std::string::npos)
            proposal += ext;
        newName = fw::GetApp() ? fw::GetApp()->DoPromptFileName(false, docTemplate, proposal) : std::string();
        if (newName.empty())
            return 0;
    }
    if (!OnSaveDocument(newName))
        return 0;
    // Reached only after a successful write, so a failed save keeps the old name. With replace
    // false the path and title stay, and the file is a copy.
    if (replace)
        SetPathName(newName);
    return 1;
}

std::int32_t CDocument::DoFileSave() { return DoSave(pathName, true); }

void CDocument::OnFileClose() {
    if (!SaveModified())
        return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(std::string(), true); }

bool CDocument::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) {
    // File Close can delete this object inside HandleOwn, so no member may be used here after it
    // answers true.
    if (HandleOwn(id, request, ui))
        return true;
    return docTemplate && docTemplate->OnCmdMsg(id, request, ui);
}
