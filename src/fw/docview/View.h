// View: a window onto a document, created by the document template inside a child frame.
#pragma once

#include "fw/docview/CmdTarget.h"

#include <cstdint>

class QWidget;
class CDocument;
class CMDIChildWnd;

class CView : public CCmdTarget {
    FW_DECLARE_DYNAMIC(CView)
public:
    CView();
    // Detaches from the document and destroys the widget if it still exists.
    ~CView() override;

    CDocument *GetDocument() const { return document; }
    CMDIChildWnd *GetParentFrame() const { return parentFrame; }
    QWidget *GetWidget() const;

    // Makes the view's window; the default is a plain QWidget. Called once by the frame.
    virtual QWidget *CreateViewWidget(QWidget *parent);
    // After the frame is made: the default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed; the default repaints the widget.
    virtual void OnUpdate(CView *sender, long hint, CObject *hintObject);
    // activate: this view gains (true) or loses (false) the active place in its frame.
    virtual void OnActivateView(bool activate, CView *activateView, CView *deactiveView);

    // Own table, then the document's.
    bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) override;

    // Binds the view to its document and frame and makes its widget (used by the frame).
    std::int32_t Create(CDocument *doc, CMDIChildWnd *frame, QWidget *parent);

private:
    friend class CDocument;
    CDocument *document = nullptr;
    CMDIChildWnd *parentFrame = nullptr;
    struct WidgetLink;
    WidgetLink *widget;
};
