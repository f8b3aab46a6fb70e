// Main frame: bars made in their order, the selection-mode rule, options, help and printing.
#include "ui/MainFrm.h"

#include "doc/VorpelanDoc.h"
#include "fw/core/Messages.h"
#include "fw/dialogs/WaitCursor.h"
#include "glview/GLViewWidget.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/HelpWindow.h"
#include "ui/OptionsDlg.h"
#include "ui/ProgramResources.h"
#include "ui/TimelineBar.h"
#include "ui/TimelineStrip.h"
#include "ui/ToolRules.h"
#include "ui/ViewPrinter.h"
#include "ui/render/ConfigureRendererDlg.h"
#include "ui/render/RenderCommand.h"

#include <QComboBox>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

#include <iterator>

// Runs the main window: the constructor binds command ids to handlers, and OnCreate makes the bars
// and connects them to the MDI area. The frame stores no view or document pointer; handlers ask
// for the active one when they run and do without it when there is none. Each change of the active
// window refreshes the undo history, the timeline controls and the selection-mode box through
// separate connections. Printing works from a picture grabbed from the active view, not from a new
// rendering.
FW_IMPLEMENT_DYNAMIC(CMainFrm, CMDIFrameWnd)

namespace {

// Status-bar panes: the message pane, then the lock indicators.
const unsigned indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

constexpr const char *kTimelineTitle = "Timeline";

} // namespace

// Only binds handlers; no bar exists yet. The lambdas run later and read members at that time,
// which is why those for the timeline test timelineDock, null until OnCreate has made it.
CMainFrm::CMainFrm() {
    ui::LoadProgramResources();
    OnCommand(ID_TOOLS_OPTIONS, [this] { OnToolsOptions(); });
    for (unsigned id : {ID_HELP_FINDER, ID_DEFAULT_HELP, ID_HELP, ID_CONTEXT_HELP})
        OnCommand(id, [this] { OnHelp(); });
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    OnCommand(ID_EDIT_UNDO_HISTORY, [this] { OnEditUndoHistory(); });
    OnCommand(ID_TOOLS_RENDER, [this] {
        if (CEditorView *view = GetActiveEditorView())
            render::RenderFromView(*view, GetWindow());
    });
    OnCommand(ID_TOOLS_CONFIGURE_RENDERER, [this] { ConfigureRenderer(GetWindow()); });
    // These commands work on the active editor view or its document, so they are greyed without
    // one. The handlers still check for themselves, as they can also be called directly.
    for (unsigned id :
         {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_EDIT_UNDO_HISTORY, ID_TOOLS_RENDER})
        OnUpdateCommandUI(id, [this](CCmdUI &ui) { ui.Enable(GetActiveEditorView() != nullptr); });
    OnCommand(ID_VIEW_TIMELINE, [this] {
        if (timelineDock)
            timelineDock->setVisible(!timelineDock->isVisible());
    });
    OnUpdateCommandUI(ID_VIEW_TIMELINE, [this](CCmdUI &ui) {
        ui.Enable(timelineDock != nullptr);
        ui.SetCheck(timelineDock && timelineDock->isVisible() ? 1 : 0);
    });
}

// The listener goes before timelineBar because its callback, SyncTimeline, dereferences that bar.
// The two windows are held by QPointer, which turns null if Qt has already destroyed them with
// their parent, and deleting null does nothing.
CMainFrm::~CMainFrm() {
    activeTimeline.reset();
    timelineBar.reset();
    delete undoHistoryWindow.data();
    delete helpWindow.data();
}

std::int32_t CMainFrm::PreCreateWindow(CreateStruct &cs) {
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return 0;
    // Exactly these bits: without the add-to-title flag the caption stays the application title.
    cs.style = kWsOverlappedWindow | kWsMaximize;
    return 1;
}

