// Stand-ins around the document: editor views stamped by a test clock, frames naming the active view.
#pragma once

#include "doc/EditorViewBase.h"
#include "doc/RenderClock.h"
#include "fw/docview/FrameWnd.h"
#include "fw/docview/MDIFrame.h"
#include "fw/docview/View.h"
#include "scene/SceneObject.h"

#include <cstdint>
#include <functional>

namespace docdoubles {

// An editor view without a window: counts its context switches and renders.
class FakeEditorView : public CEditorViewBase {
public:
    std::int32_t MakeCurrent() override {
        ++makeCurrentCalls;
        if (!hasContext)
            return 0;
        if (onMakeCurrent)
            onMakeCurrent();
        return 1;
    }
    void Render() override {
        ++renderCount;
        if (onRender)
            onRender();
        lastRenderTime = doc::RenderClockNow();
    }
    void OnUpdate(CView *, long, CObject *) override { ++updateCount; }

    bool hasContext = true;
    int makeCurrentCalls = 0;
    int renderCount = 0;
    int updateCount = 0;
    std::function<void()> onMakeCurrent;
    std::function<void()> onRender;
};

// A view that is not an editor view; remembers the updates it was sent.
class PlainView : public CView {
public:
    void OnUpdate(CView *sender, long hint, CObject *hintObject) override {
        ++updateCount;
        lastSender = sender;
        lastHint = hint;
        lastHintObject = hintObject;
    }
    int updateCount = 0;
    CView *lastSender = nullptr;
    long lastHint = -1;
    CObject *lastHintObject = nullptr;
};

// A child frame with no window whose active view the test sets.
class TestChildFrame : public CFrameWnd {
public:
    QWidget *GetWidget() const override { return nullptr; }
};

// A main frame with no window whose active frame the test sets (none by default).
class TestMainFrame : public CMDIFrameWnd {
public:
    CFrameWnd *GetActiveFrame() override { return activeFrame; }
    CFrameWnd *activeFrame = nullptr;
};

// A scene object of a chosen kind and selection; counts destructions into a counter the test owns.
class TestSceneObject : public CSceneObject {
public:
    TestSceneObject(scene::ObjectKind objectKind, std::int32_t isSelected, int *destroyed = nullptr)
        : destroyedCounter(destroyed) {
        kind = objectKind;
        selected = isSelected;
    }
    ~TestSceneObject() override {
        if (destroyedCounter)
            ++*destroyedCounter;
    }

private:
    int *destroyedCounter;
};

// Installs a main frame as the application's main window for its lifetime.
class ActiveViewRig {
public:
    ActiveViewRig();
    ~ActiveViewRig();
    ActiveViewRig(const ActiveViewRig &) = delete;
    ActiveViewRig &operator=(const ActiveViewRig &) = delete;

    // view becomes the active view of the active child frame.
    void Activate(CView *view);
    // The main window answers no active frame.
    void DeactivateFrame() { mainFrame.activeFrame = nullptr; }
    // The application has no main window until the rig is gone.
    void RemoveMainWindow();

    TestMainFrame mainFrame;
    TestChildFrame childFrame;
};

// A clock the test sets by hand.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;
    static std::int32_t now;

private:
    doc::RenderClockFunction previous;
};

} // namespace docdoubles
