// Child frames: the subwindow, its views, activation, caption and the close protocol.
#include "fw/docview/MDIChild.h"

#include "fw/docview/Document.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/ResourceTables.h"
#include "fw/docview/View.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <vector>

// Runs one child window of the main frame and owns the views inside it. LoadFrame builds the
// subwindow, and OnCreate fills it through CreateView. The close box leads to OnClose, which asks
// the document and then closes either the whole document or just this frame. Both ways lead to
// DestroyWindow, which deletes the object, so a frame must be created with new and not used after
// a close. Captions are worked out for all frames of a document together, because their numbers
// depend on one another.
FW_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

namespace {

// After the title of a document with unsaved changes.
const char *const kModifiedMark = "*";

// Hands the close box to the frame, which decides (the document may want saving first).
class ChildSubWindow : public QMdiSubWindow {
public:
    explicit ChildSubWindow(CMDIChildWnd *owner) : owner(owner) {}
    void Detach() { owner = nullptr; }

protected:
    void closeEvent(QCloseEvent *event) override {
        // Ignored first, so Qt leaves the subwindow alone; OnClose may delete the frame, whose
        // destructor then removes the subwindow itself.
        event->ignore();
        if (owner)
            owner->OnClose();
    }

private:
    CMDIChildWnd *owner;
};

} // namespace

struct CMDIChildWnd::Window {
    // Becomes null by itself if Qt deletes the subwindow first, for example together with the MDI
    // area.
    QPointer<ChildSubWindow> subWindow;
    std::vector<CView *> views; // owned
    bool tearingDown = false;
};

CMDIChildWnd::CMDIChildWnd() : window(new Window) {}

CMDIChildWnd::~CMDIChildWnd() {
    window->tearingDown = true;
    SetActiveView(nullptr, false);
    if (mdiFrame)
        mdiFrame->OnChildDestroyed(this);
    // Deleting the views detaches them; a document left without views closes itself.
    std::vector<CView *> views;
    // Emptied before the deletes: removing a view can renumber the document's frames, and a title
    // update that comes back here must not find a deleted view.
    views.swap(window->views);
    for (CView *view : views)
        delete view;
    if (ChildSubWindow *sub = window->subWindow.data()) {
        // A close event that arrives before the deferred delete must no longer reach this frame.
        sub->Detach();
        if (QMdiArea *area = sub->mdiArea())
            area->removeSubWindow(sub);
        sub->hide();
        // Later: this may run inside the subwindow's own close event.
        sub->deleteLater();
    }
    if (mdiFrame)
        mdiFrame->OnChildActivated(nullptr);
    window.reset();
}

std::int32_t CMDIChildWnd::LoadFrame(unsigned id, CMDIFrameWnd *mainFrame, CCreateContext *context) {
    resourceId = id;
    if (!mainFrame || !mainFrame->GetMDIArea() || window->subWindow)
        return 0;
    CreateStruct cs;
    if (!PreCreateWindow(cs))
        return 0;
    // Set only after the refusals above, so the destructor does not report to a main frame a child
    // it was not told about.
    mdiFrame = mainFrame;
    auto *sub = new ChildSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    window->subWindow = sub;
    mainFrame->GetMDIArea()->addSubWindow(sub);
    // Size and position each apply only as a pair: cx 400 with cy -1 leaves the size to Qt.
    if (cs.cx > 0 && cs.cy > 0)
        sub->resize(cs.cx, cs.cy);
    if (cs.x >= 0 && cs.y >= 0)
        sub->move(cs.x, cs.y);
    mainFrame->OnChildCreated(this);
    // On failure the subwindow stays in the area until this frame is destroyed.
    return OnCreate(context) == -1 ? 0 : 1;
}

std::int32_t CMDIChildWnd::PreCreateWindow(CreateStruct &) { return 1; }

std::int32_t CMDIChildWnd::OnCreate(CCreateContext *context) {
    if (context && context->newViewClass && !CreateView(context))
        return -1;
    return 0;
}