// The order matters. The timeline bar is built on dialogBar, so that comes first; SyncTimeline
// uses both the bar and the strip, so they exist before the connection that calls it; and the
// rebar takes in the widgets of three finished bars. A failure at any bar returns -1 at once.
std::int32_t CMainFrm::OnCreate() {
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    GetWindow()->setWindowIcon(QIcon(QString::fromUtf8(ui::kMainIconPath)));

    // Both toolbars carry the standard toolbar id, so the View menu's toggle shows and hides both.
    if (!fileToolBar.Create(this, ID_VIEW_TOOLBAR) || !fileToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!toolsToolBar.Create(this, ID_VIEW_TOOLBAR) || !toolsToolBar.LoadToolBar(IDR_TOOLS))
        return -1;
    // Tools form one radio-like group and axis locks another; the update handlers tick them.
    for (int i = 0; i < toolsToolBar.GetCount(); ++i)
        if (toolsToolBar.GetButtonStyle(i) != kTbbsSeparator)
            toolsToolBar.SetButtonStyle(i, kTbbsCheckGroup);

    if (!dialogBar.Create(this, IDR_MAINFRAME, kCbrsAlignTop, IDW_DIALOGBAR))
        return -1;
    // The Undo History follows whichever document window becomes active.
    QObject::connect(GetMDIArea(), &QMdiArea::subWindowActivated, GetWindow(),
                     [this](QMdiSubWindow *) { FollowActiveDocument(); });
    // Both timeline controls get a function instead of a document, so they can ask again whenever
    // the active document has changed.
    timelineBar = std::make_unique<CTimelineBar>(dialogBar, [] { return CVorpelanDoc::GetActiveDocument(); });
    timelineStrip = new CTimelineStrip([] { return CVorpelanDoc::GetActiveDocument(); },
                                       [this](unsigned id) { return ExecuteCommand(id); });
    timelineDock = new QDockWidget(QString::fromUtf8(kTimelineTitle), GetWindow());
    timelineDock->setObjectName(QStringLiteral("timeline"));
    timelineDock->setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);
    // The strip is made without a parent; setWidget hands it to the dock, which belongs to the
    // main window.
    timelineDock->setWidget(timelineStrip);
    GetWindow()->addDockWidget(Qt::BottomDockWidgetArea, timelineDock);
    // The bars hear of the active document's timeline only; another window's document takes its place.
    QObject::connect(GetMDIArea(), &QMdiArea::subWindowActivated, GetWindow(), [this](QMdiSubWindow *) {
        CVorpelanDoc *active = CVorpelanDoc::GetActiveDocument();
        // Assigning replaces the listener of the document that was active before. Without a
        // document it becomes null, and the sync below still runs so that the controls do not keep
        // showing the old timeline.
        activeTimeline = active ? active->timeline.Listen([this] { SyncTimeline(); }) : nullptr;
        SyncTimeline();
    });
    // Each view has its own selection mode: the box shows the one of the view being worked in.
    QObject::connect(GetMDIArea(), &QMdiArea::subWindowActivated, GetWindow(),
                     [this](QMdiSubWindow *) { ShowActiveSelectionMode(); });

    QComboBox *combo = dialogBar.SelectionModeCombo();
    combo->setCurrentIndex(0);
    // The user's choice only: setting the item from code changes no view.
    QObject::connect(combo, &QComboBox::activated, combo, [this](int) { OnSelectionModeChanged(); });

    if (!reBar.Create(this, kRbsBandBorders, IDW_REBAR))
        return -1;
    for (QWidget *bar : {static_cast<QWidget *>(fileToolBar.GetToolBar()),
                         static_cast<QWidget *>(toolsToolBar.GetToolBar()), dialogBar.GetWidget()})
        if (!reBar.AddBar(bar, kRbbsGripperAlways | kRbbsFixedBmp))
            return -1;

    if (!statusBar.Create(this, ID_VIEW_STATUS_BAR) ||
        !statusBar.SetIndicators(indicators, static_cast<int>(std::size(indicators))))
        return -1;

    // The flags are added to the style each bar already has, so the bits set at creation stay.
    for (CToolBar *bar : {&fileToolBar, &toolsToolBar})
        bar->SetBarStyle(bar->GetBarStyle() | kCbrsTooltips | kCbrsFlyBy);
    return 0;
}

// Needs timelineBar and timelineStrip, so it must not run before OnCreate has made them. The strip
// is only marked for repainting, and Qt paints it later from the event loop.
void CMainFrm::SyncTimeline() {
    timelineBar->Sync();
    timelineStrip->update();
}

// The cast relies on the lookup returning only views of the CEditorView runtime class. Null passes
// through it unchanged, so callers must test the result.
CEditorView *CMainFrm::GetActiveEditorView() {
    return static_cast<CEditorView *>(fw::ActiveViewOfKind(this, FW_RUNTIME_CLASS(CEditorView)));
}

