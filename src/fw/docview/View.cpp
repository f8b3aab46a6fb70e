// View basics: binding to document and frame, the widget's lifetime, routing to the document.
#include "fw/docview/View.h"

#include "fw/docview/Document.h"
#include "fw/docview/MDIChild.h"

#include <QPointer>
#include <QWidget>

FW_IMPLEMENT_DYNAMIC(CView, CCmdTarget)

// The widget may be destroyed by Qt (with its window) before the view: a guarded link.
struct CView::WidgetLink {
    QPointer<QWidget> widget;
};

CView::CView() : widget(new WidgetLink) {}

CView::~CView() {
    if (parentFrame && parentFrame->GetActiveView() == this)
        parentFrame->SetActiveView(nullptr, false);
    if (document)
        document->RemoveView(this);
    delete widget->widget.data();
    delete widget;
}

QWidget *CView::GetWidget() const { return widget->widget.data(); }

QWidget *CView::CreateViewWidget(QWidget *parent) { return new QWidget(parent); }

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView *, long, CObject *) {
    if (QWidget *w = GetWidget())
        w->update();
}

void CView::OnActivateView(bool activate, CView *activateView, CView *) {
    if (activate && activateView == this)
        if (QWidget *w = GetWidget())
            w->setFocus(Qt::OtherFocusReason);
}

bool CView::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) {
    if (HandleOwn(id, request, ui))
        return true;
    return document && document->OnCmdMsg(id, request, ui);
}

std::int32_t CView::Create(CDocument *doc, CMDIChildWnd *frame, QWidget *parent) {
    parentFrame = frame;
    QWidget *w = CreateViewWidget(parent);
    if (!w)
        return 0;
    widget->widget = w;
    if (doc)
        doc->AddView(this);
    return 1;
}