CView *CMDIChildWnd::CreateView(CCreateContext *context) {
    if (!context || !context->newViewClass || !window->subWindow)
        return nullptr;
    auto *view = CreateObjectOfKind<CView>(context->newViewClass);
    if (!view)
        return nullptr;
    if (!view->Create(context->currentDoc, this, window->subWindow)) {
        delete view;
        return nullptr;
    }
    window->views.push_back(view);
    window->subWindow->setWidget(view->GetWidget());
    return view;
}

const res::MenuTable *CMDIChildWnd::GetMenuTable() const { return fw::FindMenu(resourceId); }

QMdiSubWindow *CMDIChildWnd::GetSubWindow() const { return window->subWindow.data(); }

QWidget *CMDIChildWnd::GetWidget() const { return window->subWindow.data(); }

void CMDIChildWnd::SetWindowSize(int width, int height) {
    if (window->subWindow)
        window->subWindow->resize(width, height);
}

void CMDIChildWnd::ActivateFrame() {
    QMdiSubWindow *sub = window->subWindow.data();
    if (!sub)
        return;
    sub->show();
    MDIActivate();
    if (activeView && activeView->GetWidget())
        activeView->GetWidget()->setFocus(Qt::OtherFocusReason);
}

void CMDIChildWnd::MDIActivate() {
    QMdiSubWindow *sub = window->subWindow.data();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    if (mdiFrame)
        mdiFrame->OnChildActivated(this);
}

void CMDIChildWnd::OnClose() {
    CDocument *doc = GetActiveDocument();
    // The frame may have views but no active one; the first view's document then stands in.
    if (!doc && !window->views.empty())
        doc = window->views.front()->GetDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    if (doc && doc->autoDelete) {
        bool onlyFrame = true;
        // A view in another frame, or in none, keeps the document open, and just this frame goes.
        for (CView *view : doc->GetViews())
            if (view->GetParentFrame() != this)
                onlyFrame = false;
        if (onlyFrame) {
            doc->OnCloseDocument(); // closes this frame too
            return;
        }
    }
    DestroyWindow();
}

void CMDIChildWnd::DestroyWindow() {
    // The destructor's own work can lead back here, and a second delete must not start.
    if (!window->tearingDown)
        delete this;
}

void CMDIChildWnd::OnUpdateFrameTitle() {
    CDocument *doc = GetActiveDocument();
    if (!doc && !window->views.empty())
        doc = window->views.front()->GetDocument();
    if (!doc) {
        ApplyTitle();
        return;
    }
    // Every frame of the document is numbered once there are several.
    std::vector<CMDIChildWnd *> frames;
    for (CView *view : doc->GetViews())
        if (view->GetParentFrame() && std::find(frames.begin(), frames.end(), view->GetParentFrame()) == frames.end())
            frames.push_back(view->GetParentFrame());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Numbers follow the order of the views: three frames get 1, 2 and 3, and when two of them
        // close the one left gets 0 and loses its suffix.
        frames[i]->windowNumber = frames.size() > 1 ? static_cast<int>(i) + 1 : 0;
        frames[i]->ApplyTitle();
    }
    if (mdiFrame)
        mdiFrame->OnUpdateFrameTitle();
}

void CMDIChildWnd::ApplyTitle() {
    QMdiSubWindow *sub = window->subWindow.data();
    if (!sub)
        return;
    CDocument *doc = GetActiveDocument();
    if (!doc && !window->views.empty())
        doc = window->views.front()->GetDocument();
    std::string title = doc ? doc->GetTitle() : std::string();
    // The number goes before the mark: the second window of a modified Plan reads Plan:2*.
    if (windowNumber > 0)
        title += ":" + std::to_string(windowNumber);
    // Unsaved changes show, as the save prompt at close will ask for them.
    if (doc && doc->IsModified())
        title += kModifiedMark;
    sub->setWindowTitle(QString::fromStdString(title));
}

void CMDIChildWnd::OnMDIActivate(bool activate) {
    // The same view is passed twice because the active view inside the frame stays the same; what
    // changes is the frame's own place.
    if (activeView)
        activeView->OnActivateView(activate, activeView, activeView);
}

bool CMDIChildWnd::OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) {
    if (activeView && activeView->OnCmdMsg(id, request, ui))
        return true;
    return HandleOwn(id, request, ui);
}