void CMainFrm::OnSelectionModeChanged() {
    QComboBox *combo = dialogBar.SelectionModeCombo();
    scene::SelectionMode mode;
    if (!combo || !SelectionModeForItem(combo->currentIndex(), mode))
        return;
    CEditorView *view = GetActiveEditorView();
    if (!view)
        return;
    // The mode is stored first because the rules and the picture depend on it, and rendering comes
    // last so that it shows what the rules have settled.
    view->editContext.selectionMode = mode;
    view->ApplyModeRules();
    view->Render();
}

void CMainFrm::ShowActiveSelectionMode(CEditorView *view) {
    QComboBox *combo = dialogBar.SelectionModeCombo();
    if (!view)
        view = GetActiveEditorView();
    // The mode's enum value is used as the item index, so the combo's items must stay in the order
    // of scene::SelectionMode. Without a view the box keeps its last item.
    if (combo && view)
        combo->setCurrentIndex(static_cast<int>(view->editContext.selectionMode));
}

void CMainFrm::OnToolsOptions() {
    COptionsDlg dialog(GetWindow());
    // The animation properties are the active document's.
    CEditorView *view = GetActiveEditorView();
    // The dialog opens without a document too; the animation fields then keep their defaults, and
    // OK changes no timeline from here.
    CVorpelanDoc *doc = view ? view->GetDocument() : nullptr;
    if (doc) {
        dialog.hasAnimation = true;
        dialog.loop = doc->timeline.animation.loop;
        dialog.rate = doc->timeline.animation.rate;
        dialog.loopEffect = doc->timeline.LoopEffectText();
    }
    if (dialog.DoModal() == fw::kIdOk && doc)
        doc->timeline.SetLoopAndRate(dialog.loop, dialog.rate);
}

void CMainFrm::OnHelp() {
    // Made at first use and kept, since its Close button only hides it. Should Qt destroy it, the
    // QPointer turns null and the next call makes a new one.
    if (!helpWindow)
        helpWindow = new CHelpWindow(GetWindow());
    helpWindow->ShowHelp();
}

void CMainFrm::OnEditUndoHistory() {
    if (!undoHistoryWindow)
        undoHistoryWindow = new CUndoHistoryWindow(GetWindow());
    // FollowActiveDocument does nothing until the window exists, so it is called after the
    // creation, and before showing so that the window opens on the right stack.
    FollowActiveDocument();
    undoHistoryWindow->ShowHistory();
}

void CMainFrm::FollowActiveDocument() {
    if (!undoHistoryWindow)
        return;
    CVorpelanDoc *doc = CVorpelanDoc::GetActiveDocument();
    undoHistoryWindow->SetStack(doc ? &doc->undoStack : nullptr);
}

QImage CMainFrm::ActivePicture() {
    CEditorView *view = GetActiveEditorView();
    // A view whose widget is not a CGLViewWidget counts as no view. Both cases give a null image,
    // which the print handlers take as nothing to print.
    auto *widget = view ? qobject_cast<CGLViewWidget *>(view->GetWidget()) : nullptr;
    if (!widget)
        return QImage();
    // The kept framebuffer: the picture as the view last rendered it, opaque as on screen.
    return widget->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void CMainFrm::OnFilePrint() {
    // The picture is taken before the dialog opens, so what is printed is the view as it was when
    // the command was given.
    const QImage picture = ActivePicture();
    if (picture.isNull())
        return;
    QPrintDialog dialog(&ui::SharedPrinter(), GetWindow());
    {
        // The braces end the pause before printing starts, and leaving by the return on Cancel
        // ends it as well.
        fw::WaitCursorPause pause;
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (!ui::PrintPicture(ui::SharedPrinter(), picture))
        fw::MessageBoxById(IDS_PRINT_FAILED);
}

// Skips the dialog and uses the shared printer, so choices made earlier in the print dialog still
// apply. Having no picture is passed over in silence; only a failed print brings a message.
void CMainFrm::OnFilePrintDirect() {
    const QImage picture = ActivePicture();
    if (!picture.isNull() && !ui::PrintPicture(ui::SharedPrinter(), picture))
        fw::MessageBoxById(IDS_PRINT_FAILED);
}

void CMainFrm::OnFilePrintPreview() {
    const QImage picture = ActivePicture();
    if (picture.isNull())
        return;
    QPrintPreviewDialog preview(&ui::SharedPrinter(), GetWindow());
    // The preview can ask for its pages again, for instance after a change of paper or
    // orientation, and each time the same picture is drawn. Capturing it by reference works
    // because it is declared before the preview and outlives it.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&picture](QPrinter *printer) { ui::PrintPicture(*printer, picture); });
    fw::WaitCursorPause pause;
    preview.exec();
}
