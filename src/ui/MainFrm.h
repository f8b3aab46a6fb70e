// CMainFrm: the main window with its menus, keys, two toolbars, dialog bar, rebar and status bar.
#pragma once

#include "doc/Timeline.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/StatusBar.h"
#include "fw/docview/ToolBar.h"
#include "ui/DialogBar.h"
#include "ui/HelpWindow.h"
#include "ui/ReBar.h"
#include "ui/UndoHistoryWindow.h"

#include <QPointer>

#include <memory>

#include <cstdint>

class CEditorView;
class CTimelineBar;
class CTimelineStrip;
class QDockWidget;
class QImage;

class CMainFrm : public CMDIFrameWnd {
    FW_DECLARE_DYNAMIC(CMainFrm)
public:
    CMainFrm();
    ~CMainFrm() override;

    // The window stays maximisable and maximised, and its caption keeps the application title.
    std::int32_t PreCreateWindow(CreateStruct &cs) override;
    // Makes the bars; -1 when one of them could not be made.
    std::int32_t OnCreate() override;

    // The active child frame's active view when it is an editor view; else none.
    CEditorView *GetActiveEditorView();

    // Selection change of the dialog bar's combo: the chosen mode goes to the active editor view.
    void OnSelectionModeChanged();
    // The mode box shows the active editor view's selection mode (the tools and locks follow it
    // through their update handlers), or view's, when it is the one being activated.
    void ShowActiveSelectionMode(CEditorView *view = nullptr);
    void OnToolsOptions();
    // "&Help Topics", F1 and Shift+F1: the help window.
    void OnHelp();
    CHelpWindow *GetHelpWindow() const { return helpWindow.data(); }
    // "Undo History": the active document's steps, following the active window from then on.
    void OnEditUndoHistory();
    CUndoHistoryWindow *GetUndoHistoryWindow() const { return undoHistoryWindow.data(); }
    // The timeline strip under the views, in its dock ("&View" > "T&imeline" shows and hides it).
    CTimelineStrip *GetTimelineStrip() const { return timelineStrip; }
    QDockWidget *GetTimelineDock() const { return timelineDock; }
    // Print (with the print dialog), print at once, and the print preview, of the active
    // editor view's current picture.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // Members in the framework's order.
    CStatusBar statusBar;
    CToolBar fileToolBar;
    CToolBar toolsToolBar;
    CReBar reBar;
    CDialogBar dialogBar;

private:
    // The dialog bar's slider, scroll bar and "Steps", following the active document.
    std::unique_ptr<CTimelineBar> timelineBar;
    // Listening to the active document's timeline.
    std::shared_ptr<doc::TimelineListener> activeTimeline;
    CTimelineStrip *timelineStrip = nullptr;
    QDockWidget *timelineDock = nullptr;
    // The strip and the dialog bar's controls show the active document's timeline as it is now.
    void SyncTimeline();
    // The active editor view's picture as it is on screen; null without an editor view.
    QImage ActivePicture();
    // The history window shows the stack of the active editor view's document, if any.
    void FollowActiveDocument();
    QPointer<CHelpWindow> helpWindow;
    QPointer<CUndoHistoryWindow> undoHistoryWindow;
};
