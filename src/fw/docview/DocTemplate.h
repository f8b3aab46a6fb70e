// Document templates: make documents, child frames and views from their run-time classes.
#pragma once

#include "fw/docview/CmdTarget.h"

#include <cstdint>
#include <string>
#include <vector>

class CDocument;
class CMDIChildWnd;
class CMDIFrameWnd;
namespace res {
struct MenuTable;
}

class CDocTemplate : public CCmdTarget {
    FW_DECLARE_DYNAMIC(CDocTemplate)
public:
    // Fields of the template's string (string resourceId), separated by "\n".
    enum DocStringIndex {
        windowTitle = 0,
        docName,        // base name of new documents ("ani" gives "ani1", "ani2", ...)
        fileNewName,    // offered when several types exist
        filterName,     // file-dialog filter name
        filterExt,      // extension with its dot
        regFileTypeId,  // type id for the system's file-type registry
        regFileTypeName // readable type name
    };
    static constexpr int kDocStringCount = 7;

    CDocTemplate(unsigned resourceId, const CRuntimeClass *documentClass, const CRuntimeClass *frameClass,
                 const CRuntimeClass *viewClass);
    // Closes no documents: the application closes them before it destroys its templates.
    ~CDocTemplate() override;

    unsigned GetResourceId() const { return resourceId; }
    // Answers false (and empty text) for an empty field or an index out of range.
    bool GetDocString(std::string &text, DocStringIndex index) const;
    // The template's document menu (menu resourceId), or none.
    const res::MenuTable *GetMenu() const;
    // "Filter name|*.ext|" for the file dialogs; empty without a filter.
    std::string GetFilterPair() const;

    // Creation steps; none when the class cannot be created.
    virtual CDocument *CreateNewDocument();
    virtual CMDIChildWnd *CreateNewFrame(CDocument *doc, CMDIChildWnd *other);
    // Shows frame, activates it and calls OnInitialUpdate of its views.
    virtual void InitialUpdateFrame(CMDIChildWnd *frame, CDocument *doc, bool makeVisible = true);
    // Empty path: a new document (OnNewDocument, titled and numbered); else opens path.
    virtual CDocument *OpenDocumentFile(const std::string &path, bool makeVisible = true) = 0;
    // "ani1", "ani2", ...: the base name and the next number.
    virtual void SetDefaultTitle(CDocument *doc) = 0;

    void AddDocument(CDocument *doc);
    void RemoveDocument(CDocument *doc);
    const std::vector<CDocument *> &GetDocuments() const { return documents; }
    // Asks every modified document; 0 when one answer was Cancel.
    std::int32_t SaveAllModified();
    void CloseAllDocuments();

    // The main frame new frames go into; the application's main window by default.
    CMDIFrameWnd *mainFrame = nullptr;

protected:
    unsigned resourceId;
    const CRuntimeClass *documentClass;
    const CRuntimeClass *frameClass;
    const CRuntimeClass *viewClass;
    std::string docStrings[kDocStringCount];
    std::vector<CDocument *> documents;
};

class CMultiDocTemplate : public CDocTemplate {
    FW_DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;

    CDocument *OpenDocumentFile(const std::string &path, bool makeVisible = true) override;
    void SetDefaultTitle(CDocument *doc) override;

private:
    int untitledCount = 0;
};
