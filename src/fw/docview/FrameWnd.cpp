// Frame base: which view is active, and telling views when that changes.
#include "fw/docview/FrameWnd.h"

#include "fw/docview/View.h"

// Remembers a frame's active view, tells the views when it changes, and derives the active
// document from it.
FW_IMPLEMENT_DYNAMIC(CFrameWnd, CCmdTarget)

void CFrameWnd::SetActiveView(CView *view, bool notify) {
    CView *previous = activeView;
    if (view == previous)
        return;
    // Stored before the calls below, so a view that asks the frame while being notified already
    // gets the new one. The old view hears first.
    activeView = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(false, view, previous);
    if (view)
        view->OnActivateView(true, view, previous);
}

CDocument *CFrameWnd::GetActiveDocument() const {
    CView *view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

namespace fw {

CView *ActiveViewOfKind(CFrameWnd *frame, const CRuntimeClass *kind) {
    CFrameWnd *active = frame ? frame->GetActiveFrame() : nullptr;
    CView *view = active ? active->GetActiveView() : nullptr;
    return view && view->IsKindOf(kind) ? view : nullptr;
}

} // namespace fw
