// Document templates: document strings, dynamic creation of document, frame and view, open/new.
#include "fw/docview/DocTemplate.h"

#include "fw/core/Messages.h"
#include "fw/core/StringTable.h"
#include "fw/docview/Document.h"
#include "fw/docview/MDIChild.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/ResourceTables.h"
#include "fw/docview/View.h"
#include "fw/docview/WinApp.h"
#include "res/ResourceIds.h"

#include <algorithm>

// A template turns run-time classes into a working set of document, frame and view.
// OpenDocumentFile drives the sequence: create and register the document, load a frame around it,
// fill the document, then run the views' first update and show the frame. The documents list and
// each document's docTemplate pointer mirror each other, and AddDocument and RemoveDocument change
// both together.
FW_IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
FW_IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(unsigned id, const CRuntimeClass *docClass, const CRuntimeClass *frame,
                           const CRuntimeClass *view)
    : resourceId(id), documentClass(docClass), frameClass(frame), viewClass(view) {
    std::string strings = fw::LoadString(resourceId);
    std::size_t start = 0;
    // "A\nB" fills fields 0 and 1: the last field ends at size 3, start becomes 4 and the loop
    // stops, leaving the other fields empty.
    for (int index = 0; index < kDocStringCount && start <= strings.size(); ++index) {
        std::size_t end = strings.find('\n', start);
        if (end == std::string::npos)
            end = strings.size();
        docStrings[index] = strings.substr(start, end - start);
        start = end + 1;
    }
}

CDocTemplate::~CDocTemplate() {
    // Documents still listed would otherwise keep a pointer to a destroyed template.
    for (CDocument *doc : documents)
        doc->docTemplate = nullptr;
}

bool CDocTemplate::GetDocString(std::string &text, DocStringIndex index) const {
    text.clear();
    if (index < 0 || index >= kDocStringCount)
        return false;
    text = docStrings[index];
    return !text.empty();
}

const res::MenuTable *CDocTemplate::GetMenu() const { return fw::FindMenu(resourceId); }

std::string CDocTemplate::GetFilterPair() const {
    std::string name, ext;
    if (!GetDocString(name, filterName) || !GetDocString(ext, filterExt))
        return std::string();
    // Name "Clips" with extension ".ani" gives "Clips|*.ani|"; the star goes before the dot that
    // the extension already holds.
    return name + "|*" + ext + "|";
}

CDocument *CDocTemplate::CreateNewDocument() {
    auto *doc = CreateObjectOfKind<CDocument>(documentClass);
    if (!doc)
        return nullptr;
    AddDocument(doc);
    return doc;
}

CMDIChildWnd *CDocTemplate::CreateNewFrame(CDocument *doc, CMDIChildWnd *other) {
    CMDIFrameWnd *main = mainFrame ? mainFrame : fw::GetMainWnd();
    auto *frame = main ? CreateObjectOfKind<CMDIChildWnd>(frameClass) : nullptr;
    if (!frame)
        return nullptr;
    // The context carries the view class and document into LoadFrame, along with the view and
    // frame the new one is modelled on, if other is given.
    CCreateContext context;
    context.newViewClass = viewClass;
    context.currentDoc = doc;
    context.newDocTemplate = this;
    context.lastView = other ? other->GetActiveView() : nullptr;
    context.currentFrame = other;
    if (!frame->LoadFrame(resourceId, main, &context)) {
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

// The order matters: an active view is chosen first, then the views in this frame get their
// initial update, and only then is the frame activated and titled. Views of the same document in
// other frames are left alone.
void CDocTemplate::InitialUpdateFrame(CMDIChildWnd *frame, CDocument *doc, bool makeVisible) {
    if (!frame)
        return;
    if (!frame->GetActiveView() && doc)
        for (CView *view : doc->GetViews())
            if (view->GetParentFrame() == frame) {
                frame->SetActiveView(view, false);
                break;
            }
    // Walks a copy, since OnInitialUpdate may change the document's own view list.
    if (doc)
        for (CView *view : std::vector<CView *>(doc->GetViews().begin(), doc->GetViews().end()))
            if (view->GetParentFrame() == frame)
                view->OnInitialUpdate();
    if (makeVisible)
        frame->ActivateFrame();
    frame->OnUpdateFrameTitle();
}

void CDocTemplate::AddDocument(CDocument *doc) {
    if (!doc || std::find(documents.begin(), documents.end(), doc) != documents.end())
        return;
    // A document belongs to one template at a time, so it leaves the old list before it joins this
    // one.
    if (doc->docTemplate)
        doc->docTemplate->RemoveDocument(doc);
    documents.push_back(doc);
    doc->docTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument *doc) {
    auto it = std::find(documents.begin(), documents.end(), doc);
    if (it == documents.end())
        return;
    documents.erase(it);
    doc->docTemplate = nullptr;
}

std::int32_t CDocTemplate::SaveAllModified() {
    // The first refusal ends the round with 0, and the documents after it are not asked.
    for (CDocument *doc : std::vector<CDocument *>(documents))
        if (!doc->SaveModified())
            return 0;
    return 1;
}

void CDocTemplate::CloseAllDocuments() {
    // Closing may take a document off the list through RemoveDocument, which would upset a loop
    // over the list itself.
    for (CDocument *doc : std::vector<CDocument *>(documents))
        doc->OnCloseDocument();
}

CDocument *CMultiDocTemplate::OpenDocumentFile(const std::string &path, bool makeVisible) {
    CDocument *doc = CreateNewDocument();
    if (!doc) {
        fw::MessageBoxById(IDP_FAILED_TO_CREATE_DOC, fw::kMbOk | fw::kMbIconWarning);
        return nullptr;
    }
    // Kept alive while its frame is made, whatever happens to the frame.
    bool autoDelete = doc->autoDelete;
    // A frame that fails to load is destroyed inside CreateNewFrame; with autoDelete on, the
    // document could go with it, and the delete below would hit it a second time.
    doc->autoDelete = false;
    CMDIChildWnd *frame = CreateNewFrame(doc, nullptr);
    doc->autoDelete = autoDelete;
    if (!frame) {
        fw::MessageBoxById(IDP_FAILED_TO_CREATE_DOC, fw::kMbOk | fw::kMbIconWarning);
        delete doc;
        return nullptr;
    }
    if (path.empty()) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            frame->DestroyWindow(); // takes the document with its last view
            return nullptr;
        }
        // Counted only on success, so a new document that fails leaves its number to the next:
        // with a count of 2, "ani3" is tried again.
        ++untitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        doc->SetPathName(path);
    }
    // Comes last, so the views' first update finds the document already filled.
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument *doc) {
    std::string base;
    if (!GetDocString(base, docName))
        base = fw::LoadString(IDS_UNTITLED);
    doc->SetTitle(base + std::to_string(untitledCount + 1));
}
