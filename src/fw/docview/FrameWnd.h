// Frame window base: the active view and document, creation parameters shared by the frames.
#pragma once

#include "fw/docview/CmdTarget.h"

#include <cstdint>

class QWidget;
class CDocument;
class CView;
class CDocTemplate;
class CMDIChildWnd;

// Window style bits the frames understand.
constexpr std::uint32_t kWsOverlappedWindow = 0x00CF0000u; // caption, system menu, sizing border, boxes
constexpr std::uint32_t kWsMaximize = 0x01000000u;
constexpr std::uint32_t kFwsAddToTitle = 0x00008000u; // the active document's title joins the caption

// Creation parameters a frame's PreCreateWindow may change; -1 leaves a value to the framework.
struct CreateStruct {
    std::uint32_t style = kWsOverlappedWindow | kFwsAddToTitle;
    int x = -1;
    int y = -1;
    int cx = -1;
    int cy = -1;
};

// What a new frame needs to make its view.
struct CCreateContext {
    const CRuntimeClass *newViewClass = nullptr;
    CDocument *currentDoc = nullptr;
    CDocTemplate *newDocTemplate = nullptr;
    CView *lastView = nullptr;
    CMDIChildWnd *currentFrame = nullptr;
};

class CFrameWnd : public CCmdTarget {
    FW_DECLARE_DYNAMIC(CFrameWnd)
public:
    // The view that receives commands first; none for a frame without views.
    virtual CView *GetActiveView() const { return activeView; }
    // Makes view the active one, telling the old and new views (OnActivateView) when notify is set.
    virtual void SetActiveView(CView *view, bool notify = true);
    // The active view's document.
    virtual CDocument *GetActiveDocument() const;
    // The frame whose view is active: the frame itself here, the active child for the main frame.
    virtual CFrameWnd *GetActiveFrame() { return this; }
    // The frame's top-level Qt widget; null before the frame is made.
    virtual QWidget *GetWidget() const = 0;

protected:
    CView *activeView = nullptr;
};

namespace fw {

// The active view of frame's active frame when it is of kind (or derived from it); null otherwise,
// and for a null frame.
CView *ActiveViewOfKind(CFrameWnd *frame, const CRuntimeClass *kind);

} // namespace fw
