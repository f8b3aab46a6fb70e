// Child frame of the multiple-document main frame: one QMdiSubWindow holding a view.
#pragma once

#include "fw/docview/FrameWnd.h"

#include <cstdint>
#include <memory>

class QMdiSubWindow;
class CMDIFrameWnd;
namespace res {
struct MenuTable;
}

class CMDIChildWnd : public CFrameWnd {
    FW_DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    // Destroys the views (they detach from their document) and the subwindow.
    ~CMDIChildWnd() override;

    // Makes the subwindow in mainFrame's MDI area: PreCreateWindow, then OnCreate. 1 on success.
    std::int32_t LoadFrame(unsigned resourceId, CMDIFrameWnd *mainFrame, CCreateContext *context);
    // Creation parameters before the window is made; answers 1 to go on.
    virtual std::int32_t PreCreateWindow(CreateStruct &cs);
    // After the subwindow exists: the default makes the view from context. 0 on success, -1 fails.
    virtual std::int32_t OnCreate(CCreateContext *context);
    // Makes a view of context's class for context's document inside this frame.
    CView *CreateView(CCreateContext *context);

    CMDIFrameWnd *GetMDIFrame() const { return mdiFrame; }
    // The menu bar the main frame shows while this child is active (menu resourceId), or none.
    const res::MenuTable *GetMenuTable() const;
    QMdiSubWindow *GetSubWindow() const;
    QWidget *GetWidget() const override;

    // Outer size of the frame in pixels, keeping its position.
    void SetWindowSize(int width, int height);
    // Shows the frame and makes it the active child.
    void ActivateFrame();
    void MDIActivate();
    // The close box or the File Close command: asks the document, then closes (maybe the document).
    virtual void OnClose();
    // Removes the frame now and deletes this object.
    void DestroyWindow();
    // Caption: the document's title, with ":n" when the document has several frames.
    virtual void OnUpdateFrameTitle();
    // Called by the main frame when this child gains or loses the active place.
    virtual void OnMDIActivate(bool activate);

    // The active view (which routes to its document), then the frame's own table.
    bool OnCmdMsg(unsigned id, CmdRequest request, CCmdUI *ui) override;

    // Which of the document's frames this is (1, 2, ...) for the caption; 0 when it has one.
    int windowNumber = 0;

private:
    void ApplyTitle();
    CMDIFrameWnd *mdiFrame = nullptr;
    unsigned resourceId = 0;
    struct Window;
    std::unique_ptr<Window> window;
};
